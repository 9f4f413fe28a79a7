// What the writers of equations and forests share (equations/ only).
#ifndef TOVK_EQUATIONS_EQUATION_WRITING_H
#define TOVK_EQUATIONS_EQUATION_WRITING_H

#include <algorithm>
#include <list>
#include <string>
#include <unordered_set>

#include "equations/Bddexpression.h"
#include "equations/equation_nodes.h"

// The manager of the equation's forest; null without forest or manager.
inline bddpp_manager* equation_manager(const Bddexpression& e) {
  return e.getWood() ? e.getWood()->my_bdd_manager() : nullptr;
}

// The manager when the equation can be written (a forest with a manager,
// both members set), else null.
inline bddpp_manager* writable_manager(const Bddexpression& e) {
  bddpp_manager* m = equation_manager(e);
  return m && valid_member(e.getVar()) && valid_member(e.getExp()) ? m : nullptr;
}

// The name of the equation's left member.
inline std::string left_name(bddpp_manager& m, const Bddexpression& e) {
  return m.Name_var_by_bdd(e.getVar());
}

inline bool is_output(const std::list<std::string>& outputs, const std::string& name) {
  return std::find(outputs.begin(), outputs.end(), name) != outputs.end();
}

// The outputs of a forest writer's call, hashed: the writer asks once per
// equation, and a chart may have as many outputs as equations.
using output_set = std::unordered_set<std::string>;
inline output_set output_set_of(const std::list<std::string>& outputs) {
  return output_set(outputs.begin(), outputs.end());
}

// Calls f(equation, index) for every equation of the forest in
// earliest-date order.
template <class F>
void each_equation_by_date(const Bddexpressionwood& w, F f) {
  Bddexpression** table = w.Exp_table();
  for (long i : w.earliest_sort())
    if (table[i]) f(*table[i], i);
}

// The nodes of one call: the caller's, or `own` when the caller gave none.
inline equation_nodes& nodes_of_call(equation_nodes* given, equation_nodes& own) {
  return given ? *given : own;
}

#endif
