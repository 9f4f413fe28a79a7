// The explicit automaton of the default compilation.
//
// `FBA` is a synchronous Boolean automaton of the Mealy kind: one Boolean
// state variable per step of the chart, the chart's inputs as inputs and the
// chart's distinct output names as actions.  Its behaviour is held entirely
// in BDDs of a manager that the automaton owns:
//   - forcing_to_0[i] / forcing_to_1[i]: the conditions under which state
//     variable i is 0 / 1 at the next tick;
//   - emissions[a]: the condition under which action a is emitted;
//   - initial_state: the minterm of the initial situation.
// The forcing and emission conditions start at 0 and only grow.
//
// Variables of the automaton's manager, each created at the end of the order
// (so a variable's index is its position), for N steps and M inputs:
//   0 .. N-1     state variable i, named "X" + step name       (X3)
//   N .. 2N-1    its next-state variable, "X" + step name + "next" (X3next)
//   2N .. 2N+M-1 input k, named like the input
// A name the manager already holds is not created again (an input named X3
// is state variable X3), so the manager may hold fewer than 2N + M variables.
//
// Life of an automaton: the translation of a chart creates it and adds the
// emissions of the level outputs (add_post_evolution); the search adds the
// transitions of each situation it expands together (add_evolutions) and
// ends with end_evolutions; then it is only read: node count, clean-up of
// its manager, the log dump, the writers.
//
// The writers are free functions over the read-only view FBA_writing
// (automaton/FBA_writers.h), each defined in a source of its own; the const
// members named after them forward to them.  They read the automaton
// through the accessors of the "Reading the automaton" section:
//   names          my_name(), input(k).my_name(), state_name(i),
//                  next_state_name(i), get_action(a) / action_name(a)
//   variables      get_manager(), state_variable(i), next_state_variable(i),
//                  input_variable(k)
//   initial value  variable_initialy_true(i)
//   next state     forcing_to_0_of(i), forcing_to_1_of(i),
//                  next_state_function(i, level)
//   emissions      emission(a)
#ifndef TOVK_AUTOMATON_FBA_H
#define TOVK_AUTOMATON_FBA_H

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "bdd/bddpp.h"

// The kind of an input; printed by its word.
enum FSM_type_input : int32_t {
  FSM_undefined = 0,  // "undefined"
  FSM_pure = 1,       // "pure": an input declared "event"
  FSM_bool = 2,       // "bool": an input declared "bool"
  FSM_integer = 3,    // "integer": nothing creates one
};

// One input of an automaton: its kind and its name, which is also the name
// of its BDD variable.
class FSM_input {
 public:
  FSM_input() : type(FSM_undefined) {}
  FSM_input(FSM_type_input kind, const std::string& input_name) : type(kind), name(input_name) {}

  std::string my_name() const { return name; }
  FSM_type_input my_type() const { return type; }

  friend bool operator==(const FSM_input& a, const FSM_input& b) {
    return a.type == b.type && a.name == b.name;
  }
  friend bool operator!=(const FSM_input& a, const FSM_input& b) { return !(a == b); }

 private:
  FSM_type_input type;
  std::string name;
};

// "(" the kind's word "," the name ")", as (pure,go); a kind outside 0..3
// prints no word.
std::ostream& operator<<(std::ostream& os, const FSM_input& input);

class FBA;

// One explicit transition: from the source situation to the target
// situation (sets of step indices) under an input condition, emitting
// action a under action_conditions[a].  Every BDD belongs to the owner's
// manager.
class FBA_transition {
 public:
  // No owner, empty situations, no action table, an undefined condition.
  FBA_transition() : owner(nullptr) {}
  // Copies the owner's number of actions of entries from `conditions`, which
  // must hold at least that many.
  FBA_transition(const FBA* automaton, std::set<int> source_situation,
                 std::set<int> target_situation, const bdd* conditions, bdd input_condition);

  // Same owner (the same automaton object), same situations, same condition
  // and the same action conditions entry by entry.
  friend bool operator==(const FBA_transition& a, const FBA_transition& b);
  friend bool operator!=(const FBA_transition& a, const FBA_transition& b) { return !(a == b); }

