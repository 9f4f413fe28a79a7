// The equational automaton: the chart compiled as a system of Boolean
// equations over one BDD manager.
//
//   b_autom_dec   the declaration of the automaton's variables, in five
//                 groups (state, next state, inputs, outputs, locals); it
//                 creates the manager and the forest and makes the variables
//                 in that order, so that with n registers, ni inputs and no
//                 outputs: state i -> index i, next state i -> n + i,
//                 input j -> 2n + j, output k -> 2n + ni + k, local l ->
//                 2n + ni + no + l
//   b_automaton   the automaton: the names and the forest taken over from a
//                 declaration, the registers' initial values, an assertion
//                 and an invariant; its equations live in the forest
//
// Sources:
//   b_autom_dec.cpp                   the declaration
//   b_automaton.cpp                   the automaton's model and lookups
//   b_automaton_sortable.cpp          date reset, loop breaking, sort
//   b_automaton_dump.cpp              the dump of the log
//   b_automaton_evaluation.cpp        initial state, reactions, their cases
//   b_automaton_sensitivity.cpp       the input cases that decide equations
//   b_automaton_transformations.cpp   negated outputs, forgotten inputs,
//                                     renames, useless variables
//   genere_systeme_equationnel.cpp    the compilation of a chart
//   b_automaton_composition.cpp       synchronous composition, copies
//                                     between managers, the wire record
//   b_automaton_observer.cpp          equivalence observer and merge
#ifndef TOVK_EQUATIONAL_B_AUTOMATON_H
#define TOVK_EQUATIONAL_B_AUTOMATON_H

#include <iosfwd>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "bdd/bddpp.h"
#include "equations/Bddexpression.h"

class tpen_BDD_fichier;

class b_autom_dec {
 public:
  // A state group and a next-state group of different sizes make no
  // variable: failure() then holds the message and status 1.
  b_autom_dec(std::list<std::string>& state, std::list<std::string>& next,
              std::list<std::string>& inputs, std::list<std::string>& outputs,
              std::list<std::string>& locals);
  b_autom_dec(std::list<std::string>& state, std::list<std::string>& next,
              std::set<std::string>& inputs, std::set<std::string>& outputs,
              std::set<std::string>& locals);
  // The forest (with its manager) goes with a declaration that built no
  // automaton; an automaton takes it over otherwise.
  ~b_autom_dec() { delete wood; }
  b_autom_dec(const b_autom_dec&) = delete;
  b_autom_dec& operator=(const b_autom_dec&) = delete;

  bddpp_manager* manager_associe() const { return wood ? wood->my_bdd_manager() : nullptr; }
  Bddexpressionwood* wood_associee() const { return wood; }
  bdd bdd_ident_associe(const std::string& name) const;
  int ident_associe(const std::string& name) const;
  int ident_associe(bdd f) const;
  std::string nom_ident_associe(bdd f) const;
  // One more local after every variable of the manager; nothing when the
  // name is known.
  void add_ident(const std::string& name);

  const forest_failure& failure() const { return failure_; }

 private:
  friend class b_automaton;
  void declare(const char* form);

  std::vector<std::string> state_vars, next_state_vars, inputs, outputs, locals;
  Bddexpressionwood* wood = nullptr;
  forest_failure failure_;
};

// A wire of a composition: output `source_output` of the instance
// `source_automaton` feeds input `target_input` of the instance
// `target_automaton` (instances by their position in the composition,
// inputs and outputs by their position in the instance).  All four at -1:
// not connected.
class b_automaton_connector {
 public:
  b_automaton_connector() = default;
  b_automaton_connector(int source_automaton, int source_output, int target_automaton,
                        int target_input)
      : source_automaton(source_automaton),
        source_output(source_output),
        target_automaton(target_automaton),
        target_input(target_input) {}

  int source_automaton = -1;
  int source_output = -1;
  int target_automaton = -1;
  int target_input = -1;
};

// "<source_automaton>:<source_output> --> <target_automaton>:<target_input>"
// and the end of the line.
std::ostream& operator<<(std::ostream& os, const b_automaton_connector& c);

class b_automaton {
 public:
  // Takes over the declaration's names and forest (the declaration must not
  // build a second automaton); init holds at least one value per register.
  b_automaton(b_autom_dec* dec, int* init, bdd assertion, bdd invariant);
  // The synchronous composition of the n instances `automata`, named by
  // `instance_names`, wired by the nc `connectors`, over a new forest and
  // manager: the registers and equations of every instance, renamed
  // "<instance>_<name>"; the inputs and outputs that no wire touches,
  // shared by name (the equations of same-named outputs ORed); a local and
  // an equation "fed input = feeding output" per wire.  The arguments are
  // only read.  A connector naming no instance, input or output is ignored.
  b_automaton(int n, b_automaton** automata, std::string* instance_names, int nc,
              b_automaton_connector* connectors);
  ~b_automaton();
  b_automaton(const b_automaton&) = delete;
  b_automaton& operator=(const b_automaton&) = delete;

