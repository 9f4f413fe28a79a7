// The compiled automaton against a plain simulator of the evolution rules
// (iec_reference.h), on charts worked out by hand and on a few hundred
// random charts: where a chart compiles, every reaction of its automaton
// ends where the simulator's ends, with the same outputs; where the
// simulator finds a transition firing twice in a reaction from a reachable
// situation, the chart is refused; every refusal names transitions that the
// simulator shows firing twice or in conflict (sharing an upstream step with
// a transition that fires while both receptivities hold); and the verdict does not depend on the order in
// which the inputs are declared.  Under -step (every transition guarded)
// each reaction fires one round.
#include <gtest/gtest.h>

#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "compiler/tovk_search.h"
#include "compiler_test_util.h"
#include "iec_reference.h"

namespace {

using set = std::set<int>;

// What the compilation of a chart gives: 0 when it compiles, else the
// outcome of the first situation that failed (1 instability cycle, 2
// undeterminism or causality violation) and the transitions it names.
struct verdict {
  int outcome = 0;
  set named;
};

// The search of reachable situations, as the compilation makes it (a cycle
// stops it, an undeterminism is the verdict when no situation cycles), but
// giving the failure back instead of ending the run.
verdict search_verdict(tpen_BDD_fichier& f)
{
  std::ostringstream log;
  set initial;
  lis_Xtheta(f, initial);
  std::deque<set> waiting{initial};
  std::set<set> found{initial};
  const set none;
  verdict undetermined;
  while (!waiting.empty()) {
    const set situation = waiting.front();
    waiting.pop_front();
    std::list<trans_instantanee> evolutions;
    verdict v;
    v.outcome = PFI_symbolique(f, situation, none, none, &evolutions, &v.named, false, log);
    if (v.outcome == 1) return v;
    if (v.outcome == 2 && undetermined.outcome == 0) undetermined = v;
    for (const trans_instantanee& e : evolutions)
      if (found.insert(e.situation_finale).second) waiting.push_back(e.situation_finale);
  }
  return undetermined;
}

verdict verdict_of(const reference_chart& chart, const std::vector<int>& input_order = {})
{
  test_chart c;
  chart.build(c, input_order);
  return search_verdict(*encode(c));
}

// The compiled automaton of a chart, run reaction by reaction from its
// BDDs.
class automaton_run {
 public:
  // With `step`, every transition is guarded, as under -step.
  automaton_run(const reference_chart& chart, bool step) : reference(chart)
  {
    chart.build(model);
    encoded = encode(model);
    if (step) encoded->force_garde_transitions();
    std::ostringstream log;
    fba.reset(genere_FBA_symbolique(*encoded, log));
    for (int i = 0; i < fba->get_state_variables_number(); ++i)
      next_state.push_back(fba->next_state_function(i, 0));
    for (int k = 0; k < fba->get_inputs_number(); ++k)
      for (std::size_t j = 0; j < chart.inputs.size(); ++j)
        if (chart.inputs[j].name == fba->input(k).my_name()) input_of.push_back(j);
    for (int a = 0; a < fba->get_actions_number(); ++a)
      for (std::size_t o = 0; o < chart.outputs.size(); ++o)
        if (chart.outputs[o].name == fba->action_name(a)) output_of.push_back(o);
    state.assign(fba->get_state_variables_number(), 0);
    for (int i = 0; i < fba->get_state_variables_number(); ++i)
      state[i] = fba->variable_initialy_true(i);
  }
  ~automaton_run()
  {
    next_state.clear();  // handles of the automaton's manager go first
  }

  set situation() const
  {
    set steps;
    for (std::size_t i = 0; i < state.size(); ++i)
      if (state[i]) steps.insert(static_cast<int>(i));
    return steps;
  }

  // One reaction; the outputs by position of the chart's outputs.
  std::vector<int> react(const std::vector<int>& inputs)
  {
    bddpp_manager& m = *fba->get_manager();
    std::vector<int> values(fba->get_bdd_termes_number(), 0);
    for (int k = 0; k < fba->get_inputs_number(); ++k)
      values[m.Bdd_if_index(fba->input_variable(k))] = inputs[input_of[k]];
    for (std::size_t i = 0; i < state.size(); ++i)
      values[m.Bdd_if_index(fba->state_variable(i))] = state[i];
    std::vector<int> next(state.size());
    for (std::size_t i = 0; i < state.size(); ++i) next[i] = value(next_state[i], values);
    for (std::size_t i = 0; i < state.size(); ++i)
      values[m.Bdd_if_index(fba->next_state_variable(i))] = next[i];
    std::vector<int> outputs(reference.outputs.size(), 0);
    for (int a = 0; a < fba->get_actions_number(); ++a)
      outputs[output_of[a]] = value(fba->emission(a), values);
    state = next;
    return outputs;
  }

