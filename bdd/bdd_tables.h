// Internal to the BDD engine's sources: the storage behind a manager.
//
// Every node of a manager has an index in its node store.  The bdd_node
// record (64 bytes, what handles and printers see) lives in chunks that never
// move; next to it, a compact record of 16 bytes (variable id, then and else
// edges, next node of its unique-table chain) lives in chunks of its own,
// which never move either.  The
// hot loops of the engine (the conjunction, the unique table, the computed
// table) work on indices and compact records only, so that their working set
// stays small.
//
//   bdd_big_array       zero-filled arrays for the big tables
//   bdd_edge            a node index shifted left by one, complement in bit 0
//   bdd_node_store      bdd_node records and compact records by index
//   bdd_unique_table    buckets chained through the compact records, keyed
//                       on the full (variable id, then node, else edge) tuple
//   bdd_computed_table  lossy memo of conjunctions across calls
//   bdd_support_store   one copy of each distinct support set
//
// None of these changes what an operation computes or which nodes it creates:
// the unique table finds exactly the node that has the same tuple, and the
// computed table only saves recomputing a result whose nodes all exist.
#ifndef TOVK_BDD_BDD_TABLES_H
#define TOVK_BDD_BDD_TABLES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bdd/bddpp.h"

// Zero-filled memory for tables, and its release (bdd_manager.cpp): from the
// heap below 2 MB, else in pages of its own with huge pages where the system
// grants them (the hot tables are read at random, and fewer pages means fewer
// address-translation misses).  Throws std::bad_alloc when memory runs out;
// the tables below are then left as they were.
void* bdd_map_zeroed_pages(std::size_t bytes);
// The same where the caller writes every value before reading it: a block
// given back earlier is reused as it is, without clearing it again.
void* bdd_map_pages(std::size_t bytes);
void bdd_unmap_pages(void* pages, std::size_t bytes);

// A zero-filled array of trivially copyable values (see bdd_map_zeroed_pages).
template <class T>
class bdd_big_array {
 public:
  bdd_big_array() = default;
  explicit bdd_big_array(std::size_t n) { reset(n); }
  ~bdd_big_array() { release(); }
  bdd_big_array(const bdd_big_array&) = delete;
  bdd_big_array& operator=(const bdd_big_array&) = delete;

  // n zero-filled values; the old ones are lost (kept if memory runs out).
  void reset(std::size_t n) {
    T* fresh = static_cast<T*>(bdd_map_zeroed_pages(n * sizeof(T)));
    release();
    data_ = fresh;
    size_ = n;
  }
  // n values (n >= size()); the old ones are kept, the new ones are zero.
  void grow_to(std::size_t n) {
    T* old = data_;
    std::size_t old_size = size_;
    data_ = static_cast<T*>(bdd_map_zeroed_pages(n * sizeof(T)));
    size_ = n;
    if (old) {
      std::memcpy(static_cast<void*>(data_), old, old_size * sizeof(T));
      bdd_unmap_pages(old, old_size * sizeof(T));
    }
  }
  // Every value back to zero, the size unchanged.
  void clear() {
    if (data_) std::memset(static_cast<void*>(data_), 0, size_ * sizeof(T));
  }
  void swap(bdd_big_array& other) {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
  }

  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  std::size_t size() const { return size_; }

 private:
  void release() {
    if (data_) bdd_unmap_pages(data_, size_ * sizeof(T));
    data_ = nullptr;
    size_ = 0;
  }
  T* data_ = nullptr;
  std::size_t size_ = 0;
};

// A node taken with a sign: (index << 1) | complement.  Index 0 is the
// terminal, so edge 0 is the constant 1 and edge 1 the constant 0.
typedef uint32_t bdd_edge;

const bdd_edge edge_one = 0;
const bdd_edge edge_zero = 1;

inline bdd_edge make_edge(uint32_t index, int link) {
  return (index << 1) | (link < 0 ? 1u : 0u);
}
inline uint32_t edge_index(bdd_edge e) { return e >> 1; }
inline int edge_link(bdd_edge e) { return (e & 1u) ? -1 : 1; }