  int nb_state_vars() const { return static_cast<int>(state_vars.size()); }
  int nb_inputs() const { return static_cast<int>(inputs.size()); }
  int nb_outputs() const { return static_cast<int>(outputs.size()); }
  int nb_locals() const { return static_cast<int>(locals.size()); }
  // init_values[i]; 2 after a warning out of range.
  int valeur_initiale_state_var(int i) const;
  int nb_equ_def() const { return wood ? static_cast<int>(wood->exp_number()) : 0; }
  // The i-th equation in ascending variable index.
  Bddexpression* equ_def(int i) const { return wood->exp(i); }

  bddpp_manager* manager_associe() const { return wood->my_bdd_manager(); }
  Bddexpressionwood* wood_associee() const { return wood; }
  void set_common_bdd_manager(int flag);
  int ident_associe(const std::string& name) const;
  int ident_associe(bdd f) const;
  bdd bdd_ident_associe(const std::string& name) const;
  // The right member of the named variable's equation; the empty handle
  // when the name is unknown or has no equation.
  bdd bdd_exp_ident_associe(const std::string& name) const;
  std::string nom_associe(long index) const;
  std::string nom_ident_associe(bdd f) const;

  // Names by position ("?" and a message out of range) and positions by
  // name (-1 when absent).
  std::string nom_state_var(int i) const;
  std::string nom_next_state_var(int i) const;
  std::string nom_input(int i) const;
  std::string nom_output(int i) const;
  std::string nom_local(int i) const;
  int num_input(const std::string& name) const;
  int num_output(const std::string& name) const;
  int num_local(const std::string& name) const;
  std::list<std::string> state_vars_list() const;
  std::list<std::string> next_state_vars_list() const;
  std::list<std::string> inputs_list() const;
  std::list<std::string> outputs_list() const;
  std::list<std::string> locals_list() const;
  // The same names, without a copy.
  const std::vector<std::string>& state_names() const { return state_vars; }
  const std::vector<std::string>& next_state_names() const { return next_state_vars; }
  const std::vector<std::string>& input_names() const { return inputs; }
  const std::vector<std::string>& output_names() const { return outputs; }
  const std::vector<std::string>& local_names() const { return locals; }

  // f, a function of this automaton's manager, in the manager `target`,
  // its variable of index v replaced by the target's variable of index
  // map[v] (-1: the constant true).  An unset f, or one of another manager,
  // gives an unset handle; so does a map entry out of the target's range,
  // after the engine's message.  Each node of f is copied once.
  bdd bdd_isomorphe(bddpp_manager* target, bdd f, int* map) const;

  void keep_outputs_registers_equations();
  // The next-state variables, outputs, locals and later variables that
  // have no equation, ascending.
  std::list<std::string> identify_undef_variables() const;

  // Breaks the causality loops by Shannon expansion on the inputs; 1 when
  // none is left, 0 otherwise.  The variables that the breaking makes are
  // declared as locals.  Console lines under `show`, log lines under
  // `explain`.
  int make_sortable(int show, int explain, std::ostream& log);
  // Fresh dates and the equations caught in or by a loop.
  std::list<long> sort();

  // Sums of products of the dump: " not " (bddtoString) or "not " (putbdd)
  // before a negated literal.
  std::string bddtoString(bdd f, int method) const;
  void putbdd(bdd f, std::ostream& os, int method) const;

  // ----- Running the automaton (b_automaton_evaluation.cpp).  Value
  // arrays hold one entry per variable index: 0 false, 1 true, 2
  // undetermined.  The symbolic forms work on a copy of the forest.

  // The registers' initial values, 2 for every other variable.
  void etat_init(std::vector<int>& values) const;
  // The initial state as a cube over the registers.
  bdd bdd_etat_init() const;
  // One reaction from `current` (state in the register slots, inputs in
  // theirs) into `next`, the equations in early-date order (the dates must
  // be computed, as make_sortable leaves them): 1 and the new state in the
  // register slots when every equation is decided, else 0 and the
  // registers as they were.  Under `show` the error texts go to `shown`,
  // or to the error stream without one.
  int evaluation_etat_suivant(const std::vector<int>& current, int show, std::vector<int>& next,
                              std::string* shown = nullptr) const;
  // The reaction under `condition` (typically a cube over registers and
  // inputs): the next state as a cube over the registers, and the outputs'
  // values as a cube into *outputs when it is given.
  bdd evaluation_etat_suivant(const bdd& condition, bdd* outputs);
  // The reaction under `condition` split into cases, breadth first: per
  // case its condition (disjoint, together the constant true), its next
  // state and its outputs.  The number of cases.
  int evaluation_etats_suivants(const bdd& condition, std::vector<bdd>& conditions,
                                std::vector<bdd>& states, std::vector<bdd>& outputs);

