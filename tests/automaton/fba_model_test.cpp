// The explicit automaton: inputs, variables, initial state, evolutions,
// level outputs and transitions.
#include <gtest/gtest.h>

#include <sstream>

#include "automaton/FBA.h"
#include "tests/support/text.h"

namespace {

// Steps 1, 2, 3 (step 1 initial), inputs a and b (bool), actions o and p.
class three_steps : public ::testing::Test {
 protected:
  // The constructor creates the manager's variables, so the automaton must be declared before m.
  three_steps()
      : automaton("m", {0}, {FSM_input(FSM_bool, "a"), FSM_input(FSM_bool, "b")}, {"o", "p"},
                  {"1", "2", "3"}),
        m(automaton.get_manager())
  {
  }

  // var looks a manager variable up by name; both and no wrap conjunction and negation.
  bdd var(const std::string& name) { return m->Bdd_var_by_name(name); }
  bdd both(bdd f, bdd g) { return m->Bdd_and(f, g); }
  bdd no(bdd f) { return m->Bdd_not(f); }
  // The minterm of a situation over X1, X2, X3.
  bdd in_situation(std::set<int> steps)
  {
    // The loop starts from one and ands each state variable, positive when its step is in the set
    // and negated otherwise; {0,2} gives X1.!X2.X3.
    bdd g = m->Bdd_one();
    for (int i = 0; i < 3; i++) {
      const bdd x = var("X" + std::to_string(i + 1));
      g = both(g, steps.count(i) ? x : no(x));
    }
    return g;
  }
  FBA_transition transition(std::set<int> source, std::set<int> target, bdd condition,
                            std::vector<bdd> actions)
  {
    // The vector must hold one condition per action, two here; it stays alive through the
    // constructor call that reads its data pointer.
    return FBA_transition(&automaton, source, target, actions.data(), condition);
  }

  FBA automaton;
  bddpp_manager* m;
};

}  // namespace

TEST(FSM_input, PrintsItsKindWordAndName)
{
  EXPECT_EQ(printed(FSM_input(FSM_bool, "a")), "(bool,a)");
  EXPECT_EQ(printed(FSM_input(FSM_pure, "go")), "(pure,go)");
  EXPECT_EQ(printed(FSM_input(FSM_undefined, "u")), "(undefined,u)");
  EXPECT_EQ(printed(FSM_input(FSM_integer, "n")), "(integer,n)");
  // A value outside the enumeration prints an empty kind word.
  EXPECT_EQ(printed(FSM_input(static_cast<FSM_type_input>(7), "z")), "(,z)");
}

TEST(FSM_input, ComparesKindAndName)
{
  // Equality needs both the kind and the name to match, and names compare case-sensitively.
  EXPECT_EQ(FSM_input(FSM_bool, "a"), FSM_input(FSM_bool, "a"));
  EXPECT_NE(FSM_input(FSM_bool, "a"), FSM_input(FSM_pure, "a"));
  EXPECT_NE(FSM_input(FSM_bool, "a"), FSM_input(FSM_bool, "A"));
}

TEST_F(three_steps, CreatesStateNextStateAndInputVariablesInOrder)
{
  const char* names[] = {"X1", "X2", "X3", "X1next", "X2next", "X3next", "a", "b"};
  // Three steps and two inputs give 8 variables: X1 to X3, then X1next to X3next, then a and b.
  ASSERT_EQ(m->nb_vars, 8);
  for (int j = 0; j < 8; j++) EXPECT_EQ(m->Name_var_by_index(j), names[j]) << j;
  EXPECT_EQ(automaton.get_inputs_number(), 2);
  EXPECT_EQ(automaton.get_state_variables_number(), 3);
  EXPECT_EQ(automaton.get_actions_number(), 2);
  EXPECT_EQ(automaton.state_name(2), "X3");
  EXPECT_EQ(automaton.next_state_name(2), "X3next");
  EXPECT_EQ(automaton.next_state_variable(1), var("X2next"));
  EXPECT_EQ(automaton.input_variable(1), var("b"));
  // Before any evolution, every forcing and emission condition is zero.
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(automaton.forcing_to_0_of(i), m->Bdd_zero());
    EXPECT_EQ(automaton.forcing_to_1_of(i), m->Bdd_zero());
  }
  EXPECT_EQ(automaton.emission(0), m->Bdd_zero());
}

