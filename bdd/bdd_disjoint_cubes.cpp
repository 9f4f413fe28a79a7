// The disjoint cubes of a function (cover method 0) by a walk down its
// diagram, creating no node.
//
// Method 0 takes the first path of the remainder r (then side first), adds
// its cube to the cover and goes on with r AND NOT cube.  With v the top
// variable of g, g1 and g0 its two cofactors, the sequence of g is:
//   - v before each cube of g1's sequence, while what is left of g1 differs
//     from g0 (the remainder then still depends on v);
//   - when what is left of g1 becomes g0, the remainder is g0 itself, and
//     the sequence goes on with g0's own, without v;
//   - when g1 is used up first, not v before each cube of g0's sequence.
// What is left of g1 can become g0 only when g0 implies g1, and it does
// right after the cubes taken from g1 have covered g1 AND NOT g0 exactly:
// while none of them meets g0, the count of g1's minterms less g0's, less
// those of the cubes taken, reaches 0 there.  The counts are exact, over
// the variables below v.
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "bdd/bdd_implicants.h"

namespace {

uintptr_t key_of(const bdd_node* node, int link) {
  return reinterpret_cast<uintptr_t>(node) | (link < 0 ? 1u : 0u);
}

bool is_terminal(const bdd_node* node) { return node->var_id == -1; }

// Unsigned integers of a fixed number of 64-bit words, enough for 2 to the
// power of the number of variables.
class wide_count {
 public:
  explicit wide_count(std::size_t words = 0) : w_(words, 0) {}
  static wide_count power_of_two(std::size_t words, long k) {
    wide_count c(words);
    c.w_[static_cast<std::size_t>(k) / 64] = uint64_t(1) << (k % 64);
    return c;
  }
  bool is_zero() const {
    for (uint64_t x : w_)
      if (x) return false;
    return true;
  }
  void add(const wide_count& o) {
    unsigned carry = 0;
    for (std::size_t i = 0; i < w_.size(); ++i) {
      uint64_t s = w_[i] + o.w_[i];
      unsigned c1 = s < w_[i];
      uint64_t t = s + carry;
      carry = c1 | (t < s);
      w_[i] = t;
    }
  }
  void subtract(const wide_count& o) {
    unsigned borrow = 0;
    for (std::size_t i = 0; i < w_.size(); ++i) {
      uint64_t d = w_[i] - o.w_[i];
      unsigned b1 = w_[i] < o.w_[i];
      uint64_t t = d - borrow;
      borrow = b1 | (d < borrow);
      w_[i] = t;
    }
  }
  // Subtracts 2 to the power k.
  void subtract_power_of_two(long k) {
    for (std::size_t i = static_cast<std::size_t>(k) / 64; i < w_.size(); ++i) {
      uint64_t bit = i == static_cast<std::size_t>(k) / 64 ? uint64_t(1) << (k % 64) : 1;
      uint64_t before = w_[i];
      w_[i] = before - bit;
      if (before >= bit) return;
    }
  }
  void shift_left(long k) {
    if (k <= 0) return;
    const std::size_t words = static_cast<std::size_t>(k) / 64, bits = k % 64;
    for (std::size_t i = w_.size(); i-- > 0;) {
      uint64_t x = i >= words ? w_[i - words] << bits : 0;
      if (bits && i >= words + 1) x |= w_[i - words - 1] >> (64 - bits);
      w_[i] = x;
    }
  }

 private:
  std::vector<uint64_t> w_;
};

class disjoint_cube_walk {
 public:
  disjoint_cube_walk(bddpp_manager& m, const bdd_cube_sink& sink)
      : m_(m),
        sink_(sink),
        nb_vars_(m.nb_vars),
        words_(static_cast<std::size_t>(m.nb_vars) / 64 + 1),
        cube_(static_cast<std::size_t>(m.nb_vars), 2) {}

  void run(const bdd& f) {
    if (m_.Bdd_is_zero_tautologic(f)) return;
    sequence(f.node(), f.link_type(), nullptr);
  }

 private:
  // What a level asks of each cube that the levels below it give: the
  // count of g1 AND NOT g0 left, while no cube met g0.
  struct watch {
    watch* outer;    // the level above that also watches, or null
    long level;      // v's position
    int literals_below_at_entry;  // the cube's literals below v when the level began
    bdd_node* g0;
    int g0_link;
    wide_count left;
    bool on;
    bool done;  // what is left of g1 is g0: stop g1's sequence
  };

