// The translation of an encoded chart into the explicit automaton and the
// copy of conditions between managers by variable name.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "compiler/tovk_translation.h"
#include "compiler_test_util.h"
#include "tests/support/capture_stderr.h"

namespace {

// The automaton of a chart with its two maps.
struct translated {
  // Sizes the input map by the chart's variable count and the action map by its output count, so
  // that normalise_FBA can fill one entry per chart variable and per chart output; the default
  // initial set {0} makes the first step initial.
  explicit translated(tpen_BDD_fichier& chart, std::set<int> initial = {0})
      : input_map(chart.nombre_variables()), action_map(chart.nbr_outputs())
  {
    // The translation writes both maps through their data pointers and sends its reports to log;
    // the automaton it returns is owned here.
    automaton.reset(normalise_FBA(chart, initial, input_map.data(), action_map.data(), &log));
    // Expected conditions must be built in the automaton's own manager, not the chart's, or the
    // comparisons would compare diagrams of two managers.
    m = automaton->get_manager();
  }
  // Looks a variable up by name in the automaton's manager, so tests can name state variables such
  // as "X2next" directly.
  bdd var(const std::string& name) const { return m->Bdd_var_by_name(name); }

  // input_map holds, for each chart variable, its automaton input index or -1; action_map holds,
  // for each chart output, its automaton action index, and outputs of one name share one index.
  std::vector<int> input_map, action_map;
  std::ostringstream log;
  std::unique_ptr<FBA> automaton;
  bddpp_manager* m;
};

std::string printed_inputs(const FBA& automaton)
{
  std::ostringstream out;
  // Inputs are printed back to back with no separator, e.g. "(bool,b1)(bool,b2)(pure,e1)".
  for (int k = 0; k < automaton.get_inputs_number(); k++) out << automaton.input(k);
  return out.str();
}

}  // namespace

TEST(Translation, BoolInputsComeBeforeEventInputs)
{
  test_chart c;
  c.input("e1", "event").input("b1").input("b2").step(1, etape_IS).step(2);
  auto chart = encode(c);
  translated t(*chart);
  EXPECT_EQ(printed_inputs(*t.automaton), "(bool,b1)(bool,b2)(pure,e1)");
  // Chart variables: e1, b1, b1_pre_, b2, b2_pre_, then four per step.
  std::vector<int> expected(chart->nombre_variables(), -1);
  // e1 is chart variable 0 and, placed after the two bool inputs, becomes automaton input 2; b1
  // (variable 1) is input 0 and b2 (variable 3) input 1, while the _pre_ variables 2 and 4 keep
  // -1.
  expected[0] = 2;
  expected[1] = 0;
  expected[3] = 1;
  EXPECT_EQ(t.input_map, expected);
  EXPECT_EQ(t.automaton->my_name(), chart->mon_nom_module());
  // Step index 1 is the second declared step, named "2".
  EXPECT_EQ(t.automaton->step_name(1), "2");
  // Only step 1 was declared with etape_IS, so only state variable 0 starts true.
  EXPECT_EQ(t.automaton->variable_initialy_true(0), 1);
  EXPECT_EQ(t.automaton->variable_initialy_true(1), 0);
}

TEST(Translation, LevelOutputsAreEmittedOnTheNextStateOfTheirSteps)
{
  test_chart c;
  c.input("a").input("b").output("o", "bool").output("ev", "event");
  c.step(1, etape_IS).step(2).action(0, 1, "a").action(0, 1, "b").action(1, 4, "a");
  c.step(4).action(0, 1, "1");
  auto chart = encode(c);
  translated t(*chart);
  bddpp_manager* m = t.m;
  const bdd x2next = t.var("X2next");
  // Each level action adds its condition ANDed with the next-state variable of its step: step 4's
  // condition "1" gives X4next AND 1, and step 2's two actions give (b AND X2next) OR (a AND
  // X2next).
  const bdd expected = m->Bdd_or(m->Bdd_and(t.var("X4next"), m->Bdd_one()),
                                 m->Bdd_or(m->Bdd_and(t.var("b"), x2next),
                                           m->Bdd_and(t.var("a"), x2next)));
  EXPECT_EQ(t.automaton->emission(0), expected);
  // The event output is left to the evolutions.
  EXPECT_EQ(t.automaton->emission(1), m->Bdd_zero());
  EXPECT_EQ(t.action_map, (std::vector<int>{0, 1}));
}

TEST(Translation, ActionConditionReadingAStepReadsItsStateVariable)
{
  test_chart c;
  c.input("a").output("o", "bool").step(1, etape_IS).step(2).step(3);
  c.step(4).action(0, 1, "X3 and a");
  auto chart = encode(c);
  translated t(*chart);
  bddpp_manager* m = t.m;
  // X3 in the condition stays the current-state variable, while the action's own step contributes
  // X4next.
  EXPECT_EQ(t.automaton->emission(0),
            m->Bdd_and(m->Bdd_and(t.var("X3"), t.var("a")), t.var("X4next")));
  EXPECT_EQ(t.log.str(), "");
}

