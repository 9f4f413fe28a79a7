// The explicit automaton: inputs, transitions, construction, the addition of
// evolutions and level outputs, initial values and manager maintenance.
#include "automaton/FBA.h"

#include <algorithm>
#include <iostream>
#include <cstdint>
#include <unordered_map>
#include <vector>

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
  evolution_domain = manager->Bdd_zero();
  entered_from.assign(nb_state_variables, manager->Bdd_zero());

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
  add_evolutions({std::move(t)});
  end_evolutions();
}

void FBA::add_evolutions(const std::vector<FBA_transition>& transitions)
{
  // Runs of transitions from one source situation, taken together.
  std::vector<const FBA_transition*> run;
  for (const FBA_transition& t : transitions) {
    if (!run.empty() && run.front()->source != t.source) {
      add_situation_evolutions(run);
      run.clear();
    }
    run.push_back(&t);
  }
  if (!run.empty()) add_situation_evolutions(run);
}

void FBA::add_situation_evolutions(const std::vector<const FBA_transition*>& transitions)
{
  // Every value of the automaton is held by a handle here: the nodes that
  // earlier additions left behind can go.
  manager->Bdd_gc_when_grown();
  const bdd zero = manager->Bdd_zero();
  const std::set<int>& source = transitions.front()->source;
  // The terms left to the end are exact for situations added once each.
  if (!pending_sources.insert(source).second) {
    end_evolutions();
    pending_sources.insert(source);
  }

  // The input conditions ORed: all of them, and per action.  While no two
  // conditions meet, a step's condition of leaving is the complement of its
  // condition of entry within all of them.
  bdd any_condition = zero;
  bool disjoint = true;
  std::vector<bdd> emitted(nb_actions, zero);
  for (const FBA_transition* t : transitions) {
    if (disjoint && manager->Bdd_and(any_condition, t->condition) != zero) disjoint = false;
    any_condition = manager->Bdd_or(any_condition, t->condition);
    for (int a = 0; a < nb_actions; a++)
      if (t->action_conditions[a] != zero)
        emitted[a] =
            manager->Bdd_or(emitted[a], manager->Bdd_and(t->condition, t->action_conditions[a]));
  }

  // The steps that some target holds, each with the transitions entering
  // it as a row of bits (bit k: transition k); steps entered by the same
  // transitions share their conditions.
  const std::size_t count = transitions.size();
  const std::size_t words = (count + 63) / 64;
  std::vector<uint64_t> rows(static_cast<std::size_t>(nb_state_variables) * words, 0);
  std::vector<char> is_entered(nb_state_variables, 0);
  std::vector<int> entered;  // ascending, once each
  for (std::size_t k = 0; k < count; k++)
    for (int i : transitions[k]->target)
      if (i >= 0 && i < nb_state_variables) {
        if (!is_entered[i]) {
          is_entered[i] = 1;
          entered.push_back(i);
        }
        rows[static_cast<std::size_t>(i) * words + k / 64] |= uint64_t{1} << (k % 64);
      }
  std::sort(entered.begin(), entered.end());
  auto row_of = [&](int i) { return &rows[static_cast<std::size_t>(i) * words]; };
  auto or_of = [&](const uint64_t* row, bool value) {
    bdd result = zero;
    for (std::size_t k = 0; k < count; k++)
      if (((row[k / 64] >> (k % 64)) & 1u) == value)
        result = manager->Bdd_or(result, transitions[k]->condition);
    return result;
  };
  // Where conditions meet, the conditions of all transitions but one: the
  // conditions before it and after it, ORed.
  std::vector<bdd> before, after;
  if (!disjoint) {
    before.assign(count + 1, zero);
    after.assign(count + 1, zero);
    for (std::size_t k = 0; k < count; k++)
      before[k + 1] = manager->Bdd_or(before[k], transitions[k]->condition);
    for (std::size_t k = count; k-- > 0;)
      after[k] = manager->Bdd_or(after[k + 1], transitions[k]->condition);
  }
  // The conditions (entry, leaving) of each distinct row, in the order the
  // steps first show it; the rows are found again by their hash.
  std::vector<std::pair<bdd, bdd>> conditions;
  std::vector<std::size_t> condition_of(entered.size());
  std::unordered_multimap<uint64_t, std::size_t> by_hash;  // row hash -> entered position
  for (std::size_t e = 0; e < entered.size(); e++) {
    const uint64_t* row = row_of(entered[e]);
    uint64_t hash = words;
    for (std::size_t w = 0; w < words; w++) hash = (hash ^ row[w]) * 0x9E3779B97F4A7C15ull;
    bool shared = false;
    for (auto [at, end] = by_hash.equal_range(hash); at != end; ++at)
      if (std::equal(row, row + words, row_of(entered[at->second]))) {
        condition_of[e] = condition_of[at->second];
        shared = true;
        break;
      }
    if (shared) continue;
    by_hash.emplace(hash, e);
    condition_of[e] = conditions.size();
    std::size_t members = 0;
    for (std::size_t w = 0; w < words; w++) members += __builtin_popcountll(row[w]);
    std::pair<bdd, bdd> c;
    if (members == count) {
      c = {any_condition, zero};
    } else if (members == 1 && !disjoint) {
      std::size_t k = 0;
      while (!((row[k / 64] >> (k % 64)) & 1u)) k++;
      c = {transitions[k]->condition, manager->Bdd_or(before[k], after[k + 1])};
    } else {
      c.first = or_of(row, true);
      c.second = disjoint ? manager->Bdd_and(any_condition, manager->Bdd_not(c.first))
                          : or_of(row, false);
    }
    conditions.push_back(std::move(c));
  }

  // The situation's minterm, from the last state variable up: one new node
  // per variable.
  std::vector<char> in_source(nb_state_variables, 0);
  for (int i : source)
    if (i >= 0 && i < nb_state_variables) in_source[i] = 1;
  bdd situation = manager->Bdd_one();
  for (int i = nb_state_variables - 1; i >= 0; i--)
    situation = manager->Bdd_and(situation, in_source[i] ? state_vars[i]
                                                         : manager->Bdd_not(state_vars[i]));

  for (std::size_t e = 0; e < entered.size(); e++) {
    const int i = entered[e];
    const auto& [condition, leaving] = conditions[condition_of[e]];
    forcing_to_1[i] = manager->Bdd_or(forcing_to_1[i], manager->Bdd_and(situation, condition));
    if (leaving != zero)
      forcing_to_0[i] = manager->Bdd_or(forcing_to_0[i], manager->Bdd_and(situation, leaving));
    entered_from[i] = manager->Bdd_or(entered_from[i], situation);
  }
  evolution_domain = manager->Bdd_or(evolution_domain, manager->Bdd_and(situation, any_condition));
  for (int a = 0; a < nb_actions; a++)
    if (emitted[a] != zero)
      emissions[a] = manager->Bdd_or(emissions[a], manager->Bdd_and(situation, emitted[a]));
}

void FBA::end_evolutions()
{
  const bdd zero = manager->Bdd_zero();
  if (evolution_domain == zero) {
    pending_sources.clear();
    return;
  }
  // Every step is forced to 0 wherever a transition leads to a target
  // without it: in the situations where no target holds it, under any
  // transition's condition.
  for (int i = 0; i < nb_state_variables; i++) {
    const bdd elsewhere = manager->Bdd_and(evolution_domain, manager->Bdd_not(entered_from[i]));
    if (elsewhere != zero) forcing_to_0[i] = manager->Bdd_or(forcing_to_0[i], elsewhere);
    entered_from[i] = zero;
  }
  evolution_domain = zero;
  pending_sources.clear();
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
