// Helpers of the BDD engine's tests.
#ifndef TOVK_TESTS_BDD_BDD_TEST_UTIL_H
#define TOVK_TESTS_BDD_BDD_TEST_UTIL_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bdd/bddpp.h"
#include "random_formula.h"
#include "tests/support/capture_stderr.h"

// The value of f when the variable at position i takes bit i of `assignment`.
inline bool evaluate(const bdd& f, unsigned long assignment) {
  bdd_node* node = f.node();
  int link = f.link_type();
  while (node->var_id >= 0) {
    long position = node->var_index();
    if ((assignment >> position) & 1u) {
      node = node->then_node;
    } else {
      link *= node->else_link_type;
      node = node->else_node;
    }
  }
  return link == 1;
}

// The formula built in the manager (whose variables cover its positions),
// every step in order; the last handle is the formula.
inline std::vector<bdd> build_formula(bddpp_manager& m, const formula& f) {
  std::vector<bdd> v;
  for (const formula_step& s : f) {
    switch (s.op) {
      case formula_op::variable: v.push_back(m.Bdd_var_by_index(s.value)); break;
      case formula_op::constant: v.push_back(s.value ? m.Bdd_one() : m.Bdd_zero()); break;
      case formula_op::negation: v.push_back(m.Bdd_not(v[s.a])); break;
      case formula_op::conjunction: v.push_back(m.Bdd_and(v[s.a], v[s.b])); break;
      case formula_op::disjunction: v.push_back(m.Bdd_or(v[s.a], v[s.b])); break;
      case formula_op::exclusive_or: v.push_back(m.Bdd_xor(v[s.a], v[s.b])); break;
      case formula_op::equivalence: v.push_back(m.Bdd_xnor(v[s.a], v[s.b])); break;
      case formula_op::implication: v.push_back(m.Bdd_implication(v[s.a], v[s.b])); break;
      case formula_op::nand_op: v.push_back(m.Bdd_nand(v[s.a], v[s.b])); break;
      case formula_op::nor_op: v.push_back(m.Bdd_nor(v[s.a], v[s.b])); break;
      case formula_op::if_then_else: v.push_back(m.Bdd_ite(v[s.a], v[s.b], v[s.c])); break;
      case formula_op::compose:
        v.push_back(m.Bdd_compose(v[s.a], m.Bdd_var_by_index(s.value), v[s.b]));
        break;
      case formula_op::rename: {
        std::vector<long> map = s.map;
        v.push_back(m.Bdd_replace_vars(v[s.a], map.data()));
        break;
      }
    }
  }
  return v;
}

// The truth table of f over the first `variables` positions.
inline std::vector<bool> bdd_truth_table(const bdd& f, int variables) {
  std::vector<bool> table(1ul << variables);
  for (unsigned long x = 0; x < table.size(); ++x) table[x] = evaluate(f, x);
  return table;
}

// A manager with the variables a, b, c (ids and positions 0, 1, 2).  Its
// handles are members so that they go before the manager.
class abc_test : public ::testing::Test {
 protected:
  bddpp_manager m;
  bdd a = m.New_var_last("a");
  bdd b = m.New_var_last("b");
  bdd c = m.New_var_last("c");
  bdd one = m.Bdd_one();
  bdd zero = m.Bdd_zero();
};

#endif