  // ----- Input sensitivity (b_automaton_sensitivity.cpp): the cases of
  // the other variables in which, from `state`, every equation (or every
  // equation upstream of variable v) is decided, in completion order.  A
  // trace of the search goes to the error stream.
  std::list<bdd> old_sensibilite_entrees(const bdd& state);
  std::list<bdd> sensibilite_entrees(const bdd& state, long v);

  // ----- Transformations (b_automaton_transformations.cpp)

  // Negates output k's equation.
  void reverse_output(int k);
  // Abstracts every input from every equation, existentially or
  // universally; the next-state and output equations stay, constant or not.
  void forget_exist_inputs();
  void forget_forall_inputs();
  void export_awaited_inputs();
  // Renames an output or an input in the name array only.
  void change_nom_output(int k, const std::string& name);
  void change_nom_input(int j, const std::string& name);
  // Marks, by variable index, what the outputs use (a used register's
  // next state included), reports the rest and forgets their equations
  // when nobody reads them; the marks (empty without variable).
  std::vector<int> useless_clean();

  const bdd& get_assertion() const { return assertion; }
  const bdd& get_invariant() const { return invariant; }
  int get_nb_level() const { return nb_level; }

  friend std::ostream& operator<<(std::ostream& os, b_automaton& a);

 private:
  void reset_dates();

  std::vector<std::string> state_vars, next_state_vars, inputs, outputs, locals;
  int nb_level = 0;
  Bddexpressionwood* wood = nullptr;
  std::vector<int> init_values;
  bdd assertion, invariant;
};

std::ostream& operator<<(std::ostream& os, b_automaton& a);

// Marks (marks[u] = 1) every variable that the equation of v uses, and
// recursively what their equations use; 1 when it marked something.
int internal_use_detection(Bddexpressionwood* wood, std::vector<int>& marks, long v);

// The chart as an equational automaton (owned by the caller): per step its
// register, next state and six locals (X<N>_Reset, X<N>_Set, RE<N>, FE<N>,
// ZX<N>, RTL<N>), the outputs' equations from the actions, the steps' set
// and reset conditions from the transitions.  The trace goes to `log` under
// explain_mode, progress lines to the console under show_mode.  The chart
// must have passed equational_refusal.  An action condition is read in the
// automaton's variables: it may name an input, an output, X<N>, X<N>next or
// a local (one that does not parse is still refused, with run_error::input,
// nothing being kept).
b_automaton* genere_systeme_equationnel(tpen_BDD_fichier& chart, std::ostream& log);

// What makes a chart impossible to compile into equations: an input or
// output named like another one or like a variable the compilation makes,
// an action on an undeclared output, a receptivity or action condition
// whose text names a previous value ("<input>_pre_", whatever the
// expression simplifies to), which the equational automaton does not have,
// an action condition that does not parse over the automaton's variables
// (the parser's lines come first on the error stream).  The empty text when
// the chart can be compiled.
std::string equational_refusal(tpen_BDD_fichier& chart);

// The observer of the outputs that two automata share by name (the pairs
// "equiv_observer_autom1_<x>", "equiv_observer_autom2_<x>" as inputs, the
// output "equiv", true when every pair agrees), and the connectors that
// wire the two automata (instances 0 and 1) into it (instance 2): *count
// is their number, *connectors an array of one record per name of both
// lists (the records past *count are not connected).  The caller owns the
// observer and the array.
b_automaton* equiv_observer(std::list<std::string>& first, std::list<std::string>& second,
                            int* count, b_automaton_connector** connectors);
// The composition of a1 ("autom1"), a2 ("autom2") and their observer
// ("observer"), fed the same inputs: its output "equiv" says whether the
// outputs the two share by name agree.  Null when either is null.
b_automaton* observateur_equivalence(b_automaton* a1, b_automaton* a2);
// The composition of a1 ("inst0") and a2 ("inst1") in which every input of
// one is fed by the output of the same name of the other.  Null when either
// is null.
b_automaton* merge(b_automaton* a1, b_automaton* a2);

#endif