  const FBA* owner;       // not owned
  std::set<int> source;
  std::set<int> target;
  std::vector<bdd> action_conditions;  // one per action of the owner
  bdd condition;
};

// One line: "[ initial: {0}, final:{1}, cond: a, cond actions : 0--> 0 ]";
// without owner, the situations only.
std::ostream& operator<<(std::ostream& os, const FBA_transition& t);

// A state number: state variable i is bit i of the number (bit 0 the least
// significant).  A number is read as a two's complement integer of unbounded
// width, so bit i of a negative number is 1 beyond its 64 bits and bit i of
// any other number 0: every number names one state (its low N bits), however
// many state variables the automaton has.
using FBA_state_number = int64_t;

// One transition between two numbered states: under an input condition it
// goes from the source state to the target state, emitting action a under
// action_conditions[a].  Every BDD belongs to the owner's manager.
class FBA_real_transition {
 public:
  // No owner, both states -1, no action condition, an undefined condition.
  FBA_real_transition() : owner(nullptr), source_state(-1), target_state(-1) {}
  // Copies the owner's number of actions of entries from `conditions`, which
  // must hold at least that many.
  FBA_real_transition(const FBA* automaton, FBA_state_number source, FBA_state_number target,
                      const bdd* conditions, bdd input_condition);

  // Same owner, same state numbers, same condition and the same action
  // conditions entry by entry.
  friend bool operator==(const FBA_real_transition& a, const FBA_real_transition& b);
  friend bool operator!=(const FBA_real_transition& a, const FBA_real_transition& b)
  {
    return !(a == b);
  }

  const FBA* owner;  // not owned
  FBA_state_number source_state;
  FBA_state_number target_state;
  std::vector<bdd> action_conditions;  // one per action of the owner
  bdd condition;
};

// One line: "[ initial: 5, final:6, cond: a, cond actions : 0--> 0 ]"; without
// owner, the state numbers only.
std::ostream& operator<<(std::ostream& os, const FBA_real_transition& t);

// A trace line of two sets of indices: n ": ", "{" e "} " for every element e
// of `first`, then "{" offset + e "} " for every element of `second`, in
// increasing order; no line end.
void fbamrsetput(std::ostream& os, long n, long offset, const std::set<int>& first,
                 const std::set<int>& second);
// n ": ", then for every set, in order, "{", each element followed by " ",
// "} "; no line end.
void fbamrsetsetput(std::ostream& os, long n, const std::set<std::set<int>>& sets);

class FBA {
 public:
  // Creates the manager and its variables (see the file comment), every
  // forcing and emission condition at 0 and the initial state: the minterm
  // of `initial` over the state variables (members of `initial` that are
  // not step indices are ignored; undefined when there is no step).
  FBA(const std::string& automaton_name, const std::set<int>& initial,
      const std::list<FSM_input>& input_list, const std::list<std::string>& action_list,
      const std::list<std::string>& state_names);
  // Releases every handle, then the manager.
  ~FBA() = default;
  FBA(const FBA&) = delete;
  FBA& operator=(const FBA&) = delete;

  // ----- Building (FBA_model.cpp)

  // Adds the transition: with g its condition taken in its one source
  // situation, g joins forcing_to_1 of every target step, forcing_to_0 of
  // every other step, and, with the transition's action condition, the
  // emission of every action.
  void add_evolution(FBA_transition t);
  // The same for every transition of `transitions`, with the same result,
  // at a cost linear in the steps a situation touches: the conditions of
  // one source situation are first ORed per target step and per action,
  // the situation's minterm is built once, from the bottom variable up, and
  // each step that some target holds gets one term in each of its forcing
  // conditions.  A step that no transition of the situation enters gets its
  // forcing_to_0 term once for every such situation, at end_evolutions:
  // until then forcing_to_0 may lack them.
  void add_evolutions(const std::vector<FBA_transition>& transitions);
  // Adds the forcing_to_0 terms that add_evolutions left to the end.
  void end_evolutions();
  // A level output: emissions[action] gains `condition` AND the next-state
  // variable of `step`.  A step outside 0..N-1 changes nothing; the caller
  // passes a valid action.
  void add_post_evolution(int step, int action, bdd condition);

