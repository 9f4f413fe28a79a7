// Minterms, the awaited-variable tests, truth tables, and evaluation under
// literal arrays (by variable position: 1 true, 0 false, 2 not valued).
#include <iostream>
#include <unordered_map>

#include "bdd/bdd_errors.h"
#include "bdd/bddpp.h"

bdd bddpp_manager::Minterm(int k, int n, bdd* vars) {
  if (k < 0) return Bdd_zero();
  bdd minterm = Bdd_one();
  for (int i = 0; i < n; ++i) {
    bool bit = i < 31 && ((static_cast<uint32_t>(k) >> i) & 1u) != 0;
    minterm = Bdd_and(minterm, bit ? vars[i] : Bdd_not(vars[i]));
  }
  return minterm;
}

// ---------------------------------------------------------------------------
// Awaited variables

int bddpp_manager::Variable_awaited(bdd f, long position) {
  if (position < 0 || position >= nb_vars) return 0;
  return Bdd_node_depends_on(f.node(), var_nodes[index_to_id[position]]);
}

namespace {

// A node whose variable the manager does not hold, or a handle without node.
[[noreturn]] void unknown_bdd_type() {
  bdd_fault("error in bddpp_manager::Bdd_eval(): unknown bdd type ...");
}

// Whether f depends on the variable at `position` and can be true with it
// at `value`.
int awaited_with(bddpp_manager& m, const bdd& f, long position, int value) {
  if (!m.Variable_awaited(f, position)) return 0;
  bdd x = m.Bdd_var_by_index(position);
  return m.Bdd_is_zero_tautologic(m.Bdd_cube_reduce(f, value ? x : m.Bdd_not(x))) ? 0 : 1;
}

}  // namespace

int bddpp_manager::Variable_true_awaited(bdd f, long position) {
  return awaited_with(*this, f, position, 1);
}

int bddpp_manager::Variable_false_awaited(bdd f, long position) {
  return awaited_with(*this, f, position, 0);
}

// ---------------------------------------------------------------------------
// Truth tables: row k is f under minterm k of vars (bit i for vars[i]).

namespace {

// The number of rows, 2 to the power n, for n from 0 to 30; -1 after a
// message otherwise.
long truth_table_rows(int n, const char* operation) {
  if (n >= 0 && n <= 30) return 1L << n;
  std::cerr << "error in bddpp_manager::" << operation << "(): " << n << " variables, out of 0..30"
            << std::endl;
  return -1;
}

}  // namespace

void bddpp_manager::Truth_table(bdd f, int n, bdd* vars, char* table) {
  long rows = truth_table_rows(n, "Truth_table");
  for (long k = 0; k < rows; ++k) {
    bdd r = Bdd_reduce(f, Minterm(static_cast<int>(k), n, vars));
    table[k] = Bdd_is_one_tautologic(r) ? '1' : Bdd_is_zero_tautologic(r) ? '0' : '?';
  }
}

void bddpp_manager::Bdd_truth_table(bdd f, int n, bdd* vars, bdd* table) {
  long rows = truth_table_rows(n, "Bdd_truth_table");
  for (long k = 0; k < rows; ++k) table[k] = Bdd_reduce(f, Minterm(static_cast<int>(k), n, vars));
}

// ---------------------------------------------------------------------------
// Evaluation

bdd bddpp_manager::Bdd_eval(bdd f, int* literals) {
  return Bdd_reduce(f, Literals_to_bdd(literals));
}

namespace {

// The three-valued value of a node taken with the link +1: each node once.
class three_valued {
 public:
  three_valued(bddpp_manager& m, const int* literals) : m_(m), literals_(literals) {}

  int run(int link, const bdd_node* node) {
    int value = positive(node);
    return link == 1 || value == 2 ? value : 1 - value;
  }

 private:
  int positive(const bdd_node* node) {
    if (node->var_id == -1) return 1;
    long position = node->var_index();
    if (position < 0 || position >= m_.nb_vars) unknown_bdd_type();
    int entry = literals_[position];
    if (entry == 1) return run(1, node->then_node);
    if (entry != 2) return run(node->else_link_type, node->else_node);
    auto known = values_.find(node);
    if (known != values_.end()) return known->second;
    int then_value = run(1, node->then_node);
    int else_value = run(node->else_link_type, node->else_node);
    int value = then_value == else_value ? then_value : 2;
    values_.emplace(node, value);
    return value;
  }

  bddpp_manager& m_;
  const int* literals_;
  std::unordered_map<const bdd_node*, int> values_;
};

}  // namespace

int bddpp_manager::Bdd_eval_for_literal(bdd f, int* literals) {
  if (!f.node()) unknown_bdd_type();
  return three_valued(*this, literals).run(f.link_type(), f.node());
}