TEST_F(three_steps, InitialStateIsTheMintermOfTheInitialSituation)
{
  // Only step index 0 is initial, so the initial state is X1.!X2.!X3.
  EXPECT_EQ(automaton.get_initial_state(), in_situation({0}));
  const int initially_true[] = {1, 0, 0};
  for (int i = 0; i < 3; i++) {
    // For each valid index, initially true and initially false are complements.
    EXPECT_EQ(automaton.variable_initialy_true(i), initially_true[i]) << i;
    EXPECT_EQ(automaton.variable_initialy_false(i), 1 - initially_true[i]) << i;
  }
  // Indices -1 and 3 are out of range and give 0 for both, so there they are not complements.
  for (int i : {-1, 3}) {
    EXPECT_EQ(automaton.variable_initialy_true(i), 0);
    EXPECT_EQ(automaton.variable_initialy_false(i), 0);
  }
}

TEST_F(three_steps, EvolutionForcesTargetStepsTo1AndEveryOtherStepTo0)
{
  const bdd a = var("a");
  automaton.add_evolution(transition({0}, {1}, a, {var("b"), m->Bdd_zero()}));
  // g is the condition restricted to the source situation; it goes to forcing to 1 of target step
  // 1 and forcing to 0 of steps 0 and 2.
  const bdd g = both(a, in_situation({0}));
  EXPECT_EQ(automaton.forcing_to_1_of(1), g);
  EXPECT_EQ(automaton.forcing_to_0_of(0), g);
  EXPECT_EQ(automaton.forcing_to_0_of(2), g);
  EXPECT_EQ(automaton.forcing_to_1_of(0), m->Bdd_zero());
  EXPECT_EQ(automaton.forcing_to_1_of(2), m->Bdd_zero());
  EXPECT_EQ(automaton.forcing_to_0_of(1), m->Bdd_zero());
  // Action 0's condition b is anded with g; action 1's zero condition leaves its emission zero.
  EXPECT_EQ(automaton.emission(0), both(g, var("b")));
  EXPECT_EQ(automaton.emission(1), m->Bdd_zero());

  // A second evolution from another situation adds to the same conditions.
  automaton.add_evolution(transition({1}, {0, 2}, no(a), {m->Bdd_one(), m->Bdd_one()}));
  const bdd h = both(no(a), in_situation({1}));
  EXPECT_EQ(automaton.forcing_to_1_of(0), h);
  EXPECT_EQ(automaton.forcing_to_1_of(2), h);
  EXPECT_EQ(automaton.forcing_to_0_of(1), h);
  // Step 0 is a target of the second evolution, so h joins its forcing to 1 and its forcing to 0
  // keeps only g.
  EXPECT_EQ(automaton.forcing_to_0_of(0), g);
  EXPECT_EQ(automaton.emission(1), h);
}

TEST_F(three_steps, EvolutionThatKeepsTheSituationHoldsActiveStepsAndClearsOthers)
{
  const bdd a = var("a");
  automaton.add_evolution(transition({0, 2}, {0, 2}, a, {m->Bdd_zero(), m->Bdd_zero()}));
  const bdd g = both(a, in_situation({0, 2}));
  // Steps in both source and target are forced to 1 rather than left untouched, so
  // forcing_to_0_of(0) stays zero.
  EXPECT_EQ(automaton.forcing_to_1_of(0), g);
  EXPECT_EQ(automaton.forcing_to_1_of(2), g);
  EXPECT_EQ(automaton.forcing_to_0_of(1), g);
  EXPECT_EQ(automaton.forcing_to_0_of(0), m->Bdd_zero());
}