TEST(Translation, VariableMissingFromTheAutomatonIsReadAs0AndReported)
{
  test_chart c;
  c.input("a").output("o", "bool").step(1, etape_IS).action(0, 1, "a or RE1");
  auto chart = encode(c);
  capture_stderr errors;
  translated t(*chart);
  bddpp_manager* m = t.m;
  // RE1 reads as 0, so "a or RE1" reduces to a before being tied to X1next.
  EXPECT_EQ(t.automaton->emission(0), m->Bdd_and(t.var("a"), t.var("X1next")));
  // The report goes to both stderr and the log, with the name glued to "not".
  EXPECT_EQ(errors.text(), "variable RE1not found in new space\n");
  EXPECT_EQ(t.log.str(), "variable RE1not found in new space\n");
}

TEST(Translation, CopyByNameKeepsConstantsAndUndefinedHandles)
{
  bddpp_manager source, target;
  // Constants map to the target's constants without any variable lookup.
  EXPECT_EQ(bdd_translation_by_String(&source, source.Bdd_one(), &target), target.Bdd_one());
  EXPECT_EQ(bdd_translation_by_String(&source, source.Bdd_zero(), &target), target.Bdd_zero());
  // An undefined handle stays undefined: its node is null.
  EXPECT_EQ(bdd_translation_by_String(&source, bdd(), &target).node(), nullptr);
}

TEST(Translation, CopyByNameFollowsTheTargetsOrder)
{
  bddpp_manager source, target;
  const bdd a = source.New_var_last("a"), b = source.New_var_last("b");
  // The target declares b before a, so the copy must rebuild the function in the target's order
  // rather than reuse the source's levels.
  const bdd tb = target.New_var_last("b"), ta = target.New_var_last("a");
  const bdd f = source.Bdd_or(source.Bdd_and(a, source.Bdd_not(b)), source.Bdd_not(a));
  EXPECT_EQ(bdd_translation_by_String(&source, f, &target),
            target.Bdd_or(target.Bdd_and(ta, target.Bdd_not(tb)), target.Bdd_not(ta)));
}

// A parity of 40 variables has 40 levels of nodes and 2^40 paths: the copy
// is only possible when each sub-diagram is copied once.
TEST(Translation, CopyByNameCopiesEachSharedSubDiagramOnce)
{
  bddpp_manager source, target;
  bdd f = source.Bdd_zero(), g = target.Bdd_zero();
  for (int i = 0; i < 40; i++) {
    const std::string name = "v" + std::to_string(i);
    f = source.Bdd_xor(f, source.New_var_last(name));
  }
  // The target declares the variables in reverse order; XOR is commutative, so g is the same
  // function as f.
  for (int i = 39; i >= 0; i--) g = target.Bdd_xor(g, target.New_var_last("v" + std::to_string(i)));
  EXPECT_EQ(bdd_translation_by_String(&source, f, &target), g);
}

// One copier serves the whole search: what it learnt of the variables in one
// copy must not change the next ones, and a variable missing from the
// target is reported at every node of it that a copy meets.
TEST(Translation, OneCopierServesManyCopies)
{
  bddpp_manager source, target;
  const bdd a = source.New_var_last("a"), gone = source.New_var_last("gone");
  const bdd b = source.New_var_last("b");
  const bdd tb = target.New_var_last("b"), ta = target.New_var_last("a");
  std::ostringstream log;
  capture_stderr errors;
  // The copier is kept across all copies below and writes its reports to log.
  variable_copier copier(&source, &target, &log);
  EXPECT_EQ(copier.copy(source.Bdd_and(a, b)), target.Bdd_and(ta, tb));
  EXPECT_EQ(copier.copy(source.Bdd_or(source.Bdd_not(b), a)),
            target.Bdd_or(target.Bdd_not(tb), ta));
  // "gone" reads as 0: a and (gone or b) becomes a and b.
  const bdd with_gone = source.Bdd_and(a, source.Bdd_or(gone, b));
  EXPECT_EQ(copier.copy(with_gone), target.Bdd_and(ta, tb));
  // This call copies with_gone through the one-shot function, which adds a third line to stderr
  // but none to log.
  EXPECT_EQ(copier.copy(with_gone), bdd_translation_by_String(&source, with_gone, &target));
  const std::string line = "variable gonenot found in new space\n";
  // Three reports: the two copier copies of with_gone and the one-shot copy, each meeting the one
  // "gone" node once.
  EXPECT_EQ(errors.text(), line + line + line);
  // Only the copier's two reports reach log.
  EXPECT_EQ(log.str(), line + line);
  EXPECT_EQ(copier.copy(bdd()).node(), nullptr);
}

