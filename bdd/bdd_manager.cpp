// The manager: construction, variables, the unique table and its node
// factory, visit marks, collection and sizes.
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <new>

#include "bdd/bdd_tables.h"

#ifdef TOVK_BDD_NO_COMPUTED_TABLE
static const bool computed_table_default = false;
#else
static const bool computed_table_default = true;
#endif

// ---------------------------------------------------------------------------
// Storage

// Tables below 2 MB come from the heap (reused without new page faults);
// bigger ones are mappings of their own that ask for huge pages (a hint the
// system may ignore).  Both are zero-filled.
static const std::size_t huge_table_bytes = std::size_t(2) << 20;

namespace {

// Blocks of 2 MB (the node chunks) given back by a manager, kept for the
// next manager or the next chunk: the system zero-fills every fresh page it
// maps, at a cost far above that of clearing a block already mapped, and a
// program makes the same chunks again and again (one manager after
// another).  Blocks of other sizes (tables that grew past them) go back to
// the system, and so does what passes `limit`.
class released_blocks {
 public:
  static const std::size_t limit = std::size_t(512) << 20;

  void* take(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (bytes != huge_table_bytes || blocks_.empty()) return nullptr;
    void* block = blocks_.back();
    blocks_.pop_back();
    return block;
  }
  bool keep(void* block, std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (bytes != huge_table_bytes || (blocks_.size() + 1) * bytes > limit) return false;
    blocks_.push_back(block);
    return true;
  }

 private:
  std::mutex mutex_;
  std::vector<void*> blocks_;  // each huge_table_bytes long
};

// Never destroyed: managers of static storage may give blocks back after
// the end of main.
released_blocks& block_cache() {
  static released_blocks* cache = new released_blocks;
  return *cache;
}

}  // namespace

void* bdd_map_zeroed_pages(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  void* pages = nullptr;
  if (bytes < huge_table_bytes) {
    pages = std::calloc(bytes, 1);
  } else if ((pages = block_cache().take(bytes))) {
    std::memset(pages, 0, bytes);
  } else {
    pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
      pages = nullptr;
    else
      madvise(pages, bytes, MADV_HUGEPAGE);
  }
  if (!pages) throw std::bad_alloc();
  return pages;
}

void* bdd_map_pages(std::size_t bytes) {
  if (void* block = block_cache().take(bytes)) return block;
  return bdd_map_zeroed_pages(bytes);
}

void bdd_unmap_pages(void* pages, std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (bytes < huge_table_bytes)
    std::free(pages);
  else if (!block_cache().keep(pages, bytes))
    munmap(pages, bytes);
}

// Each old chain splits between its bucket and the one half the new size
// further on; every record is read once, the first of each chain asked for
// some buckets ahead so that the reads overlap.
void bdd_unique_table::grow() {
  const std::size_t ahead = 16;
  bdd_big_array<uint32_t> old(buckets_.size() * 2);
  old.swap(buckets_);
  for (std::size_t b = 0; b < old.size(); ++b) {
    if (b + ahead < old.size() && old[b + ahead])
      __builtin_prefetch(&store_.compact(old[b + ahead]));
    for (uint32_t index = old[b]; index;) {
      bdd_compact_node& c = store_.compact(index);
      const uint32_t next = c.next;
      uint32_t& head = buckets_[bucket(c.var_id, c.then_edge, c.else_edge)];
      c.next = head;
      head = index;
      index = next;
    }
  }
}

uint32_t bdd_unique_table::remove(int32_t var_id, uint32_t then_index, bdd_edge else_edge) {
  bdd_edge then_edge = then_index << 1;
  uint32_t* link = &buckets_[bucket(var_id, then_edge, else_edge)];
  while (*link) {
    bdd_compact_node& c = store_.compact(*link);
    if (c.then_edge == then_edge && c.else_edge == else_edge && c.var_id == var_id) {
      uint32_t removed = *link;
      *link = c.next;
      c.next = 0;
      --count_;
      return removed;
    }
    link = &c.next;
  }
  return 0;
}

