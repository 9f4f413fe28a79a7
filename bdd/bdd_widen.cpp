// The widening of cubes against a function d that they must stay disjoint
// from, without building a diagram per literal.
//
// Dropping the literal of x from a cube is one entry of its literal array,
// and whether the wider cube meets d is whether some path of d, consistent
// with the cube, reaches 1.  Exist distributes over OR, so a function given
// as a sum of cubes is widened cube by cube, a variable being dropped from
// all of them or from none.
//
// When the variables are tried top of the order first, one walk down d per
// cube serves all its trials.  The walk keeps a frontier: the nodes of d
// reached from its root along the levels already decided.  While the cube
// is disjoint from d, no path through the frontier is consistent with it,
// so the trial of the variable at level j can only succeed through a
// frontier node at level j, by the branch opposite to the cube's literal,
// and then by a path consistent with the cube's literals below j, which
// are still those it started with: a test memoised for the whole walk.
// After the decision the frontier crosses level j, on one branch or both.
// The signed nodes of d are numbered as the walks first meet them, once
// for all the cubes widened against d, so that each walk keeps its memo
// and its frontier's marks in arrays.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>
#include <utility>

#include "bdd/bdd_implicants.h"
#include "bdd/bdd_tables.h"

namespace {

typedef std::pair<bdd_node*, int> signed_node;

uintptr_t key_of(const bdd_node* node, int link) {
  return reinterpret_cast<uintptr_t>(node) | (link < 0 ? 1u : 0u);
}

// Keys (signed nodes made integers by key_of) to values, by open
// addressing; 0 is no key.
template <class Value>
class node_key_table {
 public:
  node_key_table() : keys_(64, 0), values_(64, 0) {}

  // The value stored for the key, or -1.
  int find(uintptr_t key) const {
    for (std::size_t i = slot(key);; i = (i + 1) & (keys_.size() - 1)) {
      if (keys_[i] == key) return values_[i];
      if (keys_[i] == 0) return -1;
    }
  }
  // Stores the value unless the key is there; false when it was.
  bool insert(uintptr_t key, Value value) {
    if (2 * (count_ + 1) > keys_.size()) grow();
    for (std::size_t i = slot(key);; i = (i + 1) & (keys_.size() - 1)) {
      if (keys_[i] == key) return false;
      if (keys_[i] == 0) {
        keys_[i] = key;
        values_[i] = value;
        ++count_;
        return true;
      }
    }
  }

 private:
  std::size_t slot(uintptr_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (keys_.size() - 1);
  }
  void grow() {
    std::vector<uintptr_t> keys(keys_.size() * 2, 0);
    std::vector<Value> values(keys.size(), 0);
    keys.swap(keys_);
    values.swap(values_);
    count_ = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i]) insert(keys[i], values[i]);
  }

  std::vector<uintptr_t> keys_;
  std::vector<Value> values_;
  std::size_t count_ = 0;
};

// Signed nodes to signs (0 or 1).
typedef node_key_table<signed char> signed_node_table;

// Whether some path of (node, link) to 1 agrees with the literal array
// (entries 2 leave their variable free); one answer per node and sign.
class consistent_path {
 public:
  consistent_path(const bddpp_manager& m, const bdd_cube_literals& literals)
      : position_(m.id_to_index.data()), literals_(literals) {}

  bool from(bdd_node* node, int link) {
    if (node->var_id == -1) return link == 1;
    const uintptr_t key = key_of(node, link);
    const int known = memo_.find(key);
    if (known >= 0) return known != 0;
    const signed char value = literals_[static_cast<std::size_t>(position_[node->var_id])];
    const bool found =
        (value != 0 && from(node->then_node, link)) ||
        (value != 1 && from(node->else_node, link * node->else_link_type));
    memo_.insert(key, found ? 1 : 0);
    return found;
  }

 private:
  const long* position_;
  const bdd_cube_literals& literals_;
  signed_node_table memo_;
};

}  // namespace

// The signed nodes of d reached from its root, numbered once per widening
// as the walks first meet them: every cube's walk then reads dense arrays
// instead of hashing nodes.  A child is a number, or one of the two
// terminals.
class bdd_numbered_function {
 public:
  static const int to_zero = -1;
  static const int to_one = -2;

