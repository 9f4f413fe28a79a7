// The prime implicants of a function, computed on cofactors.
//
// The ternary tree of a function g whose top variable is x has three
// sub-trees: the tree of its then cofactor g1 (the paths through x), of its
// else cofactor g0 (through not x) and of g1 AND g0 (x left free).  The
// primes of g are
//     x.p    for each prime p of g1 that does not imply g0,
//     !x.p   for each prime p of g0 that does not imply g1,
//     p      for each prime p of g1 AND g0,
// so one recursion over the distinct functions of the tree (each computed
// once) gives them, at a cost that follows the number of primes and the size
// of the diagrams instead of the 3^k leaves of the tree.
//
// The order of the prime list is that of the path cubes of the tree taken
// depth first (then, else, don't care), where each new path cube takes the
// place of the first stored cube that implies it, or goes to the end, and a
// final pass drops every cube that implies an earlier one: what is left is
// the primes, in the order of their places.  The method-2 covers print that
// order.  It is reproduced exactly without walking every path: the stored
// cubes that a path cube through x can replace all hold the literal x, so
// the placement recurses on the tree with, at each function, only the places
// whose cubes hold the literals of the path so far; the list of a function
// met with no such place is computed once.  That still grows with the
// non-prime cubes the walk leaves behind (3^k of them for some functions), so
// past `bdd_exact_order_work_limit` steps, or as soon as a function's list
// holds far more of them than primes, the same placement runs on the prime
// lists of the three sub-trees instead: the same primes, in an order that
// agrees with the walk's on the regular families tried (disjoint or chained
// products), not always otherwise.  The walk itself would take hours on such
// functions.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "bdd/bdd_implicants.h"

namespace {

// A cube over the support of the analysed function, by local index (the
// support's variables in the order, 0 the top one): `words` words of
// positive literals, then `words` words of negative ones.
typedef std::vector<uint64_t> cube_bits;

struct cube_hash {
  std::size_t operator()(const cube_bits& c) const {
    uint64_t h = 0;
    for (uint64_t w : c) h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
};

// Whether e implies c: every literal of c is in e.
bool implies(const cube_bits& e, const cube_bits& c) {
  for (std::size_t w = 0; w < c.size(); ++w)
    if (c[w] & ~e[w]) return false;
  return true;
}

// First-fit placement: each cube of `sequence` takes the place of the first
// entry that implies it, or goes to the end; then every entry that implies
// an earlier one goes.
std::vector<cube_bits> place_and_prune(std::vector<cube_bits> list,
                                       const std::vector<cube_bits>& sequence) {
  for (const cube_bits& c : sequence) {
    bool placed = false;
    for (cube_bits& e : list) {
      if (implies(e, c)) {
        e = c;
        placed = true;
        break;
      }
    }
    if (!placed) list.push_back(c);
  }
  std::vector<bool> dropped(list.size(), false);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (dropped[i]) continue;
    for (std::size_t k = i + 1; k < list.size(); ++k)
      if (!dropped[k] && implies(list[k], list[i])) dropped[k] = true;
  }
  std::vector<cube_bits> kept;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!dropped[i]) kept.push_back(std::move(list[i]));
  return kept;
}

class prime_finder {
 public:
  prime_finder(bddpp_manager& m, const bdd& f)
      : m_(m), local_(static_cast<std::size_t>(m.nb_vars), -1) {
    for (long id : bdd_walked_support(m, f)) positions_.push_back(m.id_to_index[id]);
    std::sort(positions_.begin(), positions_.end());
    for (std::size_t k = 0; k < positions_.size(); ++k) local_[positions_[k]] = static_cast<int>(k);
    words_ = (positions_.size() + 63) / 64;
    root_ = function_of(f);
  }