void bdd_computed_table::grow_to(std::size_t size) {
  if (size <= entries_.size()) return;
  bdd_big_array<entry> old(size);
  old.swap(entries_);
  for (std::size_t i = 0; i < old.size(); ++i)
    if (old[i].key) entries_[slot(old[i].key)] = old[i];
}

bdd_node* bdd_manager_tables::create_node(bddpp_manager* manager, long var_id, int refs,
                                          int else_sign, bdd_node* then_node,
                                          bdd_node* else_node) {
  if (var_id >= 0) {
    bdd_node* node = record(create_inner_node(manager, static_cast<int32_t>(var_id),
                                              index_of(then_node),
                                              make_edge(index_of(else_node), else_sign)));
    node->refs = refs;
    return node;
  }
  // The terminal: no children, not filed.
  uint32_t index = store.allocate();
  bdd_node* node = new (store.record(index))
      bdd_node(manager, manager->next_global_id, var_id, refs, else_sign, nullptr, nullptr);
  node->pool_index = index;
  ++manager->next_global_id;
  store.compact(index) = bdd_compact_node{-1, 0, 0, 0};
  return node;
}

uint32_t bdd_manager_tables::create_inner_node(bddpp_manager* manager, int32_t var_id,
                                               uint32_t then_index, bdd_edge else_edge) {
  // Memory running out in the next two calls makes no node; in the growth of
  // the computed table below, it leaves the node complete and filed.
  unique.make_room();
  uint32_t index = store.allocate();
  bdd_node* node = new (store.record(index))
      bdd_node(manager, manager->next_global_id, var_id, 0, edge_link(else_edge),
               store.record(then_index), store.record(edge_index(else_edge)));
  node->pool_index = index;
  ++manager->next_global_id;
  store.compact(index) = bdd_compact_node{var_id, make_edge(then_index, 1), else_edge, 0};
  unique.insert_new(index);
  // Keep the computed table about as large as the unique table.
  if (unique.size() > computed.size() && computed.size() < max_computed_entries)
    computed.grow_to(computed.size() * 2);
  return index;
}

uint32_t bdd_manager_tables::begin_walk(bddpp_manager* manager) {
  if (++walk_epoch_ == 0) {
    unique.for_each([&](uint32_t index) { record(index)->walk_stamp = 0; });
    manager->one_node->walk_stamp = 0;
    walk_epoch_ = 1;
  }
  return walk_epoch_;
}

// ---------------------------------------------------------------------------
// Construction and destruction

bddpp_manager::bddpp_manager()
    : nb_vars(0),
      vars_capacity(16),
      next_global_id(1),
      var_names(16),
      var_nodes(16, nullptr),
      id_to_index(16, 0),
      index_to_id(16, 0),
      assoc_nodes(16, nullptr),
      one_node(nullptr),
      tables(new bdd_manager_tables),
      computed_table_on(computed_table_default) {
  // The terminal: global id 1, var_id -1, count 1, not filed.
  one_node = tables->create_node(this, -1, 1, +1, nullptr, nullptr);
}

bddpp_manager::bddpp_manager(bddpp_manager* other) : bddpp_manager() {
  name_to_id = other->name_to_id;
  nb_vars = other->nb_vars;
  vars_capacity = other->vars_capacity;
  var_names.assign(vars_capacity, std::string());
  var_nodes.assign(vars_capacity, nullptr);
  id_to_index.assign(vars_capacity, 0);
  index_to_id.assign(vars_capacity, 0);
  assoc_nodes.assign(vars_capacity, nullptr);
  for (long id = 0; id < nb_vars; ++id) {
    var_names[id] = other->var_names[id];
    var_nodes[id] = make_variable_node(id);
    id_to_index[id] = other->id_to_index[id];
    index_to_id[id] = other->index_to_id[id];
    assoc_nodes[id] = var_nodes[id];
  }
}

// Nodes have trivial destructors: releasing the pool releases them all.
bddpp_manager::~bddpp_manager() = default;