  bdd_numbered_function(const bddpp_manager& m, const bdd& d) : m_(m) {
    root_ = number(d.node(), d.link_type());
  }

  int root() const { return root_; }
  // The count of signed nodes numbered so far.
  std::size_t size() const { return entries_.size(); }
  long position(int n) const { return entries_[static_cast<std::size_t>(n)].position; }
  int then_child(int n) { return child(n, true); }
  int else_child(int n) { return child(n, false); }

 private:
  static const int unknown = -3;
  struct entry {
    long position;
    bdd_node* node;
    int link;
    int then_child, else_child;
  };

  int child(int n, bool then_side) {
    entry& e = entries_[static_cast<std::size_t>(n)];
    int& c = then_side ? e.then_child : e.else_child;
    if (c == unknown) {
      bdd_node* node = e.node;
      const int link = e.link;
      const int numbered = then_side ? number(node->then_node, link)
                                     : number(node->else_node, link * node->else_link_type);
      entries_[static_cast<std::size_t>(n)].*(then_side ? &entry::then_child : &entry::else_child) =
          numbered;
      return numbered;
    }
    return c;
  }

  int number(bdd_node* node, int link) {
    if (node->var_id == -1) return link == 1 ? to_one : to_zero;
    const uintptr_t key = key_of(node, link);
    const int known = index_.find(key);
    if (known >= 0) return known;
    const int n = static_cast<int>(entries_.size());
    index_.insert(key, n);
    entries_.push_back(entry{m_.id_to_index[static_cast<std::size_t>(node->var_id)], node, link,
                             unknown, unknown});
    return n;
  }

  const bddpp_manager& m_;
  std::vector<entry> entries_;
  node_key_table<int> index_;
  int root_;
};

namespace {

// The walks of the cubes of one widening down the numbered d: one cube at
// a time, its memo and frontier in arrays kept from cube to cube (a stamp
// per cube tells the entries of the current one).
class numbered_walks {
 public:
  explicit numbered_walks(bdd_numbered_function& d) : d_(d) {}

  // Starts the walk of a cube: its literals as they are now.
  void start(const bdd_cube_literals* literals) {
    literals_ = literals;
    original_ = *literals;
    ++stamp_;
    frontier_ = decltype(frontier_)();
    at_level_.clear();
    push(d_.root());
  }

  // Whether the cube as it started meets d.
  bool meets() { return below(d_.root()); }

  void reach(long j) {
    for (int n : at_level_) cross(n);
    at_level_.clear();
    while (!frontier_.empty() && frontier_.top().first < j) {
      const int n = frontier_.top().second;
      frontier_.pop();
      cross(n);
    }
    while (!frontier_.empty() && frontier_.top().first == j) {
      at_level_.push_back(frontier_.top().second);
      frontier_.pop();
    }
  }

  bool misses_without(long j) {
    const signed char value = (*literals_)[static_cast<std::size_t>(j)];
    for (int n : at_level_)
      if (below(value == 1 ? d_.else_child(n) : d_.then_child(n))) return false;
    return true;
  }

 private:
  typedef std::pair<long, int> leveled;
  struct later {
    bool operator()(const leveled& a, const leveled& b) const { return a.first > b.first; }
  };

  // Whether some path from n to 1 agrees with the literals the cube
  // started with.
  bool below(int n) {
    if (n == bdd_numbered_function::to_one) return true;
    if (n == bdd_numbered_function::to_zero) return false;
    const std::size_t k = static_cast<std::size_t>(n);
    room(k);
    if (memo_stamp_[k] == stamp_) return memo_[k] != 0;
    const signed char value = original_[static_cast<std::size_t>(d_.position(n))];
    const bool found = (value != 0 && below(d_.then_child(n))) ||
                       (value != 1 && below(d_.else_child(n)));
    room(k);
    memo_stamp_[k] = stamp_;
    memo_[k] = found ? 1 : 0;
    return found;
  }

  void push(int n) {
    if (n < 0) return;  // 1 is never reached while the cube misses d
    const std::size_t k = static_cast<std::size_t>(n);
    room(k);
    if (seen_stamp_[k] == stamp_) return;
    seen_stamp_[k] = stamp_;
    frontier_.push(leveled(d_.position(n), n));
  }