  // ----- Other ways of recording an evolution (FBA_numbered.cpp)

  // With g the transition's condition in its source state (the minterm of
  // the source number over the state variables; 0 for a negative number),
  // g joins forcing_to_1 of every state variable whose bit is 1 in the
  // target number, forcing_to_0 of the others, and, with the transition's
  // action condition, the emission of every action.
  void add_evolution(FBA_real_transition t);
  // A Moore action: emissions[action] gains `condition` AND the minterm of
  // `state` over the next-state variables.  An action outside 0..A-1
  // changes nothing.
  void add_Moore_action(FBA_state_number state, int action, bdd condition);
  // With g the conjunction of the true inputs, the negations of the false
  // inputs and the minterm of the source situation (a set of step indices),
  // g joins forcing_to_1 of every step of the target, forcing_to_0 of the
  // others, and the emission of every action of `emitted`.  Indices outside
  // the automaton's inputs or actions are left out.
  void add_evolution(const std::set<int>& source, const std::set<int>& target,
                     std::set<int> emitted, std::set<int> true_inputs,
                     std::set<int> false_inputs);

  // ----- Reading the automaton (FBA_model.cpp)

  bddpp_manager* get_manager() const { return manager.get(); }
  std::string my_name() const { return name; }

  int get_inputs_number() const { return nb_inputs; }
  int get_state_variables_number() const { return nb_state_variables; }
  int get_actions_number() const { return nb_actions; }

  // The automaton's tables by index; the caller passes a valid index.
  const FSM_input& input(int k) const { return inputs[k]; }
  // Step name of state variable i (the decimal text of the step's number).
  const std::string& step_name(int i) const { return state_variables[i]; }
  std::string state_name(int i) const { return "X" + state_variables[i]; }
  std::string next_state_name(int i) const { return "X" + state_variables[i] + "next"; }
  const std::string& action_name(int a) const { return actions[a]; }

  // The positive variables of state i, of its next value and of input k.
  const bdd& state_variable(int i) const { return state_vars[i]; }
  const bdd& next_state_variable(int i) const { return next_state_vars[i]; }
  const bdd& input_variable(int k) const { return input_vars[k]; }

  const bdd& get_initial_state() const { return initial_state; }
  const bdd& forcing_to_0_of(int i) const { return forcing_to_0[i]; }
  const bdd& forcing_to_1_of(int i) const { return forcing_to_1[i]; }
  const bdd& emission(int a) const { return emissions[a]; }

  // 1 when state variable i starts at 1 (its step is initial), else 0; both
  // 0 for an index outside 0..N-1.
  int variable_initialy_true(int i) const;
  int variable_initialy_false(int i) const;

  // The next-state function of state variable i that the writers print:
  // Bdd_simplify3(forcing_to_1[i], forcing_to_0[i], level)
  // (FBA_next_state.cpp).
  bdd next_state_function(int i, int level) const;

  // The cover at a level of a function that is not a constant, as the
  // engine's Bdd_sop_cubes gives it: the literals of the products one after
  // the other (position, positive), and where each product ends.  Kept for
  // the automaton's life (FBA_next_state.cpp).
  struct kept_cover {
    bdd function;  // holds the nodes of the key
    std::vector<std::pair<long, bool>> literals;
    std::vector<std::size_t> product_ends;
  };
  const kept_cover& cover_kept(const bdd& f, int level) const;

  // ----- Manager maintenance for the driver (FBA_model.cpp)

  int get_bdd_nodes_number() const;  // Bdd_total_size of the manager
  void bdd_garbage_collector();      // Bdd_gc
  void bdd_var_reorder();            // Bdd_var_reorder

  // ----- Text queries and term enumeration (FBA_dump.cpp)

  // The dump form of f: its sum of products with "+ ", "." and "!", cover
  // method 1.
  std::string my_bddtoa(bdd f) const;
  // Names by index; "?" and a line on the error stream out of range.
  std::string get_input(int k) const;
  std::string get_action(int a) const;
  std::string get_variable(int i) const;

