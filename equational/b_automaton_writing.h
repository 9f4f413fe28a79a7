// What the writers of the equational automaton share: a read-only view of
// its names, initial values and forest, gathered once per writer call.
//
//   b_automaton_writing w(automaton);
//   w.states, w.next_states          "X" step and "X" step "next", in order
//   w.inputs, w.outputs, w.locals    names in declaration order
//   w.initial_value(i)               the initial value of state variable i
//   w.wood, w.manager                the forest and its BDD manager
//   w.has_equations()                at least one equation
//
// The writers themselves (one file each) are free functions:
//   DOC_put(automaton, stream, level, module)     plain-text documentation
//   BLIF_put(automaton, stream, level, module)    BLIF netlist
#ifndef TOVK_EQUATIONAL_B_AUTOMATON_WRITING_H
#define TOVK_EQUATIONAL_B_AUTOMATON_WRITING_H

#include <ostream>
#include <string>
#include <vector>

#include "equational/b_automaton.h"

class b_automaton_writing {
 public:
  explicit b_automaton_writing(const b_automaton& a);

  int nb_states() const { return static_cast<int>(states.size()); }
  int initial_value(int i) const { return automaton.valeur_initiale_state_var(i); }
  bool has_equations() const { return automaton.nb_equ_def() > 0; }

  const b_automaton& automaton;
  const Bddexpressionwood& wood;
  bddpp_manager& manager;
  const std::vector<std::string> states, next_states, inputs, outputs, locals;
};

// The names joined by the separator.
std::string joined_names(const std::vector<std::string>& names, const std::string& separator);

void DOC_put(const b_automaton& a, std::ostream& os, int method, const std::string& module);
void BLIF_put(const b_automaton& a, std::ostream& os, int method, const std::string& module);

#endif