// What the recursions and the unique table read of a node.
struct bdd_compact_node {
  int32_t var_id;      // -1: terminal
  bdd_edge then_edge;  // always regular
  bdd_edge else_edge;  // with the else sign
  uint32_t next;       // next index of the unique table's chain; 0 ends it
};

// Node records by index.  The bdd_node records are placed in chunks of
// 32768, the compact records in chunks of 131072: both 2 MB, the size of a
// huge page (the compact records are read at random, and fewer pages means
// fewer address-translation misses).  Chunks never move: a new chunk is added
// when the others are full, nothing is copied.  Freed indices are reused.
class bdd_node_store {
  // A released index's record is dropped without its destructor being run.
  static_assert(std::is_trivially_destructible<bdd_node>::value, "node records hold no resource");

 public:
  static const unsigned chunk_bits = 15;
  static const unsigned compact_chunk_bits = 17;

  bdd_node_store() = default;
  ~bdd_node_store() {
    for (bdd_node* chunk : chunks_) bdd_unmap_pages(chunk, chunk_bytes);
    for (bdd_compact_node* chunk : compact_chunks_) bdd_unmap_pages(chunk, compact_chunk_bytes);
  }
  bdd_node_store(const bdd_node_store&) = delete;
  bdd_node_store& operator=(const bdd_node_store&) = delete;

  // A fresh index whose two records the caller fills.
  uint32_t allocate() {
    if (!free_.empty()) {
      uint32_t index = free_.back();
      free_.pop_back();
      return index;
    }
    uint32_t index = static_cast<uint32_t>(used_);
    if ((index >> chunk_bits) == chunks_.size()) add_chunk(chunks_, chunk_bytes);
    if ((index >> compact_chunk_bits) == compact_chunks_.size())
      add_chunk(compact_chunks_, compact_chunk_bytes);
    ++used_;
    return index;
  }
  // Every index for which `kept` is false is released (whether it was given
  // or not): its compact record says so (variable -2) until it is given
  // again, and it is free, the lowest to be given first, so that the nodes
  // made next stay close together.  Should memory run out, nothing changes.
  template <class Kept>
  void release_all_but(Kept kept) {
    std::vector<uint32_t> fresh;
    fresh.reserve(used_);
    for (std::size_t i = used_; i-- > 0;) {
      const uint32_t index = static_cast<uint32_t>(i);
      if (kept(index)) continue;
      compact(index).var_id = -2;
      fresh.push_back(index);
    }
    free_.swap(fresh);
  }
  // One more than the highest index given so far.
  std::size_t size() const { return used_; }

  bdd_node* record(uint32_t index) const {
    return chunks_[index >> chunk_bits] + (index & chunk_mask);
  }
  bdd_compact_node& compact(uint32_t index) {
    return compact_chunks_[index >> compact_chunk_bits][index & compact_chunk_mask];
  }
  const bdd_compact_node& compact(uint32_t index) const {
    return compact_chunks_[index >> compact_chunk_bits][index & compact_chunk_mask];
  }

 private:
  static const uint32_t chunk_mask = (1u << chunk_bits) - 1;
  static const std::size_t chunk_bytes = sizeof(bdd_node) << chunk_bits;  // 2 MB
  static const uint32_t compact_chunk_mask = (1u << compact_chunk_bits) - 1;
  static const std::size_t compact_chunk_bytes =
      sizeof(bdd_compact_node) << compact_chunk_bits;  // 2 MB
  // One more chunk, or none when memory runs out (the store is unchanged).
  template <class T>
  static void add_chunk(std::vector<T*>& chunks, std::size_t bytes) {
    chunks.reserve(chunks.size() + 1);
    chunks.push_back(static_cast<T*>(bdd_map_pages(bytes)));
  }
  std::vector<bdd_node*> chunks_;
  std::vector<bdd_compact_node*> compact_chunks_;
  std::size_t used_ = 0;  // indices given so far
  std::vector<uint32_t> free_;
};