void bddpp_manager::Set_computed_table(bool on) {
  computed_table_on = on;
  tables->computed.clear();
}

// ---------------------------------------------------------------------------
// Variables

// Doubles the per-variable arrays when they are full (the capacity changes
// once all of them have grown, should memory run out on the way).
void bddpp_manager::grow_variable_arrays() {
  if (nb_vars < vars_capacity) return;
  const long capacity = vars_capacity * 2;
  var_names.resize(capacity);
  var_nodes.resize(capacity, nullptr);
  id_to_index.resize(capacity, 0);
  index_to_id.resize(capacity, 0);
  assoc_nodes.resize(capacity, nullptr);
  vars_capacity = capacity;
}

// The node "if x then 1 else not 1" of the variable `id`, filed in the table.
bdd_node* bddpp_manager::make_variable_node(long id) {
  return tables->create_node(this, id, 1, -1, one_node, one_node);
}

// A new variable of id nb_vars at position `index` (nb_vars: last); every
// variable from `index` on moves one place later.  Nodes keep their variable
// ids and the relative order of the old variables is unchanged, so every
// existing diagram stays ordered.  Should memory run out, no variable is
// added.
bdd_node* bddpp_manager::add_variable(const std::string& name, long index) {
  long id = nb_vars;
  var_names[id] = name;  // a slot past the variables until the end
  name_to_id[name] = id;
  bdd_node* node;
  try {
    node = make_variable_node(id);
  } catch (...) {
    name_to_id.erase(name);
    throw;
  }
  for (long i = nb_vars; i > index; --i) {
    index_to_id[i] = index_to_id[i - 1];
    id_to_index[index_to_id[i]] = i;
  }
  index_to_id[index] = id;
  id_to_index[id] = index;
  var_nodes[id] = node;
  assoc_nodes[id] = node;
  ++nb_vars;
  return node;
}

bdd_node* bddpp_manager::New_node_var_last(const std::string& name) {
  grow_variable_arrays();
  auto found = name_to_id.find(name);
  if (found != name_to_id.end()) return var_nodes[found->second];
  return add_variable(name, nb_vars);
}

bdd bddpp_manager::New_var_last(const std::string& name) {
  return bdd(this, 1, New_node_var_last(name));
}

bdd_node* bddpp_manager::New_node_var_before(long index, const std::string& name) {
  if (index < 0 || index >= nb_vars) {
    std::cerr << "Error in new_node_var_before(): abnormal index ..." << std::endl;
    return nullptr;
  }
  grow_variable_arrays();
  auto found = name_to_id.find(name);
  if (found != name_to_id.end()) return var_nodes[found->second];
  return add_variable(name, index);
}

bdd bddpp_manager::New_var_before(long index, const std::string& name) {
  return bdd(this, 1, New_node_var_before(index, name));
}

bdd bddpp_manager::New_var_before(bdd v, const std::string& name) {
  return New_var_before(Index_var_by_bdd(v), name);
}

bdd_node* bddpp_manager::New_node_var_after(long index, const std::string& name) {
  if (index == nb_vars - 1) return New_node_var_last(name);
  if (index >= nb_vars) {
    std::cerr << "Error in new_node_var_after(): abnormal id ..." << std::endl;
    return nullptr;
  }
  return New_node_var_before(index + 1, name);
}

bdd bddpp_manager::New_var_after(long index, const std::string& name) {
  return bdd(this, 1, New_node_var_after(index, name));
}

bdd bddpp_manager::New_var_after(bdd v, const std::string& name) {
  return New_var_after(Index_var_by_bdd(v), name);
}

// ---------------------------------------------------------------------------
// The node factory

