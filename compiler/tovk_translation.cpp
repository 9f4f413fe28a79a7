#include "compiler/tovk_translation.h"

#include <iostream>
#include <list>
#include <memory>
#include <string>
#include <utility>

#include "bdd/bdd_memo.h"

namespace {

// The automaton's inputs: the bool inputs, then the event inputs, each in
// the increasing order of their chart variables (their declaration order).
std::list<FSM_input> automaton_inputs(const tpen_BDD_fichier& chart, int* input_map)
{
  for (int v = 0; v < chart.nombre_variables(); v++) input_map[v] = -1;
  std::list<FSM_input> inputs;
  int k = 0;
  for (int v : chart.ens_conditions_externes()) {
    inputs.push_back(FSM_input(FSM_bool, chart.nom_variable(v)));
    input_map[v] = k++;
  }
  for (int v : chart.ens_evenements_externes()) {
    inputs.push_back(FSM_input(FSM_pure, chart.nom_variable(v)));
    input_map[v] = k++;
  }
  return inputs;
}

// One action per distinct output name, in output order; the action map
// sends each output to the action of its name.
std::list<std::string> automaton_actions(const tpen_BDD_fichier& chart, int* action_map)
{
  std::list<std::string> actions;
  std::vector<std::string> names;  // the same names, for the lookup by position
  for (int o = 0; o < chart.nbr_outputs(); o++) {
    const std::string name = chart.nom_output(o);
    int position = 0;
    while (position < static_cast<int>(names.size()) && names[position] != name) position++;
    if (position == static_cast<int>(names.size())) {
      names.push_back(name);
      actions.push_back(name);
    }
    action_map[o] = position;
  }
  return actions;
}

// A "bool" output is emitted whenever a step that carries an action on it is
// active after the tick and the action's condition holds; the qualifier
// plays no part.  Actions on "event" outputs are left to the evolutions.
void add_level_outputs(tpen_BDD_fichier& chart, FBA& automaton, const int* action_map,
                       std::ostream* log)
{
  for (int j = 0; j < chart.nbr_etapes(); j++) {
    for (int a = 0; a < chart.nbr_actions(j); a++) {
      const int o = chart.ident_output(j, a);
      if (chart.type_output(o) != "bool") continue;
      const bdd condition = bdd_translation_by_String(chart.man(), chart.bdd_cond_action(j, a),
                                                      automaton.get_manager(), log);
      automaton.add_post_evolution(j, action_map[o], condition);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Copies between the two managers

variable_copier::variable_copier(bddpp_manager* from, bddpp_manager* to, std::ostream* log_stream)
    : source(from), target(to), log(log_stream)
{
}

// The target's variable of the same name as the source's variable `id`,
// looked up by name on first demand.  A missing one answers the constant 0,
// with `found` cleared.
const bdd& variable_copier::target_variable(long id, bool& found)
{
  if (id >= static_cast<long>(targets.size())) targets.resize(id + 1);
  target_entry& entry = targets[id];
  if (!entry.known) {
    entry.name = source->Name_var_by_id(id);
    entry.variable = target->Bdd_var_by_name(entry.name);  // the constant 0 when missing
    entry.found = !target->Bdd_is_tautology(entry.variable, 0);
    entry.known = true;
  }
  found = entry.found;
  if (!found) report_missing(entry.name);
  return entry.variable;
}

void variable_copier::report_missing(const std::string& name)
{
  std::cerr << "variable " << name << "not found in new space" << std::endl;
  if (log) *log << "variable " << name << "not found in new space" << std::endl;
}

bdd variable_copier::copy(const bdd& f)
{
  if (f.manager_ref() == nullptr || f.node() == nullptr) return bdd();
  memo_list.clear();
  memo_table.reset();
  bdd result = copy_node(f);
  memo_list.clear();
  memo_table.reset();
  return result;
}

const bdd* variable_copier::memo_find(const bdd& f) const
{
  if (memo_table) return memo_table->find(f);
  for (const memo_entry& e : memo_list)
    if (e.node == f.node() && e.link == f.link_type()) return &e.result;
  return nullptr;
}

// The diagram is walked as a tree, then cofactor before else cofactor, each
// result built as (w AND then-copy) OR (NOT w AND else-copy) by
// Bdd_join_cofactors, one node at a time when the variables keep their
// order; a sub-diagram met again along another path (same node, same sign)
// takes its first copy, which building it again would only find in the
// unique table.
bdd variable_copier::copy_node(const bdd& f)
{
  if (source->Bdd_is_tautology(f, 0)) return target->Bdd_zero();
  if (source->Bdd_is_tautology(f, 1)) return target->Bdd_one();
  if (const bdd* done = memo_find(f)) return *done;

  bool found = false;
  const bdd w = target_variable(source->Bdd_if_id(f), found);

  const bdd then_copy = copy_node(source->Bdd_then(f));
  const bdd else_copy = copy_node(source->Bdd_else(f));
  const bdd result = target->Bdd_join_cofactors(w, then_copy, else_copy);
  if (!memo_table && memo_list.size() == memo_list_limit) {
    memo_table = std::make_unique<bdd_walk_memo<bdd>>(*source);
    for (const memo_entry& e : memo_list) memo_table->store(e.node, e.link, e.result);
    memo_list.clear();
  }
  if (memo_table)
    memo_table->store(f, result);
  else
    memo_list.push_back({f.node(), f.link_type(), result});
  return result;
}

bdd bdd_translation_by_String(bddpp_manager* source, bdd f, bddpp_manager* target,
                              std::ostream* log)
{
  variable_copier copier(source, target, log);
  return copier.copy(f);
}

FBA* normalise_FBA(tpen_BDD_fichier& chart, std::set<int> initial, int* input_map,
                   int* action_map, std::ostream* log)
{
  const std::list<FSM_input> inputs = automaton_inputs(chart, input_map);
  std::list<std::string> state_names;
  for (int j = 0; j < chart.nbr_etapes(); j++) state_names.push_back(chart.nom_etape(j));
  const std::list<std::string> actions = automaton_actions(chart, action_map);

  // Held until it is complete: an action condition that does not parse
  // ends the run inside add_level_outputs.
  auto automaton =
      std::make_unique<FBA>(chart.mon_nom_module(), initial, inputs, actions, state_names);
  add_level_outputs(chart, *automaton, action_map, log);
  return automaton.release();
}

std::vector<bdd> correspondance_FBA_actions(const FBA& automaton, tpen_BDD_fichier& chart,
                                            int* action_map, const bdd* output_conditions,
                                            std::ostream* log)
{
  variable_copier copier(chart.man(), automaton.get_manager(), log);
  return correspondance_FBA_actions(automaton, chart, action_map, output_conditions, copier);
}

std::vector<bdd> correspondance_FBA_actions(const FBA& automaton, tpen_BDD_fichier& chart,
                                            int* action_map, const bdd* output_conditions,
                                            variable_copier& copier)
{
  bddpp_manager* target = automaton.get_manager();
  std::vector<bdd> conditions(automaton.get_actions_number());
  for (int o = 0; o < chart.nbr_outputs(); o++) {
    const int a = action_map[o];
    if (a == -1) {
      std::cerr << "In correspondance_FBA_actions(): internal error " << std::endl;
      continue;
    }
    const bdd condition = copier.copy(output_conditions[o]);
    // Two outputs of one name (a declared output named like an exported
    // step under -simul): the action is emitted when either is.
    if (conditions[a].node() == nullptr)
      conditions[a] = condition;
    else
      conditions[a] = target->Bdd_or(conditions[a], condition);
  }
  return conditions;
}

FBA_transition normalise_transition_FBA(const FBA& automaton, const trans_instantanee& evolution,
                                        int* action_map, std::ostream* log)
{
  variable_copier copier(evolution.fichier->man(), automaton.get_manager(), log);
  return normalise_transition_FBA(automaton, evolution, action_map, copier);
}

FBA_transition normalise_transition_FBA(const FBA& automaton, const trans_instantanee& evolution,
                                        int* action_map, variable_copier& copier)
{
  return normalise_transition_FBA(automaton, trans_instantanee(evolution), action_map, copier);
}

FBA_transition normalise_transition_FBA(const FBA& automaton, trans_instantanee&& evolution,
                                        int* action_map, variable_copier& copier)
{
  tpen_BDD_fichier& chart = *evolution.fichier;
  const std::vector<bdd> conditions = correspondance_FBA_actions(
      automaton, chart, action_map, evolution.cond_actions.data(), copier);
  const bdd condition = copier.copy(evolution.condition);
  return FBA_transition(&automaton, std::move(evolution.situation_initiale),
                        std::move(evolution.situation_finale), conditions.data(), condition);
}

std::set<int> correspondance_FBA_input(int* input_map, std::set<int> variables)
{
  std::set<int> positions;
  for (int v : variables) {
    if (input_map[v] != -1)
      positions.insert(input_map[v]);
    else
      std::cerr << "In correspondance_FBA_input(): ident cond non associe a " << v << std::endl;
  }
  return positions;
}