// The unique table: buckets of node indices, chained through the compact
// records, keyed on the full (variable id, then node, else edge) tuple, so
// two different nodes never share an entry whatever the number of variables
// or nodes.  A lookup reads the bucket and the compact records of its chain
// only.  Doubles when it holds more nodes than buckets.
class bdd_unique_table {
 public:
  explicit bdd_unique_table(bdd_node_store& store) : store_(store), buckets_(1024) {}

  // The index filed under the key, or 0 (the terminal is never filed).
  uint32_t find(int32_t var_id, uint32_t then_index, bdd_edge else_edge) const {
    bdd_edge then_edge = then_index << 1;
    uint32_t index = buckets_[bucket(var_id, then_edge, else_edge)];
    while (index) {
      const bdd_compact_node& c = store_.compact(index);
      if (c.then_edge == then_edge && c.else_edge == else_edge && c.var_id == var_id) break;
      index = c.next;
    }
    return index;
  }

  // Grows the table now if the next insertion would (memory may run out
  // here, before a node is made, rather than with a node half filed).
  void make_room() {
    if (count_ >= buckets_.size()) grow();
  }

  // Files a node (its compact record filled) whose key is not in the table.
  void insert_new(uint32_t index) {
    make_room();
    link_in(index);
    ++count_;
  }

  // Removes the node filed under the key, if any; returns it, or 0.
  uint32_t remove(int32_t var_id, uint32_t then_index, bdd_edge else_edge);

  // Empties the table and files again every index below `end` for which
  // `filed(index)` holds, in index order: after a collection, a pass over
  // the live nodes instead of a search for each dead one.  At most `count`
  // are filed: the table shrinks to twice that many buckets (it grows again
  // with the nodes), so that it stays as small as the nodes it holds.
  template <class Filed>
  void refile(uint32_t end, std::size_t count, Filed filed) {
    std::size_t buckets = 1024;
    while (buckets < 2 * count) buckets *= 2;
    if (buckets < buckets_.size())
      buckets_.reset(buckets);
    else
      buckets_.clear();
    count_ = 0;
    for (uint32_t index = 0; index < end; ++index)
      if (filed(index)) {
        link_in(index);
        ++count_;
      }
  }

  // Visits the index of every node; the visit must not add or remove nodes.
  template <class Visit>
  void for_each(Visit visit) const {
    for (std::size_t b = 0; b < buckets_.size(); ++b)
      for (uint32_t index = buckets_[b]; index; index = store_.compact(index).next) visit(index);
  }

  std::size_t size() const { return count_; }
  std::size_t bucket_count() const { return buckets_.size(); }

 private:
  std::size_t bucket(int32_t var_id, bdd_edge then_edge, bdd_edge else_edge) const {
    uint64_t h = (static_cast<uint64_t>(then_edge) << 32 | else_edge) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(static_cast<uint32_t>(var_id)) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return static_cast<std::size_t>(h) & (buckets_.size() - 1);
  }
  void link_in(uint32_t index) {
    bdd_compact_node& c = store_.compact(index);
    std::size_t b = bucket(c.var_id, c.then_edge, c.else_edge);
    c.next = buckets_[b];
    buckets_[b] = index;
  }
  void grow();

  bdd_node_store& store_;
  bdd_big_array<uint32_t> buckets_;  // zero-filled: empty chains
  std::size_t count_ = 0;
};

// The computed table: a direct-mapped memo of conjunctions, keyed on the two
// operand edges (in a fixed order: the conjunction is commutative, including
// the order in which it creates nodes).  An entry may be overwritten at any
// time; a lookup that misses only costs a recomputation.
class bdd_computed_table {
 public:
  bdd_computed_table() : entries_(std::size_t(1) << 12) {}

