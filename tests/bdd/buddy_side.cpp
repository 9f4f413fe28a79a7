/*
 * Builds the random formulas of the oracle test with BuDDy and gives their truth tables.
 * buddy_start must run before buddy_truth_table, and buddy_stop ends BuDDy. build replays the
 * steps in order into a vector, each step reading earlier entries by index, as build_formula does
 * on the other side. value then walks the BuDDy graph once for each assignment.
 */
#include "buddy_side.h"

#include "bench/buddy_c_api.h"

void buddy_start(int variables) {
  // BuDDy's initial node table size and cache size.
  bdd_init(100000, 10000);
  // A null hook stops BuDDy from printing a line at each garbage collection.
  bdd_gbc_hook(nullptr);
  bdd_setvarnum(variables);
}

void buddy_stop() { bdd_done(); }

namespace {

buddy_ref build(const formula& f) {
  std::vector<buddy_ref> v;
  for (const formula_step& s : f) {
    switch (s.op) {
      case formula_op::variable: v.push_back(buddy_ref::variable(s.value)); break;
      case formula_op::constant: v.push_back(buddy_ref::constant(s.value != 0)); break;
      case formula_op::negation: v.push_back(!v[s.a]); break;
      case formula_op::conjunction: v.push_back(v[s.a] & v[s.b]); break;
      case formula_op::disjunction: v.push_back(v[s.a] | v[s.b]); break;
      case formula_op::exclusive_or: v.push_back(v[s.a] ^ v[s.b]); break;
      case formula_op::equivalence: v.push_back(!(v[s.a] ^ v[s.b])); break;
      case formula_op::implication: v.push_back(v[s.a].implies(v[s.b])); break;
      case formula_op::nand_op: v.push_back(!(v[s.a] & v[s.b])); break;
      case formula_op::nor_op: v.push_back(!(v[s.a] | v[s.b])); break;
      case formula_op::if_then_else:
        // ite has no buddy_ref operator, so the raw roots go through the C call and the result is
        // wrapped.
        v.push_back(buddy_ref(bdd_ite(v[s.a].root(), v[s.b].root(), v[s.c].root())));
        break;
      case formula_op::compose:
        // Replaces variable s.value in the first operand by the second.
        v.push_back(buddy_ref(bdd_compose(v[s.a].root(), v[s.b].root(), s.value)));
        break;
      case formula_op::rename: {
        // Simultaneous substitution of every variable.
        bddPair* pair = bdd_newpair();
        for (std::size_t i = 0; i < s.map.size(); ++i)
          bdd_setbddpair(pair, static_cast<int>(i), bdd_ithvar(static_cast<int>(s.map[i])));
        // Every variable i is replaced by variable map[i] at the same time, so a swap of two
        // variables does not chain.
        v.push_back(buddy_ref(bdd_veccompose(v[s.a].root(), pair)));
        bdd_freepair(pair);
        break;
      }
    }
  }
  return v.back();
}

// BuDDy's terminals are nodes 0 and 1, and every higher number is an inner node. The loop follows
// the high or low child by the assignment's bit at the node's variable.
bool value(BDD f, unsigned long assignment) {
  while (f > 1) f = ((assignment >> bdd_var(f)) & 1u) ? bdd_high(f) : bdd_low(f);
  return f == 1;
}

}  // namespace

std::vector<bool> buddy_truth_table(const formula& f, int variables) {
  buddy_ref result = build(f);
  std::vector<bool> table(1ul << variables);
  for (unsigned long x = 0; x < table.size(); ++x) table[x] = value(result.root(), x);
  return table;
}