bdd_node* bddpp_manager::Find_or_create_bdd_node(long index, int then_link, int else_link,
                                                 bdd_node* then_node, bdd_node* else_node,
                                                 int& link) {
  // A complemented then edge moves to the result, flipping the else edge.
  else_link *= then_link;
  link *= then_link;
  if (index == -1) return one_node;
  if (index < 0) return nullptr;
  if (index >= nb_vars) {
    std::cerr << "FATAL ERROR: Bad call of bddpp_manager::Find_or_create_bdd_node():" << std::endl
              << "  index " << index << " is not a variable position" << std::endl;
    return nullptr;
  }
  long id = index_to_id[index];
  if (then_node == one_node && else_node == one_node)
    return else_link == 1 ? one_node : var_nodes[id];

  long then_index = then_node->var_index();
  long else_index = else_node->var_index();
  bool then_bad = then_index >= 0 && then_index <= index;
  bool else_bad = else_index >= 0 && else_index <= index;
  if (then_bad || else_bad) {
    std::cerr << "FATAL ERROR: Bad call of bddpp_manager::Find_or_create_bdd_node():" << std::endl
              << "  index " << index << " is not less than ";
    if (then_bad)
      std::cerr << " its then node index (" << then_index << ")";
    else
      std::cerr << " its else node index (" << else_index << ")";
    std::cerr << std::endl;
    return nullptr;
  }

  uint32_t found_index = tables->unique.find(static_cast<int32_t>(id), then_node->pool_index,
                                             make_edge(else_node->pool_index, else_link));
  if (found_index) return tables->record(found_index);
  return tables->create_node(this, id, 0, else_link, then_node, else_node);
}

void bddpp_manager::Map_integrate(bdd_node* node) {
  Map_suppress(node);
  tables->store.compact(node->pool_index) =
      bdd_compact_node{node->var_id, make_edge(node->then_node->pool_index, 1),
                       make_edge(node->else_node->pool_index, node->else_link_type), 0};
  tables->unique.insert_new(node->pool_index);
  tables->unfiled.erase(node->pool_index);
}

void bddpp_manager::Map_suppress(bdd_node* node) {
  uint32_t removed =
      tables->unique.remove(node->var_id, node->then_node->pool_index,
                            make_edge(node->else_node->pool_index, node->else_link_type));
  if (removed) tables->unfiled.insert(removed);
}

// ---------------------------------------------------------------------------
// Marks and numbering

namespace {

// Clears the marks of the sub-graph, each node once.
void clear_marks_below(bddpp_manager& m, bdd_node* node, uint32_t stamp) {
  if (!node || node->walk_stamp == stamp) return;
  node->walk_stamp = stamp;
  node->mark = 0;
  long index = node->var_index();
  if (index < 0 || index >= m.nb_vars) return;
  clear_marks_below(m, node->then_node, stamp);
  clear_marks_below(m, node->else_node, stamp);
}

}  // namespace

void bddpp_manager::Bdd_clear_marks(bdd_node* node) {
  if (!node) return;
  clear_marks_below(*this, node, tables->begin_walk(this));
}

void bddpp_manager::Bdd_clear_marks(bdd f) { Bdd_clear_marks(f.node()); }

void bddpp_manager::Bdd_global_clear_marks() {
  one_node->mark = 0;
  tables->unique.for_each([&](uint32_t index) { tables->record(index)->mark = 0; });
}

long bddpp_manager::Bdd_incremental_id(bdd_node* node, long first) {
  if (!node) {
    std::cerr << "Warning: call bddpp_manager::Bdd_incremental_id() with null reference!"
              << std::endl;
    return first;
  }
  if (node->mark) return first;
  node->mark = 1;
  node->incremental_id = static_cast<int32_t>(first);
  long next = first + 1;
  if (node->var_id < 0) return next;  // the terminal ends the descent
  next = Bdd_incremental_id(node->then_node, next);
  return Bdd_incremental_id(node->else_node, next);
}

// ---------------------------------------------------------------------------
// Collection and sizes