  // The number of variables of the manager.
  int get_bdd_termes_number() const;
  // The variable of that name, or the constant 0.
  bdd termetobdd(const std::string& term_name) const;
  // A new array (delete[]) of the names of the manager's variables by
  // position; null when there is none.
  std::string* my_table_bdd_nom_termes() const;
  // Appends to `table` every distinct non-constant sub-function of f not yet
  // in it, children (then, else) before their parent.
  void enumeration_bdd(std::list<bdd>& table, bdd f) const;
  // The largest k whose entry is f (Bdd_equiv); -1 for a constant or none.
  int internal_enum_numero_associee_bdd(bdd f, bdd* table, int count) const;
  // "0", "1", the variable's name for a positive variable, else "wire" +
  // the largest k whose entry is f, or "wire?".
  std::string internal_enum_nom_associee_bdd(bdd f, bdd* table, int count) const;

  // ----- Writers of the targets: forwarders to automaton/FBA_writers.h

  void SC_put(std::ostream& os, int level) const;
  void QUD_put(std::ostream& os, int level) const;
  void ESTEREL_put(std::ostream& os, int level) const;
  void LUSTRE_put(std::ostream& os, int level) const;
  void BLIF_put(std::ostream& os, int level) const;
  void PN_put(std::ostream& os, int level) const;
  void FBA_put(std::ostream& os, int level) const;
  void DOC_put(std::ostream& os, int level) const;
  void c_put(std::ostream& c_file, std::ostream& h_file, int level) const;
  void ino_put_grafcet(std::ostream& os, int level, std::list<std::string>& events) const;
  void VHDL_put(std::ostream& os, int altera, int level) const;

  // Writers that no option selects, each a forwarder to its function over
  // FBA_writing (FBA_chart_vhdl.cpp, FBA_latex.cpp, FBA_csharp.cpp,
  // FBA_scenario.cpp).
  void VHDL_grafcet_put(std::ostream& os, int altera, int level) const;
  void LATEX_put(std::ostream& os, int level) const;
  void CSHARP_put(std::ostream& os, int level) const;
  // The scenario file for `states` numbered states and the caller's tables
  // (one entry per state number); the other pointers are not read.  Returns
  // the error text, and writes nothing, when the file cannot be written;
  // the empty text once it is written.
  std::string SCENARIO_put(std::ostream& os, FBA_state_number states, const std::set<int>*,
                           const std::set<int>*, const std::set<std::set<int>>* awaited,
                           const std::set<int>* trigger_first, const std::set<int>* trigger_second,
                           const int*, int level) const;

  // The log dump (FBA_dump.cpp).
  friend std::ostream& operator<<(std::ostream& os, const FBA& automaton);

 private:
  // The manager is declared first so that it is destroyed last, after every
  // handle below has given back its count.
  std::unique_ptr<bddpp_manager> manager;
  std::string name;

  int32_t nb_inputs;
  std::vector<FSM_input> inputs;
  int32_t nb_state_variables;
  std::vector<std::string> state_variables;  // step names, in step order
  bdd initial_state;
  std::vector<bdd> forcing_to_0;
  std::vector<bdd> forcing_to_1;
  int32_t nb_actions;
  std::vector<std::string> actions;
  std::vector<bdd> emissions;

  // The next-state functions computed so far, each with the forcing
  // conditions it came from.
  struct kept_next_state {
    bdd to_1, to_0, function;
  };
  mutable std::vector<kept_next_state> next_states_kept;
  typedef std::tuple<const bdd_node*, int, int> kept_cover_key;  // node, link, level
  mutable std::map<kept_cover_key, kept_cover> covers_kept;

  // Left by add_evolutions to end_evolutions: the situations and input
  // conditions of the transitions added (`evolution_domain`), and per step
  // the situations of those that some target held (`entered_from`).
  bdd evolution_domain;
  std::vector<bdd> entered_from;
  std::set<std::set<int>> pending_sources;
  // add_evolutions for the transitions of one source situation.
  void add_situation_evolutions(const std::vector<const FBA_transition*>& transitions);

  // The variables as created (by name): state, next state, input.
  std::vector<bdd> state_vars;
  std::vector<bdd> next_state_vars;
  std::vector<bdd> input_vars;
};

#endif