  // The sequence of (node, link), not the constant 0; false when a watching
  // level above stopped it.
  bool sequence(bdd_node* node, int link, watch* watching) {
    if (is_terminal(node)) return emit(watching);
    const long v = node->var_index();
    bdd_node* then_node = node->then_node;
    bdd_node* else_node = node->else_node;
    const int then_link = link, else_link = link * node->else_link_type;
    const bool then_zero = is_terminal(then_node) && then_link == -1;
    const bool else_zero = is_terminal(else_node) && else_link == -1;
    const std::size_t j = static_cast<std::size_t>(v);
    if (then_zero || else_zero || !implies(else_node, else_link, then_node, then_link)) {
      if (!then_zero) {
        set(j, 1);
        const bool go_on = sequence(then_node, then_link, watching);
        set(j, 2);
        if (!go_on) return false;
      }
      if (else_zero) return true;
      set(j, 0);
      const bool go_on = sequence(else_node, else_link, watching);
      set(j, 2);
      return go_on;
    }
    watch w{watching, v, literal_count_, else_node, else_link, count_below(v, then_node, then_link),
            true, false};
    w.left.subtract(count_below(v, else_node, else_link));
    set(j, 1);
    const bool go_on = sequence(then_node, then_link, &w);
    set(j, 2);
    if (!go_on && !w.done) return false;
    if (!w.done) set(j, 0);
    const bool rest = sequence(else_node, else_link, watching);
    set(j, 2);
    return rest;
  }

  // A cube is complete: every watching level counts it; the outermost
  // whose count runs out stops its g1 (and with it the levels inside).
  bool emit(watch* watching) {
    sink_(cube_);
    watch* stop = nullptr;
    for (watch* w = watching; w; w = w->outer) {
      if (!w->on) continue;
      if (bdd_cube_meets_node(m_, cube_, w->g0, w->g0_link)) {
        w->on = false;
        continue;
      }
      const long below = nb_vars_ - 1 - w->level;
      const int literals_below = literal_count_ - w->literals_below_at_entry - 1;
      w->left.subtract_power_of_two(below - literals_below);
      if (w->left.is_zero()) stop = w;
    }
    if (!stop) return true;
    stop->done = true;
    return false;
  }

  void set(std::size_t j, signed char value) {
    if (cube_[j] == 2 && value != 2) ++literal_count_;
    if (cube_[j] != 2 && value == 2) --literal_count_;
    cube_[j] = value;
  }

  // Whether (a, la) implies (b, lb).
  bool implies(bdd_node* a, int la, bdd_node* b, int lb) {
    if (is_terminal(a) && la == -1) return true;
    if (is_terminal(b)) return lb == 1;
    if (is_terminal(a)) return false;
    if (a == b) return la == lb;
    const std::pair<uintptr_t, uintptr_t> key(key_of(a, la), key_of(b, lb));
    auto known = implied_.find(key);
    if (known != implied_.end()) return known->second;
    const long ia = a->var_index(), ib = b->var_index();
    bool result;
    if (ia == ib)
      result = implies(a->then_node, la, b->then_node, lb) &&
               implies(a->else_node, la * a->else_link_type, b->else_node, lb * b->else_link_type);
    else if (ia < ib)
      result = implies(a->then_node, la, b, lb) &&
               implies(a->else_node, la * a->else_link_type, b, lb);
    else
      result = implies(a, la, b->then_node, lb) &&
               implies(a, la, b->else_node, lb * b->else_link_type);
    implied_.emplace(key, result);
    return result;
  }

  // The minterms of (node, link) over the variables below position v.
  wide_count count_below(long v, bdd_node* node, int link) {
    const long level = is_terminal(node) ? nb_vars_ : node->var_index();
    wide_count c = count(node);
    if (link == -1) {
      wide_count all = wide_count::power_of_two(words_, nb_vars_ - level);
      all.subtract(c);
      c = all;
    }
    c.shift_left(level - v - 1);
    return c;
  }

  // The minterms of the node (link +1) over the variables from its own.
  const wide_count& count(bdd_node* node) {
    auto known = counts_.find(node);
    if (known != counts_.end()) return known->second;
    wide_count c(words_);
    if (is_terminal(node)) {
      c = wide_count::power_of_two(words_, 0);
    } else {
      const long v = node->var_index();
      c = count_below(v, node->then_node, 1);
      c.add(count_below(v, node->else_node, node->else_link_type));
    }
    return counts_.emplace(node, std::move(c)).first->second;
  }

  struct pair_hash {
    std::size_t operator()(const std::pair<uintptr_t, uintptr_t>& p) const {
      return std::hash<uintptr_t>()(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
    }
  };

  bddpp_manager& m_;
  const bdd_cube_sink& sink_;
  const long nb_vars_;
  const std::size_t words_;
  bdd_cube_literals cube_;
  int literal_count_ = 0;
  std::unordered_map<std::pair<uintptr_t, uintptr_t>, bool, pair_hash> implied_;
  std::unordered_map<const bdd_node*, wide_count> counts_;
};

}  // namespace

void bdd_for_each_disjoint_cube(bddpp_manager& m, const bdd& f, const bdd_cube_sink& sink) {
  disjoint_cube_walk(m, sink).run(f);
}