void bddpp_manager::Bdd_gc() {
  // Marks every node that a handle holds, directly or below another node;
  // the terminal and the variable nodes are always kept.  The roots are
  // found in one pass over the store in index order, which skips the places
  // released (marked in their compact records, see below) without reading
  // their node records; the marks are one byte per index.
  bdd_node_store& store = tables->store;
  const std::size_t size = store.size();
  std::vector<uint8_t>& live = tables->collection_marks;
  live.assign(size, 0);
  std::vector<uint32_t>& stack = tables->collection_stack;
  stack.clear();
  std::size_t kept = 0;
  auto keep = [&](uint32_t index) {
    if (!live[index]) {
      live[index] = 1;
      ++kept;
      stack.push_back(index);
    }
  };
  live[one_node->pool_index] = 1;
  for (uint32_t index = 0; index < size; ++index) {
    if (live[index] || store.compact(index).var_id < 0) continue;  // released
    const bdd_node* node = tables->record(index);
    if (node->refs > 0 || (node->var_id < nb_vars && var_nodes[node->var_id] == node))
      keep(index);
  }
  while (!stack.empty()) {
    const bdd_compact_node& c = store.compact(stack.back());
    stack.pop_back();
    keep(edge_index(c.then_edge));
    keep(edge_index(c.else_edge));
  }
  // Cached results may name the nodes about to be freed: they are forgotten
  // first, so that the table never names a freed node, even if releasing
  // runs out of memory part way.
  tables->computed.forget([&](uint32_t index) { return live[index] != 0; });
  // The unique table is filled again with the nodes kept (the terminal is
  // never filed, nor a node that Map_suppress took out): one pass over the
  // kept nodes rather than a search for each dead one.  Then every index not
  // kept is released (its bdd_node record is not read again), and a released
  // node is no longer one that Map_suppress took out.
  std::unordered_set<uint32_t>& unfiled = tables->unfiled;
  tables->unique.refile(static_cast<uint32_t>(size), kept, [&](uint32_t index) {
    return live[index] && store.compact(index).var_id >= 0 &&
           (unfiled.empty() || !unfiled.count(index));
  });
  store.release_all_but([&](uint32_t index) { return live[index] != 0; });
  for (auto at = unfiled.begin(); at != unfiled.end();)
    at = live[*at] ? std::next(at) : unfiled.erase(at);
  tables->live_after_collection = tables->unique.size();
  // The next collection costs about a pass over the node store and the
  // unique table's buckets (the computed table is small), and at least the
  // nodes kept: it waits for an eighth of the first or all of the second.
  const std::size_t next_cost = store.size() + tables->unique.bucket_count();
  tables->collection_wait = std::max(tables->live_after_collection, next_cost / 8);
}

void bddpp_manager::Bdd_gc_when_grown() {
  // Collecting waits until the nodes made since the last collection pay for
  // it (see collection_wait).
  const std::size_t held = tables->unique.size();
  const std::size_t left = tables->live_after_collection;
  if (held < bdd_manager_tables::min_collected_table || held < left) return;
  if (held - left >= tables->collection_wait) Bdd_gc();
}

void bddpp_manager::Bdd_var_reorder() {
  std::cerr << "bddpp_manager::Bdd_var_reorder(void) A FAIRE" << std::endl;
}

long bddpp_manager::Bdd_total_size() { return next_global_id; }

std::vector<bdd_node*> bddpp_manager::Nodes_in_key_order() const {
  std::vector<bdd_node*> nodes;
  nodes.reserve(tables->unique.size());
  tables->unique.for_each([&](uint32_t index) { nodes.push_back(tables->record(index)); });
  // Nodes whose printed keys coincide (past the key's field widths) keep
  // their creation order.
  std::sort(nodes.begin(), nodes.end(), [](const bdd_node* a, const bdd_node* b) {
    g_longlong ka = a->signature(), kb = b->signature();
    if (ka != kb) return ka < kb;
    return a->global_id < b->global_id;
  });
  return nodes;
}

long bddpp_manager::Unique_table_size() const { return static_cast<long>(tables->unique.size()); }

int String_table_memory_size(std::string* table, int n) {
  int total = 0;
  for (int i = 0; i < n; ++i) total += static_cast<int>(table[i].capacity());
  return total;
}