  // The primes in the order of the tree walk (see the file's head).
  std::vector<bdd> in_tree_order(long work_limit) {
    bounded_ = work_limit >= 0;
    work_left_ = bounded_ ? work_limit : std::numeric_limits<long>::max();
    const std::vector<uint64_t>* places = nullptr;
    if (walk_places(root_, &places)) {
      const std::vector<cube_bits>& prime_set = primes(root_);
      std::unordered_set<cube_bits, cube_hash> is_prime(prime_set.begin(), prime_set.end());
      std::vector<cube_bits> ordered;
      for (std::size_t k = 0; k < places->size(); k += stride()) {
        cube_bits c(places->begin() + static_cast<long>(k),
                    places->begin() + static_cast<long>(k + stride()));
        if (is_prime.count(c)) ordered.push_back(std::move(c));
      }
      return to_bdds(ordered);
    }
    return to_bdds(merged(root_));
  }

  // The primes in the recursion's order: then side, else side, free side.
  std::vector<bdd> in_any_order() { return to_bdds(primes(root_)); }

 private:
  // One distinct function of the tree, with what is computed of it once.
  struct tree_function {
    bdd g;
    int local;                       // local index of its top variable; -1 for a constant
    int then_part, else_part, both;  // the functions of its three sub-trees
    bool primes_done, merged_done, places_done;
    std::vector<cube_bits> primes, merged;
    std::vector<uint64_t> places;  // flat, stride() words a cube
  };

  static uint64_t key(const bdd& g) {
    return reinterpret_cast<uintptr_t>(g.node()) | (g.link_type() < 0 ? 1u : 0u);
  }

  // The table of the tree's functions, complete before any list is computed
  // (so that references into it stay valid).
  int function_of(const bdd& g) {
    auto known = index_.find(key(g));
    if (known != index_.end()) return known->second;
    int i = static_cast<int>(functions_.size());
    functions_.push_back(tree_function{g, -1, -1, -1, -1, false, false, false, {}, {}, {}});
    if (!m_.Bdd_is_tautology(g)) {
      bdd then_g = m_.Bdd_then(g), else_g = m_.Bdd_else(g);
      int t = function_of(then_g);
      int e = function_of(else_g);
      int b = function_of(m_.Bdd_and(then_g, else_g));
      tree_function& node = functions_[i];
      node.local = local_[g.node()->var_index()];
      node.then_part = t;
      node.else_part = e;
      node.both = b;
    }
    index_.emplace(key(g), i);
    return i;
  }

  bool is_one(int i) const { return m_.Bdd_is_one_tautologic(functions_[i].g) != 0; }
  bool is_zero(int i) const { return m_.Bdd_is_zero_tautologic(functions_[i].g) != 0; }

  void set_literal(cube_bits& c, int local, bool positive) const {
    c[(positive ? 0 : words_) + local / 64] |= uint64_t(1) << (local % 64);
  }
  void clear_literal(cube_bits& c, int local, bool positive) const {
    c[(positive ? 0 : words_) + local / 64] &= ~(uint64_t(1) << (local % 64));
  }
  bool has_literal(const cube_bits& c, int local, bool positive) const {
    return (c[(positive ? 0 : words_) + local / 64] >> (local % 64)) & 1u;
  }

  // ----- The walk's placement.  Places are cubes stored flat in slots_,
  // `stride()` words each.

  std::size_t stride() const { return 2 * words_; }
  uint64_t* slot(std::size_t s) { return slots_.data() + s * stride(); }
  std::size_t slot_count() const { return slots_.size() / stride(); }
  bool slot_has(std::size_t s, int local, bool positive) const {
    return (slots_[s * stride() + (positive ? 0 : words_) + local / 64] >> (local % 64)) & 1u;
  }
  // A new place at the end holding `path`, with the cube `extra` or'ed in.
  std::size_t new_slot(const cube_bits& path, const uint64_t* extra) {
    std::size_t s = slot_count();
    slots_.insert(slots_.end(), path.begin(), path.end());
    if (extra)
      for (std::size_t w = 0; w < stride(); ++w) slot(s)[w] |= extra[w];
    return s;
  }

  // The places left by the walk of function i's tree from an empty list,
  // their cubes relative to i, flat (computed once); false past the work
  // limit.
  bool walk_places(int i, const std::vector<uint64_t>** out) {
    tree_function& node = functions_[i];
    if (!node.places_done) {
      std::size_t base = slots_.size();
      std::vector<std::size_t> none;
      cube_bits empty_path(stride(), 0);
      if (!place_below(none, i, empty_path)) return false;
      node.places.assign(slots_.begin() + static_cast<long>(base), slots_.end());
      slots_.resize(base);
      node.places_done = true;
      // Far more places than primes: the left-behind cubes are growing
      // geometrically, and the walk is out of reach.
      std::size_t places = node.places.size() / stride();
      if (bounded_ && places > 1024 && places > 64 * primes(i).size()) return false;
    }
    *out = &node.places;
    return true;
  }

