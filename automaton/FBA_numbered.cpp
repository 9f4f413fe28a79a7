// The other ways of recording the automaton's evolution: transitions between
// numbered states, Moore actions on the state entered, evolutions given by
// sets of steps, inputs and actions; and the trace lines of index sets.
#include <ostream>

#include "automaton/FBA.h"

namespace {

// Bit i of a state number read as an integer of unbounded width: past its
// 64 bits, a negative number has ones and any other zeros.
bool state_bit(FBA_state_number n, int i)
{
  if (i >= 63) return n < 0;
  return ((n >> i) & 1) != 0;
}

// The minterm of n over the row of variables (ANDed from the first one):
// the constant 0 for a negative number, the constant 1 for an empty row.
bdd state_minterm(bddpp_manager& manager, FBA_state_number n, const std::vector<bdd>& row)
{
  if (n < 0) return manager.Bdd_zero();
  bdd minterm = manager.Bdd_one();
  for (std::size_t i = 0; i < row.size(); ++i) {
    const bdd& v = row[i];
    minterm = manager.Bdd_and(minterm, state_bit(n, static_cast<int>(i)) ? v : manager.Bdd_not(v));
  }
  return minterm;
}

}  // namespace

// ---------------------------------------------------------------------------
// Numbered transitions

FBA_real_transition::FBA_real_transition(const FBA* automaton, FBA_state_number source,
                                         FBA_state_number target, const bdd* conditions,
                                         bdd input_condition)
    : owner(automaton),
      source_state(source),
      target_state(target),
      action_conditions(conditions, conditions + automaton->get_actions_number()),
      condition(std::move(input_condition))
{
}

bool operator==(const FBA_real_transition& a, const FBA_real_transition& b)
{
  return a.owner == b.owner && a.source_state == b.source_state &&
         a.target_state == b.target_state && a.condition == b.condition &&
         a.action_conditions == b.action_conditions;
}

// ---------------------------------------------------------------------------
// Recording evolutions

void FBA::add_evolution(FBA_real_transition t)
{
  const bdd g = manager->Bdd_and(state_minterm(*manager, t.source_state, state_vars), t.condition);
  for (int i = 0; i < nb_state_variables; i++) {
    if (state_bit(t.target_state, i))
      forcing_to_1[i] = manager->Bdd_or(forcing_to_1[i], g);
    else
      forcing_to_0[i] = manager->Bdd_or(forcing_to_0[i], g);
  }
  for (int a = 0; a < nb_actions && a < static_cast<int>(t.action_conditions.size()); a++)
    emissions[a] = manager->Bdd_or(emissions[a], manager->Bdd_and(g, t.action_conditions[a]));
}

void FBA::add_Moore_action(FBA_state_number state, int action, bdd condition)
{
  if (action < 0 || action >= nb_actions) return;
  const bdd g = manager->Bdd_and(state_minterm(*manager, state, next_state_vars), condition);
  emissions[action] = manager->Bdd_or(emissions[action], g);
}

void FBA::add_evolution(const std::set<int>& source, const std::set<int>& target,
                        std::set<int> emitted, std::set<int> true_inputs,
                        std::set<int> false_inputs)
{
  bdd g = manager->Bdd_one();
  for (int k : true_inputs)
    if (k >= 0 && k < nb_inputs) g = manager->Bdd_and(g, input_vars[k]);
  for (int k : false_inputs)
    if (k >= 0 && k < nb_inputs) g = manager->Bdd_and(g, manager->Bdd_not(input_vars[k]));
  for (int i = 0; i < nb_state_variables; i++)
    g = manager->Bdd_and(g, source.count(i) ? state_vars[i] : manager->Bdd_not(state_vars[i]));
  for (int i = 0; i < nb_state_variables; i++) {
    if (target.count(i))
      forcing_to_1[i] = manager->Bdd_or(forcing_to_1[i], g);
    else
      forcing_to_0[i] = manager->Bdd_or(forcing_to_0[i], g);
  }
  for (int a : emitted)
    if (a >= 0 && a < nb_actions) emissions[a] = manager->Bdd_or(emissions[a], g);
}

// ---------------------------------------------------------------------------
// Trace lines

void fbamrsetput(std::ostream& os, long n, long offset, const std::set<int>& first,
                 const std::set<int>& second)
{
  os << n << ": ";
  for (int e : first) os << "{" << e << "} ";
  for (int e : second) os << "{" << offset + e << "} ";
}

void fbamrsetsetput(std::ostream& os, long n, const std::set<std::set<int>>& sets)
{
  os << n << ": ";
  for (const std::set<int>& set : sets) {
    os << "{";
    for (int e : set) os << e << " ";
    os << "} ";
  }
}
