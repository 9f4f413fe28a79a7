// The PFI computation on small charts whose evolutions are worked out by
// hand, its failures, its log lines, and the explicit variant.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "compiler/tovk_search.h"
#include "compiler_test_util.h"
#include "tests/support/process.h"
#include "tests/support/files.h"
#include "tests/support/text.h"
#include "utils/mode_flags.h"

namespace {

using set = std::set<int>;
using texts = std::vector<std::string>;

struct pfi_outcome {
  int result = -1;
  std::list<trans_instantanee> evolutions;
  set errors;
  std::string log;
};

// `any_order`: the evolutions as the search first asks for them, in
// whatever order is cheapest (pfi_room::free_order).
pfi_outcome pfi(tpen_BDD_fichier& f, const set& X, bool explain = false, bool any_order = false)
{
  pfi_outcome outcome;
  std::ostringstream log;
  const set none;
  pfi_room room;
  room.free_order = any_order;
  outcome.result = PFI_symbolique(f, X, none, none, &outcome.evolutions, &outcome.errors,
                                  explain, log, room);
  outcome.log = log.str();
  return outcome;
}

// Sets explain_mode for the life of the object.
struct explaining {
  explaining() { explain_mode = 1; }
  ~explaining() { explain_mode = 0; }
};

int occurrences(const std::string& text, const std::string& word)
{
  int count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    ++count;
  return count;
}

// Steps 1 (initial) and 2, input a; t1 1->2 on "a", t2 2->1 on "not a";
// step 1 emits the event output o (P action).
void two_steps(test_chart& c)
{
  c.input("a").output("o");
  c.step(1, etape_IS).action(0, 4).step(2);
  c.transition(1, {0}, {1}, "a").transition(2, {1}, {0}, "not a");
}

// Steps 1 (initial), 2 and 3, input a; t1 1->2 on "a", t2 2->3 on "=1",
// t3 3->1 on "not a".
void three_steps(test_chart& c)
{
  c.input("a").step(1, etape_IS).step(2).step(3);
  c.transition(1, {0}, {1}, "a").transition(2, {1}, {2}, "=1").transition(3, {2}, {0}, "not a");
}

// Steps 1 (initial) to 4, inputs i0 to i2; t<k+1> from step k+1 to k+2 on
// i<k>, t4 from 4 back to 1 on "not i0".
void inputs_chain(test_chart& c)
{
  c.input("i0").input("i1").input("i2").step(1, etape_IS).step(2).step(3).step(4);
  c.transition(1, {0}, {1}, "i0").transition(2, {1}, {2}, "i1").transition(3, {2}, {3}, "i2");
  c.transition(4, {3}, {0}, "not i0");
}

// One situation of a chart and the evolutions worked out by hand for it.
struct evolution_case {
  const char* what;
  std::function<void(test_chart&)> build;
  bool every_transition_guarded;
  set situation;
  texts evolutions;
};

TEST(Pfi, ComputesTheEvolutionsOfSmallCharts)
{
  const evolution_case cases[] = {
      // Split on a: the half where a does not hold is concluded first.
      {"two steps, from 1", two_steps, false, {0},
       {"[ initial: {0}, final:{0}, cond: not a cond actions : 0--> 0 ]\n",
        "[ initial: {0}, final:{1}, cond: a cond actions : 0--> 0 ]\n"}},
      // Entering step 1 emits o.
      {"two steps, from 2", two_steps, false, {1},
       {"[ initial: {1}, final:{1}, cond: a cond actions : 0--> 0 ]\n",
        "[ initial: {1}, final:{0}, cond: not a cond actions : 0--> 1 ]\n"}},
      // Step 2 is crossed within one evolution.
      {"three steps, from 1", three_steps, false, {0},
       {"[ initial: {0}, final:{0}, cond: not a cond actions : ]\n",
        "[ initial: {0}, final:{2}, cond: a cond actions : ]\n"}},
      // Guarded transitions fire only from the steps active at the start.
      {"three steps guarded, from 1", three_steps, true, {0},
       {"[ initial: {0}, final:{0}, cond: not a cond actions : ]\n",
        "[ initial: {0}, final:{1}, cond: a cond actions : ]\n"}},
      {"three steps guarded, from 2", three_steps, true, {1},
       {"[ initial: {1}, final:{2}, cond: 1 cond actions : ]\n"}},
      // A step entered and left in one evolution emits its events, under
      // their conditions; a bool output is never emitted.
      {"step crossed with actions",
       [](test_chart& c) {
         c.input("a").input("b").output("passed").output("held", "bool");
         c.step(1, etape_IS).step(2).action(0, 4, "b").action(1, 4, "1").step(3);
         c.transition(1, {0}, {1}, "a").transition(2, {1}, {2}, "=1");
         c.transition(3, {2}, {0}, "not a");
       },
       false, {0},
       {"[ initial: {0}, final:{0}, cond: not a cond actions : 0--> 0 1--> 0 ]\n",
        "[ initial: {0}, final:{2}, cond: a cond actions : 0--> b 1--> 0 ]\n"}},
      // An output named by two entered steps: either condition, whatever the
      // qualifier.
      {"two steps entered",
       [](test_chart& c) {
         c.input("a").input("b").input("c").output("o");
         c.step(1, etape_IS).step(2).action(0, 4, "b").step(3).action(0, 1, "c");
         c.transition(1, {0}, {1, 2}, "a");
       },
       false, {0},
       {"[ initial: {0}, final:{0}, cond: not a cond actions : 0--> 0 ]\n",
        "[ initial: {0}, final:{1,2}, cond: a cond actions : 0--> b or not b and c ]\n"}},
      // A chain whose transitions read inputs of their own: where i0 does
      // not hold nothing can fire, whatever the other inputs; each split is
      // on the input of the transition that can fire next.
      {"chain on inputs of its own", inputs_chain, false, {0},
       {"[ initial: {0}, final:{0}, cond: not i0 cond actions : ]\n",
        "[ initial: {0}, final:{1}, cond: i0 and not i1 cond actions : ]\n",
        "[ initial: {0}, final:{2}, cond: i0 and (i1 and not i2) cond actions : ]\n",
        "[ initial: {0}, final:{3}, cond: i0 and (i1 and i2) cond actions : ]\n"}},
      // Nothing can fire and everything is decided: one evolution under 1.
      {"nothing to fire",
       [](test_chart& c) {
         c.input("a").output("o").step(1, etape_IS).step(2).action(0, 4);
         c.transition(1, {0}, {1}, "0");
       },
       false, {0},
       {"[ initial: {0}, final:{0}, cond: 1 cond actions : 0--> 0 ]\n"}},
  };
  for (const evolution_case& k : cases) {
    SCOPED_TRACE(k.what);
    test_chart c;
    k.build(c);
    auto f = encode(c);
    if (k.every_transition_guarded) f->force_garde_transitions();
    const pfi_outcome outcome = pfi(*f, k.situation, false, true);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_TRUE(outcome.errors.empty());
    EXPECT_EQ(printed(outcome.evolutions), k.evolutions);
    // Asked for in order, the evolutions are those of the rules, traced.
    EXPECT_EQ(printed(pfi(*f, k.situation).evolutions),
              printed(pfi(*f, k.situation, true).evolutions));
  }
}

// Per final situation, the inputs that lead there and, per output, those
// under which it is emitted on the way.
std::map<set, std::vector<bdd>> reached_under(tpen_BDD_fichier& f, const pfi_outcome& outcome)
{
  bddpp_manager* m = f.man();
  std::map<set, std::vector<bdd>> reached;
  for (const trans_instantanee& e : outcome.evolutions) {
    std::vector<bdd>& r = reached[e.situation_finale];
    r.resize(1 + e.cond_actions.size(), m->Bdd_zero());
    r[0] = m->Bdd_or(r[0], e.condition);
    for (std::size_t o = 0; o < e.cond_actions.size(); ++o)
      r[1 + o] = m->Bdd_or(r[1 + o], m->Bdd_and(e.condition, e.cond_actions[o]));
  }
  return reached;
}

// A traced computation splits as soon as nothing fires, on the input of a
// transition that the edges still to learn may show cannot fire; an
// untraced one waits for those edges and looks only at the transitions
// whose upstream steps it reaches.  Both
// reach the same situations under the same inputs and emit alike; the
// untraced one in fewer evolutions.
TEST(Pfi, SplitsOnceTheEdgesAreLearntWithTheSameOutcome)
{
  const struct {
    const char* what;
    std::function<void(test_chart&)> build;
    set situation;
    std::size_t traced, untraced;  // evolutions
  } cases[] = {
      {"chain on inputs of its own", inputs_chain, {0}, 6, 4},
      {"chain on inputs of its own, from 3", inputs_chain, {2}, 8, 3},
      {"two cycles",
       [](test_chart& c) {
         c.input("a").input("b").step(1, etape_IS).step(2).step(3).step(4).step(5);
         c.transition(1, {0}, {1}, "not a").transition(2, {1}, {0}, "b");
         c.transition(3, {0}, {2}, "a and b");
         c.transition(4, {3}, {4}, "a").transition(5, {4}, {3}, "b and not a");
       },
       {3}, 4, 2},
      // t2 is looked at once step 2 is entered, under a: it reads b alone.
      {"input read again further on",
       [](test_chart& c) {
         c.input("a").input("b").step(1, etape_IS).step(2).step(3);
         c.transition(1, {0}, {1}, "a").transition(2, {1}, {2}, "a and b");
         c.transition(3, {2}, {0}, "not a");
       },
       {0}, 3, 3},
      {"step crossed with actions",
       [](test_chart& c) {
         c.input("a").input("b").input("c").output("passed").output("o");
         c.step(1, etape_IS).step(2).action(0, 4, "b").step(3).action(1, 4, "c");
         c.transition(1, {0}, {1}, "a").transition(2, {1}, {2}, "=1");
         c.transition(3, {2}, {0}, "not a and c");
       },
       {0}, 3, 2},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    test_chart c;
    k.build(c);
    auto f = encode(c);
    const pfi_outcome untraced = pfi(*f, k.situation, false, true);
    const pfi_outcome traced = pfi(*f, k.situation, true);
    ASSERT_EQ(untraced.result, 0);
    ASSERT_EQ(traced.result, 0);
    EXPECT_EQ(traced.evolutions.size(), k.traced);
    EXPECT_EQ(untraced.evolutions.size(), k.untraced);
    EXPECT_TRUE(reached_under(*f, untraced) == reached_under(*f, traced));
  }
}

// The same on charts drawn at random, some of whose transitions leave two
// steps and some guarded, from every situation of one or two steps: the same outcome, and the same
// situations reached under the same inputs with the same emissions.  (The
// transitions named by a failure are those of the first context that
// cycles or is left undecided, which the two cut apart differently.)
TEST(Pfi, SplitsOnceTheEdgesAreLearntOnChartsDrawnAtRandom)
{
  const char* const receptivities[] = {"a", "not a", "b", "a and b", "not a or c", "=1",
                                       "0", "b and not c", "X2", "a and not X3", "c"};
  unsigned seed = 12345;
  auto draw = [&](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int chart = 0; chart < 100; ++chart) {
    SCOPED_TRACE(chart);
    test_chart c;
    c.input("a").input("b").input("c").output("o").output("p");
    const int steps = 3 + static_cast<int>(draw(3));
    for (int s = 0; s < steps; ++s) {
      c.step(1 + s, s == 0 ? etape_IS : etape_NS);
      if (draw(3) == 0) c.action(static_cast<int>(draw(2)), 4, draw(2) ? "1" : "b");
    }
    const int transitions = steps + static_cast<int>(draw(4));
    for (int t = 0; t < transitions; ++t) {
      std::set<int> from{static_cast<int>(draw(static_cast<unsigned>(steps)))};
      if (draw(4) == 0) from.insert(static_cast<int>(draw(static_cast<unsigned>(steps))));
      std::set<int> to{static_cast<int>(draw(static_cast<unsigned>(steps)))};
      if (draw(4) == 0) to.insert(static_cast<int>(draw(static_cast<unsigned>(steps))));
      // Some transitions are guarded: they fire once, from the steps
      // active at the start.
      std::string receptivity = receptivities[draw(sizeof receptivities / sizeof *receptivities)];
      if (draw(4) == 0 && receptivity != "=1") receptivity += " : 1";
      c.transition(1 + t, from, to, receptivity);
    }
    auto f = encode(c);
    for (int s = 0; s < steps; ++s)
      for (int u = s; u < steps; ++u) {
        SCOPED_TRACE(printed(set{s, u}));
        const pfi_outcome untraced = pfi(*f, {s, u}, false, true);
        const pfi_outcome traced = pfi(*f, {s, u}, true);
        ASSERT_EQ(untraced.result, traced.result);
        if (traced.result == 0) {
          EXPECT_TRUE(reached_under(*f, untraced) == reached_under(*f, traced));
        } else {
          EXPECT_FALSE(untraced.errors.empty());
        }
      }
  }
}

TEST(Pfi, ReportsAnInstabilityCycle)
{
  test_chart c;
  c.step(1, etape_IS).step(2);
  c.transition(1, {0}, {1}, "=1").transition(2, {1}, {0}, "=1");
  auto f = encode(c);
  pfi_outcome outcome = pfi(*f, {0});
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(outcome.errors, (set{0}));
  EXPECT_TRUE(outcome.evolutions.empty());
  EXPECT_EQ(chaine_ens_num_grafcet_trans(*f, outcome.errors), "{t1}");
}

TEST(Pfi, KeepsTheEvolutionsSettledBeforeACycle)
{
  test_chart c;
  c.input("a").step(1, etape_IS).step(2);
  c.transition(1, {0}, {1}, "a").transition(2, {1}, {0}, "=1");
  auto f = encode(c);
  pfi_outcome outcome = pfi(*f, {0});
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(outcome.errors, (set{0}));
  EXPECT_EQ(printed(outcome.evolutions),
            (texts{"[ initial: {0}, final:{0}, cond: not a cond actions : ]\n"}));
}

TEST(Pfi, ReportsAReceptivityOnItsOwnStepsRisingEdge)
{
  test_chart c;
  c.input("a").step(1, etape_IS).step(2);
  c.transition(1, {0}, {1}, "not RE2");
  auto f = encode(c);
  pfi_outcome outcome = pfi(*f, {0});
  EXPECT_EQ(outcome.result, 2);
  EXPECT_EQ(outcome.errors, (set{0}));
  EXPECT_TRUE(outcome.evolutions.empty());
}

TEST(Pfi, TakesEachBranchOfAChoiceUnderItsOwnInput)
{
  test_chart c;
  c.input("a").input("b").step(1, etape_IS).step(2).step(3);
  c.transition(1, {0}, {1}, "a").transition(2, {0}, {2}, "b");
  c.assertion("not (a and b)");
  auto f = encode(c);
  bddpp_manager* m = f->man();
  const bdd a = f->bdd_variable("a"), b = f->bdd_variable("b");
  const bdd allowed = f->assertion(0);

  pfi_outcome outcome = pfi(*f, {0});
  ASSERT_EQ(outcome.result, 0);
  ASSERT_EQ(outcome.evolutions.size(), 3u);
  // Where the assertion holds: no input, b alone, a alone.
  const struct {
    set final;
    bdd condition;
  } expected[] = {
      {{0}, m->Bdd_and(m->Bdd_not(a), m->Bdd_not(b))},
      {{2}, b},
      {{1}, a},
  };
  int i = 0;
  for (const trans_instantanee& e : outcome.evolutions) {
    SCOPED_TRACE(i);
    EXPECT_EQ(e.situation_finale, expected[i].final);
    EXPECT_EQ(m->Bdd_and(e.condition, allowed), m->Bdd_and(expected[i].condition, allowed));
    ++i;
  }
  EXPECT_EQ(text_of(*f, outcome.evolutions.back().condition), "a");
}

// Assertions that no input satisfies leave every context empty: the
// computation gives no evolution (it used to split the empty context
// without end), and the search stops at the initial situation.  Run in a
// child under a time limit, so that an endless split fails the test.
TEST(Pfi, GivesNoEvolutionWhereNoInputSatisfiesTheAssertions)
{
  for (const char* assertion : {"a and not a", "0", "", "[0 xor 0]"}) {
    SCOPED_TRACE(assertion);
    const command_result child = run_in_child(
        [assertion] {
          test_chart c;
          c.input("a").input("b").step(1, etape_IS).step(2);
          c.transition(1, {0}, {1}, "a or b").transition(2, {1}, {0}, "not b");
          c.assertion(assertion);
          auto f = encode(c);
          const explaining on;
          const pfi_outcome outcome = pfi(*f, {0}, true);
          if (outcome.result != 0 || !outcome.evolutions.empty()) std::_Exit(3);
          if (outcome.log.find("contexte vide : aucune evolution") == std::string::npos)
            std::_Exit(4);
          std::ostringstream log;
          search_counts counts;
          delete genere_FBA_symbolique(*f, log, &counts);
          if (counts.situations != 1 || counts.evolutions != 0) std::_Exit(5);
        },
        20);
    EXPECT_FALSE(child.timed_out);
    EXPECT_EQ(child.status, 0) << child.err;
  }
}

TEST(Pfi, StartsFromEmptyResults)
{
  test_chart c;
  two_steps(c);
  auto f = encode(c);
  pfi_outcome first = pfi(*f, {0});
  std::list<trans_instantanee> evolutions = first.evolutions;
  set errors{7, 8};
  std::ostringstream log;
  // The situation may even be held by an evolution of the list cleared.
  const set& X = evolutions.back().situation_finale;
  EXPECT_EQ(PFI_symbolique(*f, X, {}, {}, &evolutions, &errors, false, log), 0);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(printed(evolutions), printed(pfi(*f, {1}).evolutions));
}

// One room serves every call on a chart: each call gives what it gives
// with a room of its own, even after a cycle ended a call with contexts
// still queued (from 1, the context "a and b" is left when "not a and b"
// cycles through t1 and t2).
TEST(Pfi, GivesTheSameEvolutionsInARoomKeptFromCallToCall)
{
  test_chart c;
  c.input("a").input("b").step(1, etape_IS).step(2).step(3).step(4).step(5);
  c.transition(1, {0}, {1}, "not a").transition(2, {1}, {0}, "b");
  c.transition(3, {0}, {2}, "a and b");
  c.transition(4, {3}, {4}, "a").transition(5, {4}, {3}, "b and not a");
  auto f = encode(c);
  pfi_room room;
  room.free_order = true;
  for (const set& X : {set{0}, set{3}, set{2}, set{0}, set{3}}) {
    SCOPED_TRACE(printed(X));
    const pfi_outcome alone = pfi(*f, X, false, true);
    pfi_outcome shared;
    std::ostringstream log;
    shared.result = PFI_symbolique(*f, X, {}, {}, &shared.evolutions, &shared.errors, false,
                                   log, room);
    EXPECT_EQ(shared.result, alone.result);
    EXPECT_EQ(shared.errors, alone.errors);
    EXPECT_EQ(printed(shared.evolutions), printed(alone.evolutions));
    EXPECT_EQ(log.str(), alone.log);
  }
  EXPECT_EQ(pfi(*f, {0}).result, 1);
  // Only t4 can fire: no split on b, which only t2 and t5 read.
  EXPECT_EQ(printed(pfi(*f, {3}, false, true).evolutions),
            (texts{"[ initial: {3}, final:{3}, cond: not a cond actions : ]\n",
                   "[ initial: {3}, final:{4}, cond: a cond actions : ]\n"}));
}

TEST(Pfi, WritesItsEndLineOncePerCall)
{
  test_chart c;
  two_steps(c);
  auto f = encode(c);
  EXPECT_EQ(pfi(*f, {0}).log, "PFI_symbolique termine\n");
  EXPECT_EQ(pfi(*f, {1}).log, "PFI_symbolique termine\n");
  test_chart cycle;
  cycle.step(1, etape_IS).step(2).transition(1, {0}, {1}, "=1").transition(2, {1}, {0}, "=1");
  auto g = encode(cycle);
  EXPECT_EQ(pfi(*g, {0}).log, "PFI_symbolique termine\n");
  explaining on;
  const std::string traced = pfi(*f, {0}, true).log;
  EXPECT_EQ(occurrences(traced, "PFI_symbolique termine"), 1);
  EXPECT_TRUE(ends_with(traced, "\nPFI_symbolique termine\n"));
}

TEST(Pfi, NumbersIterationsAcrossContextsAndAfreshPerCall)
{
  test_chart c;
  two_steps(c);
  auto f = encode(c);
  explaining on;
  const std::string first = pfi(*f, {0}, true).log;
  EXPECT_EQ(occurrences(first, "\niteration "), 6);
  EXPECT_EQ(occurrences(first, "depilement d'un contexte"), 2);
  const std::string second = pfi(*f, {0}, true).log;
  EXPECT_NE(second.find("iteration 1\n"), std::string::npos);
  EXPECT_EQ(second.find("iteration 7"), std::string::npos);
}

TEST(Pfi, TracesTheComputationIntoTheLog)
{
  test_chart c;
  two_steps(c);
  auto f = encode(c);
  explaining on;
  const std::string trace = pfi(*f, {0}, true).log;
  EXPECT_EQ(trace, read_file(std::string(TOVK_GOLDEN_DIR) + "/two_steps_from_1.txt"));
}

TEST(InitialSituation, TakesTheStepsOfKindIS)
{
  test_chart c;
  c.step(1, etape_IS).step(2).step(3, etape_IS).step(4, etape_EIS).step(5, etape_SEIS);
  auto f = encode(c);
  set initial{9};
  lis_Xtheta(*f, initial);
  EXPECT_EQ(initial, (set{0, 2, 9}));

  test_chart only_encapsulated;
  only_encapsulated.step(1, etape_EIS).step(2);
  auto g = encode(only_encapsulated);
  set none;
  lis_Xtheta(*g, none);
  EXPECT_TRUE(none.empty());
}

// ---------------------------------------------------------------------------
// The explicit variant

TEST(ExplicitPfi, EvolvesForOneInputValuation)
{
  test_chart c;
  two_steps(c);
  auto f = encode(c);
  set X{0}, none, a_true{0}, final{42}, actions{42}, errors{42};
  std::ostringstream log;
  EXPECT_EQ(PFI(*f, X, none, a_true, &final, &actions, &errors, false, log), 0);
  EXPECT_EQ(final, (set{1}));
  EXPECT_EQ(actions, (set{}));
  EXPECT_EQ(errors, (set{42}));
  // W empty: a is false.
  EXPECT_EQ(PFI(*f, X, none, none, &final, &actions, &errors, false, log), 0);
  EXPECT_EQ(final, (set{0}));
  set X2{1};
  EXPECT_EQ(PFI(*f, X2, none, none, &final, &actions, &errors, false, log), 0);
  EXPECT_EQ(final, (set{0}));
  EXPECT_EQ(actions, (set{0}));
  EXPECT_EQ(log.str(), "");
}

TEST(ExplicitPfi, ReportsCyclesAndUndecidedTransitions)
{
  test_chart c;
  c.step(1, etape_IS).step(2).transition(1, {0}, {1}, "=1").transition(2, {1}, {0}, "=1");
  auto f = encode(c);
  set X{0}, none, final{42}, actions{42}, errors;
  std::ostringstream log;
  EXPECT_EQ(PFI(*f, X, none, none, &final, &actions, &errors, false, log), 1);
  EXPECT_EQ(errors, (set{0}));
  EXPECT_EQ(final, (set{42}));
  EXPECT_EQ(actions, (set{42}));

  test_chart d;
  d.input("a").step(1, etape_IS).step(2).transition(1, {0}, {1}, "not RE2");
  auto g = encode(d);
  explaining on;
  EXPECT_EQ(PFI(*g, X, none, none, &final, &actions, &errors, true, log), 2);
  EXPECT_EQ(errors, (set{0}));
  EXPECT_NE(log.str().find("NON PARTITION sur les ensembles Tcnf et Tcf\n{} soit {}\n{} soit {}\n"),
            std::string::npos);
}

TEST(ExplicitPfi, BuildersOfItsOwn)
{
  test_chart c;
  c.input("a").input("b").step(1, etape_IS).step(2).step(3);
  c.transition(1, {0}, {1}, "a").transition(2, {1}, {2}, "b").transition(3, {2}, {0}, "a :");
  auto f = encode(c);
  valuateur v(*f);
  pec_etapes_initiales(v, *f, {0});
  const int FE1 = 5, RE2 = 8;
  set X{0}, none, fe1{FE1}, re2{RE2}, t0{0};
  // Not guarded, its step active, its falling edge in B: taken unless in T.
  EXPECT_EQ(cree_Tcnf_MPI(*f, X, none, fe1, none, v), (set{0, 2}));
  EXPECT_EQ(cree_Tcnf_MPI(*f, X, none, fe1, t0, v), (set{2}));
  // A step outside X not entered.
  EXPECT_EQ(cree_Tcnf_MPI(*f, X, re2, none, none, v), (set{1, 2}));

  set all{0, 1, 2}, some{1, 2};
  EXPECT_EQ(cree_Tk_MPI(*f, all, some), (set{0, 1}));

  set A{0}, CA{0}, B{2}, empty;
  EXPECT_TRUE(f->man()->Bdd_is_tautology(inputversbdd(*f, empty, empty, empty, empty), 1));
  EXPECT_EQ(text_of(*f, inputversbdd(*f, empty, B, empty, empty)), "not b");
  EXPECT_EQ(text_of(*f, inputversbdd(*f, A, B, CA, empty)), "a and not b");
}

}  // namespace