TEST(Translation, EvolutionBecomesATransitionOfTheAutomaton)
{
  test_chart c;
  c.input("a").output("o").output("p").step(1, etape_IS).action(0, 4).step(2);
  c.transition(1, {0}, {1}, "a").transition(2, {1}, {0}, "not a");
  auto chart = encode(c);
  translated t(*chart);
  std::list<trans_instantanee> evolutions;
  std::set<int> errors;
  // Evolutions are computed on the chart itself; the second one is transition 2, from step 2 back
  // to step 1 under "not a", which is then translated into the automaton.
  ASSERT_EQ(PFI_symbolique(*chart, {1}, {}, {}, &evolutions, &errors, false, t.log), 0);
  ASSERT_EQ(evolutions.size(), 2u);
  const FBA_transition back = normalise_transition_FBA(*t.automaton, evolutions.back(),
                                                       t.action_map.data());
  EXPECT_EQ(back.owner, t.automaton.get());
  EXPECT_EQ(back.source, (std::set<int>{1}));
  EXPECT_EQ(back.target, (std::set<int>{0}));
  EXPECT_EQ(back.condition, t.m->Bdd_not(t.var("a")));
  // The action conditions are indexed through action_map: o, carried by step 1, which this
  // evolution enters, gets 1, and p, carried by no step, gets 0.
  EXPECT_EQ(back.action_conditions, (std::vector<bdd>{t.m->Bdd_one(), t.m->Bdd_zero()}));
}

// A declared output named like the export of step 1 under -simul: both
// outputs carry one action, emitted when either is.
TEST(Translation, OutputsOfOneNameShareOneActionEmittedByEither)
{
  test_chart c;
  c.input("a").output("EXPORTED_RE1").step(1, etape_IS).step(2).action(0, 4, "a");
  c.transition(1, {0}, {1}, "not a").transition(2, {1}, {0}, "a");
  auto chart = encode(c);
  chart->export_etapes();
  translated t(*chart);
  EXPECT_EQ(t.automaton->get_actions_number(), 4);
  // export_etapes adds outputs to the chart: five chart outputs fold into four actions, with chart
  // output 2 sharing action 0 with the declared EXPORTED_RE1.
  EXPECT_EQ(t.action_map, (std::vector<int>{0, 1, 0, 2, 3}));

  bddpp_manager* m = t.m;
  std::vector<bdd> outputs = {m->Bdd_zero(), m->Bdd_zero(), m->Bdd_zero(), m->Bdd_zero(),
                              m->Bdd_zero()};
  std::vector<bdd> chart_outputs;
  bddpp_manager* cm = chart->man();
  // Chart outputs 0 and 2 both map to action 0, so its condition is (not a) OR a, which is 1.
  chart_outputs = {cm->Bdd_not(chart->bdd_variable("a")), cm->Bdd_zero(),
                   chart->bdd_variable("a"), cm->Bdd_zero(), cm->Bdd_zero()};
  const std::vector<bdd> actions =
      correspondance_FBA_actions(*t.automaton, *chart, t.action_map.data(), chart_outputs.data());
  EXPECT_EQ(actions[0], m->Bdd_one());
}

// Outputs declared o1, o2, o1: two actions, the action map 0, 1, 0, and the
// level emissions of both o1 outputs in the one action.
TEST(Translation, DeclaredOutputsOfOneNameShareOneAction)
{
  test_chart c;
  c.input("a").input("b").output("o1", "bool").output("o2", "bool").output("o1", "bool");
  // The action on output 2 is the second "o1", mapped back onto action 0.
  c.step(1, etape_IS).action(0, 1, "a").step(2).action(2, 1, "b");
  auto chart = encode(c);
  translated t(*chart);
  EXPECT_EQ(t.automaton->get_actions_number(), 2);
  EXPECT_EQ(t.automaton->action_name(0), "o1");
  EXPECT_EQ(t.automaton->action_name(1), "o2");
  EXPECT_EQ(t.action_map, (std::vector<int>{0, 1, 0}));
  bddpp_manager* m = t.m;
  // Both o1 outputs' level emissions are ORed into action 0: b under X2next and a under X1next.
  EXPECT_EQ(t.automaton->emission(0),
            m->Bdd_or(m->Bdd_and(t.var("b"), t.var("X2next")),
                      m->Bdd_and(t.var("a"), t.var("X1next"))));
  EXPECT_EQ(t.automaton->emission(1), m->Bdd_zero());
}

TEST(Translation, InputPositionsOfChartVariables)
{
  // Chart variable 0 maps to input 1, variable 1 to no input, and variable 2 to input 0; asking
  // for {0, 1, 2} yields {1, 0} and reports variable 1.
  int input_map[] = {1, -1, 0};
  capture_stderr errors;
  EXPECT_EQ(correspondance_FBA_input(input_map, {0, 1, 2}), (std::set<int>{0, 1}));
  EXPECT_EQ(errors.text(), "In correspondance_FBA_input(): ident cond non associe a 1\n");
}