TEST_F(three_steps, LevelOutputReadsTheNextStateVariableOfItsStep)
{
  // The step's next-state variable, here X3next for step 2, is anded with the condition and ored
  // into the action's emission.
  automaton.add_post_evolution(2, 1, var("a"));
  EXPECT_EQ(automaton.emission(1), both(var("a"), var("X3next")));
  automaton.add_post_evolution(0, 1, m->Bdd_one());
  EXPECT_EQ(automaton.emission(1), m->Bdd_or(both(var("a"), var("X3next")), var("X1next")));

  // A step outside the automaton changes nothing.
  automaton.add_post_evolution(5, 0, m->Bdd_one());
  // Indices 5 and -1 lie outside steps 0 to 2, so emission(0) stays zero.
  automaton.add_post_evolution(-1, 0, m->Bdd_one());
  EXPECT_EQ(automaton.emission(0), m->Bdd_zero());
}

TEST_F(three_steps, TransitionsCompareOwnerSituationsAndConditions)
{
  const bdd a = var("a");
  const FBA_transition t = transition({0}, {1}, a, {a, m->Bdd_zero()});
  FBA_transition copy = t;
  EXPECT_EQ(copy, t);
  EXPECT_EQ(copy.action_conditions.size(), 2u);

  // Changing a single action condition is enough to break equality.
  copy.action_conditions[1] = m->Bdd_one();
  EXPECT_NE(copy, t);
  EXPECT_NE(transition({0}, {2}, a, {a, m->Bdd_zero()}), t);
  EXPECT_NE(transition({0}, {1}, no(a), {a, m->Bdd_zero()}), t);

  // The same situations and conditions in another automaton differ.
  FBA other("m", {0}, {FSM_input(FSM_bool, "a")}, {"o", "p"}, {"1", "2", "3"});
  std::vector<bdd> conditions = {a, m->Bdd_zero()};
  // The other automaton has the same names but is a different owner, so the transitions compare
  // unequal.
  EXPECT_NE(FBA_transition(&other, {0}, {1}, conditions.data(), a), t);
}

TEST(FBA, InputNamedLikeAStateSharesItsVariable)
{
  FBA automaton("m", {0}, {FSM_input(FSM_bool, "X1"), FSM_input(FSM_bool, "a")}, {}, {"1"});
  bddpp_manager* m = automaton.get_manager();
  // The input X1 reuses state variable X1, so only X1, X1next and a exist, with a at index 2.
  ASSERT_EQ(m->nb_vars, 3);
  EXPECT_EQ(m->Name_var_by_index(2), "a");
  EXPECT_EQ(automaton.input_variable(0), automaton.state_variable(0));
}

TEST(FBA, WithoutActionsTransitionsHoldNoActionCondition)
{
  FBA automaton("m", {0}, {FSM_input(FSM_pure, "go")}, {}, {"1", "2"});
  bddpp_manager* m = automaton.get_manager();
  const bdd go = m->Bdd_var_by_name("go");
  // With no actions a null action pointer is accepted.
  const FBA_transition t(&automaton, {0}, {1}, nullptr, go);
  EXPECT_TRUE(t.action_conditions.empty());
  automaton.add_evolution(t);
  // Target step 2 gets go restricted to {0}, that is go.X1.!X2.
  EXPECT_EQ(automaton.forcing_to_1_of(1),
            m->Bdd_and(m->Bdd_and(go, m->Bdd_var_by_name("X1")),
                       m->Bdd_not(m->Bdd_var_by_name("X2"))));
}

