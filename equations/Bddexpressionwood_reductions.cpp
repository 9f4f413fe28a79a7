// Reductions of the right members under a care set or a forgotten
// variable, and the choices that a case split needs next.
#include <algorithm>

#include "equations/Bddexpression.h"
#include "utils/list_templates.h"

// Uses no kept types and no kept indices.
void Bddexpressionwood::constants_propagation() {
  std::list<int> none;
  constants_propagation(none);
}

// Applies rewrite to each valid right member and rebuilds its dependencies. readers is then
// patched only with the difference of used variables; for example, going from {a,b} to {a} removes
// i from readers[b].
template <class Rewrite>
void Bddexpressionwood::rewrite_expressions(Rewrite rewrite) {
  std::set<long> ids = exp_ids;
  for (long i : ids) {
    Bddexpression* e = has_equation(i) ? exp_table[i] : nullptr;
    // Equations whose handle lacks a manager or a node are skipped.
    if (!e || !e->exp.manager_ref() || !e->exp.node()) continue;
    std::set<long> before = e->set_of_index_used_variables();
    e->exp = rewrite(e->exp);
    e->build_normal_dependances();
    std::set<long> after = e->set_of_index_used_variables();
    if (before == after) continue;
    for (long u : after)
      if (!before.count(u) && u >= 0 && u < nb_bdd_vars) readers[u].insert(i);
    for (long u : before)
      if (!after.count(u) && u >= 0 && u < nb_bdd_vars) readers[u].erase(i);
  }
}

void Bddexpressionwood::reduce_expressions(bdd care) {
  std::list<int> none;
  reduce_expressions(care, none);
}

void Bddexpressionwood::reduce_expressions(bdd care, std::list<int>& kept_types) {
  reduce_expressions(care, kept_types, std::set<long>());
}

// The restriction agrees with each right member wherever the care set
// holds, also when the care set is not a cube.
void Bddexpressionwood::reduce_expressions(bdd care, std::list<int>& kept_types,
                                           const std::set<long>& kept_indices) {
  // Restriction comes first because it can turn right members into constants, which the folding
  // then removes.
  rewrite_expressions([&](const bdd& f) { return manager->Bdd_reduce(f, care); });
  constants_propagation(kept_types, kept_indices);
}

void Bddexpressionwood::reduce_expressions_when_var_forgotten_by_exist_op(long v) {
  reduce_expressions_when_var_forgotten_by_exist_op(v, std::set<long>());
}

void Bddexpressionwood::reduce_expressions_when_var_forgotten_by_exist_op(
    long v, const std::set<long>& kept_indices) {
  bdd x = manager->Bdd_var_by_index(v);
  // Existential quantification removes v from each right member; constant folding follows, as for
  // forall below.
  rewrite_expressions([&](const bdd& f) { return manager->Bdd_exist(f, x); });
  std::list<int> none;
  constants_propagation(none, kept_indices);
}

void Bddexpressionwood::reduce_expressions_when_var_forgotten_by_forall_op(long v) {
  reduce_expressions_when_var_forgotten_by_forall_op(v, std::set<long>());
}

void Bddexpressionwood::reduce_expressions_when_var_forgotten_by_forall_op(
    long v, const std::set<long>& kept_indices) {
  bdd x = manager->Bdd_var_by_index(v);
  rewrite_expressions([&](const bdd& f) { return manager->Bdd_forall(f, x); });
  std::list<int> none;
  constants_propagation(none, kept_indices);
}

// Walks the equations in latest-date order, and the first right member that is not a tautology
// gives one implicant. If every right member is a tautology, or there are none, the answer is
// Bdd_one.
bdd Bddexpressionwood::reduce_proposition_by_assertion() {
  for (long i : latest_sort()) {
    if (!has_equation(i)) continue;
    const bdd& f = exp_table[i]->exp;
    if (manager->Bdd_is_tautology(f)) continue;
    return manager->Bdd_one_implicant(f);
  }
  return manager->Bdd_one();
}

// Searches levels 0 to nb_level; at each level the lowest index whose equation has that early
// date, readers and dependencies wins, and its smallest dependency is returned. The answer is -1
// when nothing matches or nb_level is negative.
long Bddexpressionwood::reduce_proposition_by_variable() {
  if (nb_level < 0) return -1;
  for (long level = 0; level <= nb_level; ++level)
    for (long i = 0; i < nb_bdd_vars; ++i) {
      Bddexpression* e = exp_table[i];
      if (e && e->early_date == level && !readers[i].empty() && !e->dependances.empty())
        return *e->dependances.begin();
    }
  return -1;
}

int Bddexpressionwood::global_tautology() {
  // Constants are folded first. The answer is 1 only if every remaining right member is a
  // tautology, so an empty forest gives 1.
  constants_propagation();
  for (long i : exp_ids)
    if (has_equation(i) && !manager->Bdd_is_tautology(exp_table[i]->exp)) return 0;
  return 1;
}