 private:
  int value(const bdd& f, const std::vector<int>& values) const
  {
    bddpp_manager& m = *fba->get_manager();
    bdd g = f;
    while (!m.Bdd_is_tautology(g)) g = values[m.Bdd_if_index(g)] ? m.Bdd_then(g) : m.Bdd_else(g);
    return m.Bdd_is_one_tautologic(g) ? 1 : 0;
  }

  const reference_chart& reference;
  test_chart model;
  std::unique_ptr<tpen_BDD_fichier> encoded;
  std::unique_ptr<FBA> fba;
  std::vector<bdd> next_state;
  std::vector<std::size_t> input_of, output_of;
  std::vector<int> state;
};

std::string text_of_set(const set& s)
{
  std::ostringstream text;
  text << "{";
  for (int m : s) text << (m == *s.begin() ? "" : ",") << m;
  return text.str() + "}";
}

// The automaton and the simulator over `reactions` random reactions (one
// round of firing each with `step`); the first difference, or "".
std::string compare_runs(const reference_chart& chart, std::mt19937& draw, int reactions,
                         bool step = false)
{
  automaton_run run(chart, step);
  set situation = chart.initial_situation();
  if (run.situation() != situation) return "initial situation " + text_of_set(run.situation());
  for (int r = 0; r < reactions; ++r) {
    std::vector<int> inputs;
    for (std::size_t k = 0; k < chart.inputs.size(); ++k) inputs.push_back(draw() & 1u);
    const reaction expected = simulate(chart, situation, inputs, step);
    const std::vector<int> outputs = run.react(inputs);
    std::ostringstream inputs_text;
    for (int v : inputs) inputs_text << v;
    if (expected.unstable())
      return "reaction " + std::to_string(r) + " from " + text_of_set(situation) + " on " +
             inputs_text.str() + " fires " + text_of_set(expected.fired_twice) +
             " twice, yet the chart compiled";
    if (run.situation() != expected.situation || outputs != expected.outputs) {
      std::ostringstream text;
      text << "reaction " << r << " from " << text_of_set(situation) << " on inputs "
           << inputs_text.str() << ": automaton " << text_of_set(run.situation())
           << ", simulator " << text_of_set(expected.situation) << "; outputs";
      for (int o : outputs) text << " " << o;
      text << ", expected";
      for (int o : expected.outputs) text << " " << o;
      return text.str();
    }
    situation = expected.situation;
  }
  return "";
}

// --- The charts worked out by hand ------------------------------------------

// Steps 1 and 2 initial; t1 1->2 on b, t2 2->3 on 1, t3 (1,2)->3 on 1.
// With b, t1, t2 and t3 fire together: step 2 is left and entered, so t2
// fires again.
reference_chart re_entered_step()
{
  const expression b = input_literal(0);
  reference_chart c;
  c.inputs = {{"b", "bool"}};
  c.outputs = {{"e", "event"}, {"pb", "bool"}, {"pc", "bool"}};
  c.steps = {{1, true, {}}, {2, true, {{1, 1, {}}}}, {3, false, {{0, 4, {}}, {2, 1, {}}}}};
  c.transitions = {{1, {0}, {1}, b}, {2, {1}, {2}, {}}, {3, {0, 1}, {2}, {}}};
  return c;
}

// Steps 1 and 2 initial, inputs a and b; t1 (1,2)->2 on `receptivity`.
reference_chart convergence_onto_itself(expression receptivity)
{
  reference_chart c;
  c.inputs = {{"a", "bool"}, {"b", "bool"}};
  c.steps = {{1, true, {}}, {2, true, {}}};
  c.transitions = {{1, {0, 1}, {1}, receptivity}};
  return c;
}

// Steps 1 and 2 initial; t1 1->2 on 1, t2 2->3 on b; with `longer`, step 4
// and t3 3->4 on b.
reference_chart passing_through(bool longer)
{
  const expression b = input_literal(0);
  reference_chart c;
  c.inputs = {{"b", "bool"}};
  c.steps = {{1, true, {}}, {2, true, {}}, {3, false, {}}};
  c.transitions = {{1, {0}, {1}, {}}, {2, {1}, {2}, b}};
  if (longer) {
    c.steps.push_back({4, false, {}});
    c.transitions.push_back({3, {2}, {3}, b});
  }
  return c;
}

TEST(EvolutionRules, AStepLeftAndEnteredAgainIsAnInstability)
{
  const reference_chart chart = re_entered_step();
  EXPECT_EQ(explore(chart).fired_twice, (set{1}));
  const verdict v = verdict_of(chart);
  EXPECT_EQ(v.outcome, 1);
  EXPECT_EQ(v.named, (set{1}));
}

TEST(EvolutionRules, AConvergenceOntoOneOfItsStepsCompilesWhateverTheInputOrder)
{
  const expression a = input_literal(0, false), not_a = input_literal(0, true);
  const expression b = input_literal(1, false), not_b = input_literal(1, true);
  const expression::kind_t any = expression::disjunction;
  const expression receptivities[] = {
      combination(any, not_a, b),
      combination(any, not_a, not_b),
      negation_of(combination(expression::conjunction, a, b)),
      combination(any, a, not_b),
      combination(any, a, b),
      combination(expression::exclusion, a, b),
      combination(expression::conjunction, a, b),
      not_a,
  };
  for (const expression& receptivity : receptivities) {
    const reference_chart chart = convergence_onto_itself(receptivity);
    SCOPED_TRACE(receptivity.text({"a", "b"}));
    EXPECT_EQ(verdict_of(chart, {1, 0}).outcome, 0);
    ASSERT_EQ(verdict_of(chart, {0, 1}).outcome, 0);
    std::mt19937 draw(7);
    EXPECT_EQ(compare_runs(chart, draw, 40), "");
  }
}

TEST(EvolutionRules, ATransitionFiringTwiceIsRefusedHoweverLongTheTransientEvolution)
{
  for (bool longer : {false, true}) {
    SCOPED_TRACE(longer ? "with step 4" : "three steps");
    const reference_chart chart = passing_through(longer);
    const reachable_behaviour reference = explore(chart);
    EXPECT_EQ(reference.fired_twice, (set{1}));
    const verdict v = verdict_of(chart);
    EXPECT_EQ(v.outcome, 1);
    EXPECT_FALSE(v.named.empty());
    for (int t : v.named) EXPECT_TRUE(reference.fired_twice.count(t)) << "t" << t + 1;
  }
}

// --- Random charts --------------------------------------------------------------

TEST(EvolutionRules, RandomChartsCompileToTheSimulatorsBehaviourOrAreRefused)
{
  const int charts = 300;
  std::mt19937 draw(20261214);
  int compiled = 0, agreed = 0, cycles = 0, undetermined = 0;
  for (int n = 0; n < charts; ++n) {
    const reference_chart chart = random_chart(draw);
    SCOPED_TRACE("chart " + std::to_string(n) + ":\n" + chart.gt_text());
    const reachable_behaviour reference = explore(chart);
    const verdict v = verdict_of(chart);

    std::vector<int> reversed;
    for (int k = static_cast<int>(chart.inputs.size()) - 1; k >= 0; --k) reversed.push_back(k);
    EXPECT_EQ(verdict_of(chart, reversed).outcome, v.outcome) << "inputs declared in reverse";

    if (v.outcome == 0) {
      ++compiled;
      EXPECT_TRUE(reference.fired_twice.empty())
          << "compiled, yet " << text_of_set(reference.fired_twice) << " can fire twice";
      const std::string difference = compare_runs(chart, draw, 60);
      EXPECT_EQ(difference, "");
      if (difference.empty() && reference.fired_twice.empty()) ++agreed;
      continue;
    }
    ++(v.outcome == 1 ? cycles : undetermined);
    EXPECT_FALSE(v.named.empty());
    for (int t : v.named) {
      bool in_conflict = false;
      for (const auto& pair : reference.conflicts)
        in_conflict = in_conflict || pair.first == t || pair.second == t;
      EXPECT_TRUE(reference.fired_twice.count(t) || in_conflict)
          << "refused (" << v.outcome << ") naming t" << t + 1
          << ", which the simulator neither fires twice nor in a conflict";
    }
  }
  std::cout << "random charts: " << charts << ", compiled " << compiled << ", agreed " << agreed
            << ", refused as instability cycles " << cycles
            << ", refused as undeterminism or causality violation " << undetermined << std::endl;
}

TEST(EvolutionRules, UnderTheStepOptionEachReactionFiresOneRound)
{
  std::mt19937 draw(1848);
  for (int n = 0; n < 100; ++n) {
    const reference_chart chart = random_chart(draw);
    SCOPED_TRACE("chart " + std::to_string(n) + ":\n" + chart.gt_text());
    test_chart c;
    chart.build(c);
    auto f = encode(c);
    f->force_garde_transitions();
    ASSERT_EQ(search_verdict(*f).outcome, 0);
    EXPECT_EQ(compare_runs(chart, draw, 30, true), "");
  }
}

}  // namespace