TEST(FBA, WithoutStepsTheInitialStateStaysUndefined)
{
  FBA automaton("empty", {0}, {}, {"o"}, {});
  // With no steps the initial set {0} is ignored: the initial state has a null node, the manager
  // has no variables, and index 0 is out of range.
  EXPECT_EQ(automaton.get_initial_state().node(), nullptr);
  EXPECT_EQ(automaton.get_manager()->nb_vars, 0);
  EXPECT_EQ(automaton.variable_initialy_true(0), 0);
}

TEST(FBA, InitialSetMembersBeyondTheStepsAreIgnored)
{
  FBA automaton("m", {1, 7}, {}, {}, {"1", "2"});
  bddpp_manager* m = automaton.get_manager();
  // Member 7 is dropped with only two steps, leaving !X1.X2.
  EXPECT_EQ(automaton.get_initial_state(),
            m->Bdd_and(m->Bdd_not(m->Bdd_var_by_name("X1")), m->Bdd_var_by_name("X2")));
}

TEST(FBA, ManagerMaintenanceKeepsTheNodeCount)
{
  FBA automaton("m", {0}, {FSM_input(FSM_bool, "a")}, {}, {"1", "2"});
  bddpp_manager* m = automaton.get_manager();
  // An unreferenced node, then the collection: the count never goes down.
  m->Bdd_and(m->Bdd_var_by_name("a"), m->Bdd_var_by_name("X2next"));
  // get_bdd_nodes_number reports the manager's total count of nodes made, so collecting the dead
  // node does not lower it.
  const int before = automaton.get_bdd_nodes_number();
  EXPECT_EQ(before, m->Bdd_total_size());
  automaton.bdd_garbage_collector();
  EXPECT_EQ(automaton.get_bdd_nodes_number(), before);
}

// Transitions added together, situation by situation, give the conditions
// that each transition gives on its own: g, its condition in its source
// situation, in forcing_to_1 of its target steps, in forcing_to_0 of every
// other step, and with its action condition in every emission.  The table
// mixes disjoint and overlapping conditions in one situation, a situation
// met again in a later call, a step that no target holds, and actions.
TEST_F(three_steps, TransitionsAddedTogetherGiveTheConditionsOfEachTransition)
{
  const bdd a = var("a"), b = var("b"), zero = m->Bdd_zero(), one = m->Bdd_one();
  // Each inner vector is one add_evolutions call; the empty last call must change nothing.
  const std::vector<std::vector<FBA_transition>> calls = {
      {transition({0}, {1}, both(a, b), {b, zero}),
       transition({0}, {0}, no(a), {zero, one}),
       transition({0}, {1, 2}, both(a, no(b)), {a, a}),
       transition({1}, {1}, a, {zero, zero}),
       transition({1}, {0}, b, {one, b})},  // meets a in {1}
      {transition({1, 2}, {0, 1}, one, {zero, zero})},
      {transition({0}, {2}, b, {zero, no(a)})},  // {0} again, overlapping
      {}};

  // The expected tables are built independently, transition by transition, from zero.
  std::vector<bdd> to_0(3, zero), to_1(3, zero), emitted(2, zero);
  for (const std::vector<FBA_transition>& call : calls) {
    automaton.add_evolutions(call);
    for (const FBA_transition& t : call) {
      const bdd g = both(t.condition, in_situation(t.source));
      for (int i = 0; i < 3; i++) {
        bdd& forcing = t.target.count(i) ? to_1[i] : to_0[i];
        forcing = m->Bdd_or(forcing, g);
      }
      for (int k = 0; k < 2; k++) emitted[k] = m->Bdd_or(emitted[k], both(g, t.action_conditions[k]));
    }
  }
  // end_evolutions runs once after all batches, before the tables are compared with the
  // per-transition unions.
  automaton.end_evolutions();
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(automaton.forcing_to_1_of(i), to_1[i]) << i;
    EXPECT_EQ(automaton.forcing_to_0_of(i), to_0[i]) << i;
  }
  for (int k = 0; k < 2; k++) EXPECT_EQ(automaton.emission(k), emitted[k]) << k;
}
