// From the encoded chart to the explicit automaton.
//
// The automaton's BDDs live in a manager of their own; conditions pass from
// the chart's manager into it by variable name: a chart input becomes the
// automaton input of the same name, the chart's step activity X<N> the
// automaton's state variable X<N>.  A chart variable with no namesake in the
// automaton (RE<N>, FE<N>, RTL<N>, <input>_pre_) is reported and read as 0.
//
// Two tables relate the chart's numbering to the automaton's; the caller
// allocates them, normalise_FBA fills them:
//   input map   one entry per variable of the chart's manager: the position
//               of the automaton input of that variable, or -1;
//   action map  one entry per output of the chart: the index of the action
//               that carries the output's name (outputs of one name share
//               one action).
#ifndef TOVK_COMPILER_TOVK_TRANSLATION_H
#define TOVK_COMPILER_TOVK_TRANSLATION_H

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "automaton/FBA.h"
#include "bdd/bdd_memo.h"
#include "compiler/tovk_compil.h"

// Copies from the source manager into the target one, each variable
// replaced by the target's variable of the same name.  The names are looked
// up once per variable and kept: a copier serves any number of copies
// between its two managers, whose variables must not change meanwhile.
// See bdd_translation_by_String for what a copy gives.
class variable_copier {
 public:
  variable_copier(bddpp_manager* source, bddpp_manager* target, std::ostream* log = nullptr);
  bdd copy(const bdd& f);

 private:
  struct target_entry {
    bool known = false;
    bool found = false;
    std::string name;
    bdd variable;
  };
  bdd copy_node(const bdd& f);
  const bdd* memo_find(const bdd& f) const;
  const bdd& target_variable(long id, bool& found);
  void report_missing(const std::string& name);

  bddpp_manager* source;
  bddpp_manager* target;
  std::ostream* log;
  std::vector<target_entry> targets;  // by source variable id
  // The copies made during one copy, by source node and sign: a list while
  // it is short, whose room serves the next copies, then a hash table.
  struct memo_entry {
    const bdd_node* node;
    int link;
    bdd result;
  };
  std::vector<memo_entry> memo_list;
  std::unique_ptr<bdd_walk_memo<bdd>> memo_table;
  static constexpr std::size_t memo_list_limit = 32;
};

// A new automaton for the chart: bool inputs then event inputs (each in
// declaration order), one state variable per step, one action per distinct
// output name; the emission of each "bool" output by the actions of the
// steps (condition AND the step's next-state variable).  A missing variable
// in an action condition is reported on the error stream and, when `log` is
// given, in the log as well.
FBA* normalise_FBA(tpen_BDD_fichier& chart, std::set<int> initial, int* input_map,
                   int* action_map, std::ostream* log = nullptr);

// One instantaneous evolution as a transition of the automaton.
FBA_transition normalise_transition_FBA(const FBA& automaton, const trans_instantanee& evolution,
                                        int* action_map, std::ostream* log = nullptr);
// The same with a copier from the chart's manager into the automaton's; the
// second form takes the evolution's situations over.
FBA_transition normalise_transition_FBA(const FBA& automaton, const trans_instantanee& evolution,
                                        int* action_map, variable_copier& copier);
FBA_transition normalise_transition_FBA(const FBA& automaton, trans_instantanee&& evolution,
                                        int* action_map, variable_copier& copier);

// The action conditions of an evolution, one per action of the automaton,
// copied from the output conditions (one per chart output).  Outputs that
// share a name share an action, which is emitted when any of them is.
std::vector<bdd> correspondance_FBA_actions(const FBA& automaton, tpen_BDD_fichier& chart,
                                            int* action_map, const bdd* output_conditions,
                                            std::ostream* log = nullptr);
std::vector<bdd> correspondance_FBA_actions(const FBA& automaton, tpen_BDD_fichier& chart,
                                            int* action_map, const bdd* output_conditions,
                                            variable_copier& copier);

// f of the source manager rebuilt in the target manager, each variable
// replaced by the target's variable of the same name; a variable that the
// target lacks is read as 0 after the line "variable <name>not found in new
// space" on the error stream (and in `log` when given), once per node of it
// met.  An undefined handle gives an undefined handle.
bdd bdd_translation_by_String(bddpp_manager* source, bdd f, bddpp_manager* target,
                              std::ostream* log = nullptr);

// The automaton input positions of a set of chart variables; a variable
// that is no input is reported on the error stream.
std::set<int> correspondance_FBA_input(int* input_map, std::set<int> variables);

#endif