  void cross(int n) {
    const signed char value = (*literals_)[static_cast<std::size_t>(d_.position(n))];
    if (value != 0) push(d_.then_child(n));
    if (value != 1) push(d_.else_child(n));
  }

  // The arrays hold entry k (numbers come as the walks meet nodes).
  void room(std::size_t k) {
    if (k < memo_.size()) return;
    const std::size_t size = std::max(2 * memo_.size(), k + 64);
    memo_stamp_.resize(size, 0);
    memo_.resize(size, 0);
    seen_stamp_.resize(size, 0);
  }

  bdd_numbered_function& d_;
  const bdd_cube_literals* literals_ = nullptr;
  bdd_cube_literals original_;
  uint32_t stamp_ = 0;
  std::vector<uint32_t> memo_stamp_;
  std::vector<signed char> memo_;
  std::vector<uint32_t> seen_stamp_;
  std::priority_queue<leveled, std::vector<leveled>, later> frontier_;
  std::vector<int> at_level_;
};

// Trials in any order: one search of d per trial.
void widen_by_searches(const bddpp_manager& m, std::vector<bdd_cube_literals>& cubes, const bdd& d,
                       const std::vector<long>& positions) {
  for (long j : positions) {
    std::vector<std::pair<std::size_t, signed char>> dropped;
    bool misses = true;
    for (std::size_t k = 0; k < cubes.size() && misses; ++k) {
      signed char& value = cubes[k][static_cast<std::size_t>(j)];
      if (value == 2) continue;
      dropped.emplace_back(k, value);
      value = 2;
      misses = !consistent_path(m, cubes[k]).from(d.node(), d.link_type());
    }
    if (!misses)
      for (const auto& [k, value] : dropped) cubes[k][static_cast<std::size_t>(j)] = value;
  }
}

// Tries the positions in turn: a literal goes from every cube when every
// cube holding it still misses d without it.
template <class Walk>
void widen_top_first(std::vector<bdd_cube_literals>& cubes, std::vector<Walk>& walks,
                     const std::vector<long>& positions) {
  for (long j : positions) {
    bool misses = true, any = false;
    for (std::size_t k = 0; k < cubes.size(); ++k) {
      if (cubes[k][static_cast<std::size_t>(j)] == 2) continue;
      any = true;
      walks[k].reach(j);
      if (!walks[k].misses_without(j)) {
        misses = false;
        break;
      }
    }
    if (!any || !misses) continue;
    for (bdd_cube_literals& cube : cubes) cube[static_cast<std::size_t>(j)] = 2;
  }
}

}  // namespace

bool bdd_cube_meets(const bddpp_manager& m, const bdd_cube_literals& cube, const bdd& d) {
  return consistent_path(m, cube).from(d.node(), d.link_type());
}

bool bdd_cube_meets_node(const bddpp_manager& m, const bdd_cube_literals& cube, bdd_node* node,
                         int link) {
  return consistent_path(m, cube).from(node, link);
}

bdd_widening::bdd_widening(bddpp_manager& m, const bdd& d)
    : m_(m), d_(d), numbered_(new bdd_numbered_function(m, d)) {}

bdd_widening::~bdd_widening() = default;

bool bdd_widening::widen(std::vector<bdd_cube_literals>& cubes, const std::vector<long>& ids) {
  std::vector<long> positions;
  bool top_first = true;
  for (long id : ids) {
    const long j = m_.id_to_index[id];
    if (!positions.empty() && j <= positions.back()) top_first = false;
    positions.push_back(j);
  }
  if (!top_first) {
    for (const bdd_cube_literals& cube : cubes)
      if (bdd_cube_meets(m_, cube, d_)) return false;  // every wider function meets d too
    widen_by_searches(m_, cubes, d_, positions);
    return true;
  }
  std::vector<numbered_walks> walks;
  walks.reserve(cubes.size());
  for (bdd_cube_literals& cube : cubes) {
    walks.emplace_back(*numbered_);
    walks.back().start(&cube);
    if (walks.back().meets()) return false;
  }
  widen_top_first(cubes, walks, positions);
  return true;
}

bool bdd_widen_cubes(bddpp_manager& m, std::vector<bdd_cube_literals>& cubes, const bdd& d,
                     const std::vector<long>& ids) {
  return bdd_widening(m, d).widen(cubes, ids);
}