  // Places the path cubes of function i's tree, each the path cube so far
  // (`path`) with its own literals, into `list`: the places, in order, whose
  // cubes hold every literal of `path`.  New places go to the end of slots_
  // and of `list`.  False past the work limit.
  bool place(std::vector<std::size_t>& list, int i, cube_bits& path) {
    if (--work_left_ < 0) return false;
    if (is_zero(i)) return true;
    if (is_one(i)) {
      if (list.empty())
        list.push_back(new_slot(path, nullptr));
      else
        std::copy(path.begin(), path.end(), slot(list.front()));
      return true;
    }
    if (list.empty()) {
      const std::vector<uint64_t>* places = nullptr;
      if (!walk_places(i, &places)) return false;
      work_left_ -= static_cast<long>(places->size() / stride());
      for (std::size_t k = 0; k < places->size(); k += stride())
        list.push_back(new_slot(path, places->data() + k));
      return true;
    }
    return place_below(list, i, path);
  }

  // The three sub-trees of function i in turn: the places holding x for the
  // paths through x, those holding not x for the paths through not x, and
  // all of them for the paths that leave x free.
  // `path` is extended in place and given back as it was.
  bool place_below(std::vector<std::size_t>& list, int i, cube_bits& path) {
    const tree_function& node = functions_[i];
    if (node.local < 0) return place(list, i, path);
    const int local = node.local;
    const int then_part = node.then_part, else_part = node.else_part, both = node.both;
    // The place lists of the two sides, kept by depth from call to call.
    if (side_lists_.size() < 2 * depth_ + 2) side_lists_.resize(2 * depth_ + 2);
    std::vector<std::size_t>& with_x = side_lists_[2 * depth_];
    std::vector<std::size_t>& with_not_x = side_lists_[2 * depth_ + 1];
    with_x.clear();
    with_not_x.clear();
    for (std::size_t s : list) {
      if (slot_has(s, local, true)) with_x.push_back(s);
      if (slot_has(s, local, false)) with_not_x.push_back(s);
    }
    work_left_ -= static_cast<long>(list.size());
    std::size_t first_new = slot_count();
    ++depth_;
    set_literal(path, local, true);
    bool placed = place(with_x, then_part, path);
    clear_literal(path, local, true);
    if (placed) {
      set_literal(path, local, false);
      placed = place(with_not_x, else_part, path);
      clear_literal(path, local, false);
    }
    --depth_;
    if (!placed) return false;
    for (std::size_t s = first_new; s < slot_count(); ++s) list.push_back(s);
    return place(list, both, path);
  }

  // ----- The primes on cofactors

  const std::vector<cube_bits>& primes(int i) {
    tree_function& node = functions_[i];
    if (node.primes_done) return node.primes;
    std::vector<cube_bits> result;
    if (node.local < 0) {
      if (is_one(i)) result.push_back(cube_bits(2 * words_, 0));
    } else {
      for (const cube_bits& p : primes(node.then_part))
        if (!cube_implies(p, functions_[node.else_part].g)) result.push_back(p);
      for (cube_bits& p : result) set_literal(p, node.local, true);
      std::size_t then_count = result.size();
      for (const cube_bits& p : primes(node.else_part))
        if (!cube_implies(p, functions_[node.then_part].g)) result.push_back(p);
      for (std::size_t k = then_count; k < result.size(); ++k)
        set_literal(result[k], node.local, false);
      const std::vector<cube_bits>& free_side = primes(node.both);
      result.insert(result.end(), free_side.begin(), free_side.end());
    }
    if (static_cast<long>(result.size()) > bdd_implicant_limit) bdd_implicant_limit_failure();
    node.primes = std::move(result);
    node.primes_done = true;
    return node.primes;
  }