  bool lookup(bdd_edge f, bdd_edge g, bdd_edge& result) const {
    const entry& e = entries_[slot(key(f, g))];
    if (e.key != key(f, g)) return false;
    result = e.result;
    return true;
  }
  void insert(bdd_edge f, bdd_edge g, bdd_edge result) {
    entry& e = entries_[slot(key(f, g))];
    e.key = key(f, g);
    e.result = result;
  }
  void clear() { entries_.reset(entries_.size()); }
  // Forgets the entries that name a node whose index is not live.
  template <class Live>
  void forget(Live live) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      entry& e = entries_[i];
      if (!e.key) continue;
      const uint32_t f = static_cast<uint32_t>(e.key >> 32), g = static_cast<uint32_t>(e.key);
      if (!live(edge_index(f)) || !live(edge_index(g)) || !live(edge_index(e.result))) e = entry{};
    }
  }
  // Grows (keeping the entries) to `size` entries, a power of two.
  void grow_to(std::size_t size);
  std::size_t size() const { return entries_.size(); }

 private:
  // Key 0 would be two constant operands, which never reach the table.
  struct entry {
    uint64_t key;
    bdd_edge result;
  };
  static uint64_t key(bdd_edge f, bdd_edge g) { return static_cast<uint64_t>(f) << 32 | g; }
  std::size_t slot(uint64_t k) const {
    uint64_t h = k * 0x9E3779B97F4A7C15ull;
    h ^= h >> 31;
    return static_cast<std::size_t>(h) & (entries_.size() - 1);
  }

  bdd_big_array<entry> entries_;
};

// One copy of each distinct support set, shared by the nodes that have it.
class bdd_support_store {
 public:
  const bdd_support* intern(const bdd_support& s) {
    auto found = index_.find(&s);
    if (found != index_.end()) return *found;
    sets_.push_back(s);
    index_.insert(&sets_.back());
    return &sets_.back();
  }

 private:
  struct by_value_hash {
    std::size_t operator()(const bdd_support* s) const { return s->hash(); }
  };
  struct by_value_equal {
    bool operator()(const bdd_support* a, const bdd_support* b) const { return *a == *b; }
  };
  std::deque<bdd_support> sets_;  // stable addresses
  std::unordered_set<const bdd_support*, by_value_hash, by_value_equal> index_;
};

// Everything a manager stores besides its public fields.
class bdd_manager_tables {
 public:
  bdd_node_store store;
  bdd_unique_table unique{store};
  bdd_computed_table computed;
  bdd_support_store supports;

  bdd_node* record(uint32_t index) const { return store.record(index); }
  static uint32_t index_of(const bdd_node* node) { return node->pool_index; }

  // A new node with the manager's next global id and the count `refs`,
  // filed in the unique table unless it is the terminal (no children).
  // The children's counts are the caller's.
  bdd_node* create_node(bddpp_manager* manager, long var_id, int refs, int else_sign,
                        bdd_node* then_node, bdd_node* else_node);
  // The same on indices, for the recursions: then edge regular, else edge
  // with its sign; returns the new index.
  uint32_t create_inner_node(bddpp_manager* manager, int32_t var_id, uint32_t then_index,
                             bdd_edge else_edge);

  // The stamp of a new linear walk: a node is visited when its walk_stamp
  // differs from it.  On wrap-around every stamp of the manager is reset.
  uint32_t begin_walk(bddpp_manager* manager);

  // Upper bound of the computed table's size, in entries (16 bytes each):
  // 512 kB, which the processor's second-level cache holds.  Few results
  // come back from further away: a bigger table makes every lookup a miss
  // of that cache for few more hits.
  static const std::size_t max_computed_entries = std::size_t(1) << 15;

  // Bdd_gc_when_grown collects once the unique table holds at least this
  // many nodes, and collection_wait more than the last collection left.
  static const std::size_t min_collected_table = std::size_t(1) << 11;
  std::size_t live_after_collection = 0;
  std::size_t collection_wait = 0;  // nodes made past live_after_collection
  // Bdd_gc's working room, kept from one collection to the next.
  std::vector<uint8_t> collection_marks;   // by node index: 1 when live
  std::vector<uint32_t> collection_stack;  // marked indices whose children are to visit
  // Nodes taken out of the unique table by Map_suppress and not filed again:
  // a collection keeps them out of it.
  std::unordered_set<uint32_t> unfiled;

 private:
  uint32_t walk_epoch_ = 0;
};

#endif
