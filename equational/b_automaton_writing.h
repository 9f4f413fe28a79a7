// What the writers of the equational automaton share: a read-only view of
// its names, initial values and forest, gathered once per writer call.
//
//   b_automaton_writing w(automaton);
//   w.states, w.next_states          "X" step and "X" step "next", in order
//   w.inputs, w.outputs, w.locals    names in declaration order
//   w.undeclared                     variables of the manager in none of
//                                    these lists (a receptivity's name that
//                                    the chart does not declare), in index
//                                    order: the equations may read them
//   w.initial_value(i)               the initial value of state variable i
//   w.wood, w.manager                the forest and its BDD manager
//   w.has_equations()                at least one equation
//   w.each_equation(f)               f(name, right side) for every equation,
//                                    in earliest-date order
//   w.sop(f, level)                  f as a sum of products with " or ",
//                                    " and ", "not " ("0" and "1" for the
//                                    constants)
//   w.defined(name)                  an equation defines the variable
//
// The writers themselves (one file each) are free functions, each given
// the automaton, the stream, the optimisation level (the cover method of
// the sums of products; the netlists do not use it) and the module name:
//   DOC_put        plain-text documentation (.doc)
//   LUSTRE_put     Lustre node (.lus)
//   QUD_put        equations for the QUD analyser (.qd)
//   BLIF_put       BLIF netlist (.blif); BLIF_restrict_put writes only the
//                  inputs, latches and equations of the variables that a
//                  mask selects
//   PN_put         Pelnor module (.pn)
//   ESTEREL_put    Esterel module (.strl), which runs a module my_pre
//                  supplied beside it
//   C_put          C reaction and reset functions (.c and .h), given the
//                  source and the header streams
//   INO_put_grafcet  Arduino sketch (.ino), also given the pulse outputs
//   VHDL_put       VHDL entity (.vhd), given the Altera flag in place of the
//                  level: plain ("bit") or Altera ("std_logic")
// The code writers do not read the level.  Before a code target is
// written, its check (C_names_refusal, ...) gives the refusal text of the
// first identifier that its language cannot take, or the empty text.
//   LATEX_put      LaTeX article in French
//   SYSTEMC_put    SystemC module, given a body stream and a header stream
//   CSHARP_put     C# class
// The code writers (SystemC, C#) first check the identifiers they would
// make (utils/code_identifiers.h): when one cannot be written they write
// nothing and answer the error text; the empty text once written.
#ifndef TOVK_EQUATIONAL_B_AUTOMATON_WRITING_H
#define TOVK_EQUATIONAL_B_AUTOMATON_WRITING_H

#include <functional>
#include <list>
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
  // Whether an equation defines the named variable.
  bool defined(const std::string& name) const;

  template <class F>
  void each_equation(F f) const {
    for (long i : wood.earliest_sort()) {
      const Bddexpression* e = wood.exp_by_index(i);
      if (e && e->getVar().node() && e->getExp().node())
        f(manager.Name_var_by_bdd(e->getVar()), e->getExp());
    }
  }
  std::string sop(const bdd& f, int method) const;

  const b_automaton& automaton;
  const Bddexpressionwood& wood;
  bddpp_manager& manager;
  // The automaton's names (held by the automaton).
  const std::vector<std::string>& states;
  const std::vector<std::string>& next_states;
  const std::vector<std::string>& inputs;
  const std::vector<std::string>& outputs;
  const std::vector<std::string>& locals;
  const std::vector<std::string> undeclared;
};

// The end of a reaction in C and in the sketch: "  /* internal
// definitions */" and the equations' text when there are equations, then
// "  /* internal transitions */" and the copy of each next value into its
// register (P being the module name and "_") when there are registers.
// The equations' text is what write_definitions writes.
void put_reaction_end(std::ostream& os, const b_automaton_writing& w, const std::string& P,
                      const std::function<void(std::ostream&)>& write_definitions);

// The names joined by the separator.
std::string joined_names(const std::vector<std::string>& names, const std::string& separator);

void DOC_put(const b_automaton& a, std::ostream& os, int method, const std::string& module);
void LUSTRE_put(const b_automaton& a, std::ostream& os, int method, const std::string& module);
void QUD_put(const b_automaton& a, std::ostream& os, int method, const std::string& module);
void BLIF_put(const b_automaton& a, std::ostream& os, int method, const std::string& module);
// mask: by variable index, 1 selects the variable.
void BLIF_restrict_put(const b_automaton& a, std::ostream& os, int method,
                       const std::string& module, const int* mask);
void PN_put(const b_automaton& a, std::ostream& os, int method, const std::string& module);
void ESTEREL_put(const b_automaton& a, std::ostream& os, int method, const std::string& module);
void C_put(const b_automaton& a, std::ostream& os, std::ostream& header, int method,
           const std::string& module);
void INO_put_grafcet(const b_automaton& a, std::ostream& os, int method, const std::string& module,
                     const std::list<std::string>& pulse_outputs);
void VHDL_put(const b_automaton& a, std::ostream& os, int altera, const std::string& module);

std::string C_names_refusal(const b_automaton& a, const std::string& module);
std::string INO_names_refusal(const b_automaton& a, const std::string& module,
                              const std::list<std::string>& pulse_outputs);
std::string VHDL_names_refusal(const b_automaton& a, const std::string& module);
void LATEX_put(const b_automaton& a, std::ostream& os, int method, const std::string& module);
std::string SYSTEMC_put(const b_automaton& a, std::ostream& body, std::ostream& header,
                        int method, const std::string& module);
std::string CSHARP_put(const b_automaton& a, std::ostream& os, int method,
                       const std::string& module);

// The refusals of the SystemC module and of the C# class of the automaton
// named `module` (b_automaton_library_names.cpp).
std::string systemc_names_refusal(const b_automaton& a, const std::string& module);
std::string csharp_names_refusal(const b_automaton& a, const std::string& module);

#endif