  // The placement of the walk applied to the prime lists of the sub-trees.
  const std::vector<cube_bits>& merged(int i) {
    tree_function& node = functions_[i];
    if (node.merged_done) return node.merged;
    std::vector<cube_bits> result;
    if (node.local < 0) {
      result = primes(i);
    } else {
      std::vector<cube_bits> stored = merged(node.then_part);
      for (cube_bits& c : stored) set_literal(c, node.local, true);
      for (cube_bits c : merged(node.else_part)) {
        set_literal(c, node.local, false);
        stored.push_back(std::move(c));
      }
      result = place_and_prune(std::move(stored), merged(node.both));
    }
    node.merged = std::move(result);
    node.merged_done = true;
    return node.merged;
  }

  // Whether the cube p implies g: every path of g under p's literals ends
  // at 1.
  bool cube_implies(const cube_bits& p, const bdd& g) {
    std::unordered_map<uint64_t, bool> memo;
    return all_paths_true(p, g.node(), g.link_type(), memo);
  }

  bool all_paths_true(const cube_bits& p, bdd_node* node, int link,
                      std::unordered_map<uint64_t, bool>& memo) {
    if (node->var_id == -1) return link == 1;
    int local = local_[node->var_index()];
    if (has_literal(p, local, true)) return all_paths_true(p, node->then_node, link, memo);
    if (has_literal(p, local, false))
      return all_paths_true(p, node->else_node, link * node->else_link_type, memo);
    uint64_t k = reinterpret_cast<uintptr_t>(node) | (link < 0 ? 1u : 0u);
    auto known = memo.find(k);
    if (known != memo.end()) return known->second;
    bool result = all_paths_true(p, node->then_node, link, memo) &&
                  all_paths_true(p, node->else_node, link * node->else_link_type, memo);
    memo.emplace(k, result);
    return result;
  }

  // ----- Results

  // The cube as a BDD, built from the bottom literal up.
  bdd to_bdd(const cube_bits& c) const {
    bdd_node* node = m_.one_node;
    int link = 1;
    for (int local = static_cast<int>(positions_.size()) - 1; local >= 0; --local) {
      bool positive = has_literal(c, local, true), negative = has_literal(c, local, false);
      if (!positive && !negative) continue;
      int result_link = 1;
      node = positive ? m_.Find_or_create_bdd_node(positions_[local], link, -1, node, m_.one_node,
                                                   result_link)
                      : m_.Find_or_create_bdd_node(positions_[local], -1, link, m_.one_node, node,
                                                   result_link);
      link = result_link;
    }
    return bdd(&m_, link, node);
  }

  std::vector<bdd> to_bdds(const std::vector<cube_bits>& cubes) const {
    if (static_cast<long>(cubes.size()) > bdd_implicant_limit) bdd_implicant_limit_failure();
    std::vector<bdd> out;
    out.reserve(cubes.size());
    for (const cube_bits& c : cubes) out.push_back(to_bdd(c));
    return out;
  }

  bddpp_manager& m_;
  std::vector<long> positions_;  // the support's positions, in the order
  std::vector<int> local_;       // local index by position (-1 outside the support)
  std::size_t words_;
  std::vector<tree_function> functions_;
  std::unordered_map<uint64_t, int> index_;
  int root_;
  std::vector<uint64_t> slots_;  // the places of the walk's placement, flat
  long work_left_ = 0;
  std::size_t depth_ = 0;  // of place_below, for side_lists_
  std::deque<std::vector<std::size_t>> side_lists_;  // grows without moving its lists
  bool bounded_ = true;
};

}  // namespace

std::vector<bdd> bdd_prime_list(bddpp_manager& m, const bdd& f, long exact_order_work_limit) {
  if (!f.node()) bdd_null_operand("Bdd_prime_implicants");
  if (m.Bdd_is_tautology(f)) return std::vector<bdd>(1, f);
  return prime_finder(m, f).in_tree_order(exact_order_work_limit);
}

std::vector<bdd> bdd_prime_set(bddpp_manager& m, const bdd& f) {
  if (!f.node()) bdd_null_operand("Bdd_prime_implicants");
  if (m.Bdd_is_tautology(f)) return std::vector<bdd>(1, f);
  return prime_finder(m, f).in_any_order();
}
