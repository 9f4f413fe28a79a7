// The explicit automaton: inputs, transitions, construction, the addition of
// evolutions and level outputs, initial values and manager maintenance.
#include "automaton/FBA.h"

#include <iostream>

// ---------------------------------------------------------------------------
// Inputs

std::ostream& operator<<(std::ostream& os, const FSM_input& input)
{
  static const char* const words[] = {"undefined", "pure", "bool", "integer"};
  const int32_t kind = input.my_type();
  os << "(";
  if (kind >= FSM_undefined && kind <= FSM_integer) os << words[kind];
  os << "," << input.my_name() << ")";
  return os;
}

// ---------------------------------------------------------------------------
// Transitions

FBA_transition::FBA_transition(const FBA* automaton, std::set<int> source_situation,
                               std::set<int> target_situation, const bdd* conditions,
                               bdd input_condition)
    : owner(automaton),
      source(std::move(source_situation)),
      target(std::move(target_situation)),
      action_conditions(conditions, conditions + automaton->get_actions_number()),
      condition(std::move(input_condition))
{
}

bool operator==(const FBA_transition& a, const FBA_transition& b)
{
  return a.owner == b.owner && a.source == b.source && a.target == b.target &&
         a.condition == b.condition && a.action_conditions == b.action_conditions;
}

// ---------------------------------------------------------------------------
// Construction

FBA::FBA(const std::string& automaton_name, const std::set<int>& initial,
         const std::list<FSM_input>& input_list, const std::list<std::string>& action_list,
         const std::list<std::string>& state_names)
    : manager(new bddpp_manager()),
      name(automaton_name),
      nb_inputs(static_cast<int32_t>(input_list.size())),
      inputs(input_list.begin(), input_list.end()),
      nb_state_variables(static_cast<int32_t>(state_names.size())),
      state_variables(state_names.begin(), state_names.end()),
      nb_actions(static_cast<int32_t>(action_list.size())),
      actions(action_list.begin(), action_list.end())
{
  // The variables, each at the end of the order: states, next states,
  // inputs.  An existing name answers its variable.
  for (int i = 0; i < nb_state_variables; i++)
    state_vars.push_back(manager->New_var_last(state_name(i)));
  for (int i = 0; i < nb_state_variables; i++)
    next_state_vars.push_back(manager->New_var_last(next_state_name(i)));
  for (int k = 0; k < nb_inputs; k++)
    input_vars.push_back(manager->New_var_last(inputs[k].my_name()));

  forcing_to_0.assign(nb_state_variables, manager->Bdd_zero());
  forcing_to_1.assign(nb_state_variables, manager->Bdd_zero());
  emissions.assign(nb_actions, manager->Bdd_zero());

  // The initial situation as one minterm over the state variables; it stays
  // undefined when there is no step.
  for (int i = 0; i < nb_state_variables; i++) {
    const bdd literal =
        initial.count(i) ? state_vars[i] : manager->Bdd_not(state_vars[i]);
    if (initial_state.node() == nullptr)
      initial_state = literal;
    else
      initial_state = manager->Bdd_and(initial_state, literal);
  }
}

// ---------------------------------------------------------------------------
// Building

void FBA::add_evolution(FBA_transition t)
{
  // g: the transition's condition in its one source situation.
  bdd g = t.condition;
  for (int i = 0; i < nb_state_variables; i++) {
    if (t.source.count(i))
      g = manager->Bdd_and(g, state_vars[i]);
    else
      g = manager->Bdd_and(g, manager->Bdd_not(state_vars[i]));
  }

  // Every step outside the target is forced to 0, whether it was active or
  // not.
  for (int i = 0; i < nb_state_variables; i++) {
    if (t.target.count(i))
      forcing_to_1[i] = manager->Bdd_or(g, forcing_to_1[i]);
    else
      forcing_to_0[i] = manager->Bdd_or(g, forcing_to_0[i]);
  }

  for (int a = 0; a < nb_actions; a++)
    emissions[a] = manager->Bdd_or(manager->Bdd_and(g, t.action_conditions[a]), emissions[a]);
}

void FBA::add_post_evolution(int step, int action, bdd condition)
{
  if (step < 0 || step >= nb_state_variables) return;
  emissions[action] = manager->Bdd_or(manager->Bdd_and(condition, next_state_vars[step]),
                                      emissions[action]);
}

// ---------------------------------------------------------------------------
// Initial values

int FBA::variable_initialy_true(int i) const
{
  if (i < 0 || i >= nb_state_variables) return 0;
  const bdd other = manager->Bdd_and(manager->Bdd_not(state_vars[i]), initial_state);
  return manager->Bdd_is_tautology(other, 0) ? 1 : 0;
}

int FBA::variable_initialy_false(int i) const
{
  if (i < 0 || i >= nb_state_variables) return 0;
  const bdd other = manager->Bdd_and(state_vars[i], initial_state);
  return manager->Bdd_is_tautology(other, 0) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Manager maintenance

int FBA::get_bdd_nodes_number() const { return static_cast<int>(manager->Bdd_total_size()); }

void FBA::bdd_garbage_collector() { manager->Bdd_gc(); }

void FBA::bdd_var_reorder() { manager->Bdd_var_reorder(); }
