// Changes made to an automaton once built: a negated output, inputs
// forgotten by abstraction, renamed inputs and outputs, and the variables
// that no output uses reported and dropped.
#include <iostream>

#include "equational/b_automaton.h"
#include "equational/working_forest.h"

void b_automaton::reverse_output(int k) {
  if (k < 0 || k >= nb_outputs()) {
    std::cerr << "dans b_automaton::reverse_output() : indice hors limite !" << std::endl;
    return;
  }
  // With n registers, the variable indices run registers, next values, inputs, then outputs, so
  // output k is 2n + nb_inputs + k; with 2 registers and 3 inputs, output 1 is variable 8.
  if (wood) wood->append_not_expression(2L * nb_state_vars() + nb_inputs() + k);
}

void b_automaton::forget_exist_inputs() {
  if (!wood) return;
  const std::set<long> behaviour = behaviour_indices(*this);
  // Input j is variable 2n + j; each input is quantified existentially out of the equations in
  // turn, every call given the same behaviour set.
  for (int j = 0; j < nb_inputs(); ++j)
    wood->reduce_expressions_when_var_forgotten_by_exist_op(2L * nb_state_vars() + j, behaviour);
}

void b_automaton::forget_forall_inputs() {
  if (!wood) return;
  const std::set<long> behaviour = behaviour_indices(*this);
  for (int j = 0; j < nb_inputs(); ++j)
    wood->reduce_expressions_when_var_forgotten_by_forall_op(2L * nb_state_vars() + j, behaviour);
}

void b_automaton::export_awaited_inputs() { std::cerr << "A REVOIR ..." << std::endl; }

void b_automaton::change_nom_output(int k, const std::string& name) {
  if (k < 0 || k >= nb_outputs()) {
    std::cerr << "dans b_automaton::change_nom_output() : indice hors limite !" << std::endl;
    return;
  }
  // Only the stored name changes; this method calls neither the forest nor the manager.
  outputs[k] = name;
}

void b_automaton::change_nom_input(int j, const std::string& name) {
  if (j < 0 || j >= nb_inputs()) {
    std::cerr << "dans b_automaton::change_nom_input() : indice hors limite !" << std::endl;
    return;
  }
  inputs[j] = name;
}

// Each variable is marked before its own equation is followed, so a
// causality loop ends the walk; the walk keeps its own stack.
int internal_use_detection(Bddexpressionwood* wood, std::vector<int>& marks, long v) {
  // Gives null for an index outside the forest's variables or the marks, so neither the table nor
  // the marks is read out of range.
  auto equation = [&](long u) -> Bddexpression* {
    return u >= 0 && u < wood->Nb_bdd_vars() && u < static_cast<long>(marks.size())
               ? wood->Exp_table()[u]
               : nullptr;
  };
  if (!equation(v)) return 0;
  // Becomes 1 only when some variable is newly marked; v itself is not marked here, as the caller
  // marks it first.
  int result = 0;
  std::vector<long> stack{v};
  while (!stack.empty()) {
    Bddexpression* e = equation(stack.back());
    stack.pop_back();
    if (!e) continue;
    for (long u : e->set_of_index_used_variables()) {
      if (u < 0 || u >= static_cast<long>(marks.size()) || marks[u] != 0) continue;
      marks[u] = 1;
      result = 1;
      stack.push_back(u);
    }
  }
  return result;
}

// A used register keeps its next state, and what that reads, in use.
std::vector<int> b_automaton::useless_clean() {
  std::cerr << "b_automaton::useless_clean() A CONTROLER ..." << std::endl;
  const long count = wood->Nb_bdd_vars();
  std::vector<int> marks;
  // With no variables, an empty vector is returned and nothing is reported or forgotten.
  if (count < 1) return marks;
  marks.assign(static_cast<std::size_t>(count), 0);
  bddpp_manager* m = manager_associe();
  for (int k = 0; k < nb_outputs(); ++k) {
    std::cerr << k << std::endl;
    const long index = m->Index_var_by_name(outputs[k]);
    // An output whose name has no index inside the forest's range is skipped.
    if (index < 0 || index >= count) continue;
    marks[index] = 1;
    internal_use_detection(wood, marks, index);
  }
  const long n = nb_state_vars();
  bool changed = true;
  // The two rules feed each other until a pass marks nothing new: a marked register marks its next
  // value, whose equation is walked on the next pass. With n = 2, if output o reads register 0,
  // the first pass marks variable 2, and the following pass marks what its equation reads.
  while (changed) {
    changed = false;
    for (long i = 0; i < count; ++i)
      if (marks[i] == 1 && internal_use_detection(wood, marks, i) == 1) changed = true;
    for (long i = 0; i < n && n + i < count; ++i)
      if (marks[i] == 1 && marks[n + i] == 0) {
        marks[n + i] = 1;
        changed = true;
      }
  }
  std::cout << "useless_clean report:" << std::endl;
  long useless = 0, latches = 0;
  for (long i = 0; i < count; ++i) {
    if (marks[i] != 0) continue;
    ++useless;
    std::cout << " variable: " << m->Name_var_by_index(i) << std::endl;
    // Each unmarked variable's equation is dropped from the forest.
    wood->absolute_forget_expression_by_bddid(i);
    std::cerr << "en particulier ici ..." << std::endl;
    // Indices n to 2n - 1 are next values, reported as latches apart from the other variables.
    if (i >= n && i < 2 * n) ++latches;
  }
  std::cout << std::endl
            << useless - latches << " useless variables identified ... cancelling" << std::endl
            << latches << " useless latches identified ... cancelling" << std::endl;
  return marks;
}