bdd_cube_literals bdd_literals_of_cube(bddpp_manager& m, const bdd& cube) {
  bdd_cube_literals literals(static_cast<std::size_t>(m.nb_vars), 2);
  bdd_node* node = cube.node();
  int link = cube.link_type();
  while (node->var_id != -1) {
    const std::size_t j = static_cast<std::size_t>(node->var_index());
    const bool then_zero = node->then_node->var_id == -1 && link == -1;
    if (then_zero) {
      literals[j] = 0;
      link *= node->else_link_type;
      node = node->else_node;
    } else {
      literals[j] = 1;
      node = node->then_node;
    }
  }
  return literals;
}

bdd bdd_cube_of(bddpp_manager& m, const bdd_cube_literals& literals) {
  bdd_node* node = m.one_node;
  int link = 1;
  for (long j = static_cast<long>(literals.size()) - 1; j >= 0; --j) {
    const signed char value = literals[static_cast<std::size_t>(j)];
    if (value == 2) continue;
    int result_link = 1;
    node = value == 1
               ? m.Find_or_create_bdd_node(j, link, -1, node, m.one_node, result_link)
               : m.Find_or_create_bdd_node(j, -1, link, m.one_node, node, result_link);
    link = result_link;
  }
  return bdd(&m, link, node);
}

bool bdd_path_cubes(bddpp_manager& m, const bdd& f, std::size_t limit,
                    std::vector<bdd_cube_literals>& cubes) {
  bdd_cube_literals path(static_cast<std::size_t>(m.nb_vars), 2);
  std::function<bool(bdd_node*, int)> walk = [&](bdd_node* node, int link) {
    if (node->var_id == -1) {
      if (link != 1) return true;
      if (cubes.size() >= limit) return false;
      cubes.push_back(path);
      return true;
    }
    const std::size_t j = static_cast<std::size_t>(node->var_index());
    path[j] = 1;
    if (!walk(node->then_node, link)) return false;
    path[j] = 0;
    if (!walk(node->else_node, link * node->else_link_type)) return false;
    path[j] = 2;
    return true;
  };
  return walk(f.node(), f.link_type());
}

// Iterated consensus with absorption, from the cubes of f's paths: every
// prime of f, once (the complete sum).  Each cube added is taken in turn
// and its consensus with every cube then kept is added, unless a kept cube
// absorbs it; a cube absorbed by a later one is dropped.  Every pair of the
// cubes left has been tried, so they are the primes.
bool bdd_primes_of_few_cubes(bddpp_manager& m, const bdd& f, std::size_t limit,
                             std::vector<bdd_cube_literals>& primes) {
  std::vector<bdd_cube_literals> paths;
  if (!bdd_path_cubes(m, f, limit, paths)) return false;
  bdd_packed_cubes cubes(m);
  std::vector<bool> kept;
  std::vector<std::size_t> waiting;
  std::size_t kept_count = 0;
  // The last cube of `cubes`, unless a kept cube absorbs it.
  auto keep_last = [&]() {
    const std::size_t c = cubes.size() - 1;
    for (std::size_t k = 0; k < c; ++k)
      if (kept[k] && cubes.implies(c, k)) {
        cubes.pop_back();
        return;
      }
    for (std::size_t k = 0; k < c; ++k)
      if (kept[k] && cubes.implies(k, c)) {
        kept[k] = false;
        --kept_count;
      }
    kept.push_back(true);
    ++kept_count;
    waiting.push_back(c);
  };
  for (const bdd_cube_literals& path : paths) {
    cubes.add(path);
    keep_last();
  }
  for (std::size_t next = 0; next < waiting.size(); ++next) {
    const std::size_t a = waiting[next];
    for (std::size_t b = 0; b < kept.size() && kept[a]; ++b) {
      if (!kept[b] || b == a || !cubes.add_consensus(a, b)) continue;
      keep_last();
      if (kept_count > limit || cubes.size() > 16 * limit) return false;
    }
  }
  primes.clear();
  for (std::size_t k = 0; k < kept.size(); ++k)
    if (kept[k]) primes.push_back(cubes.literals(k));
  return true;
}
