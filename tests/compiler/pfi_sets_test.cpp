// The transition and edge sets of the PFI computation, the splitting
// literal, the set printers, the evolutions and the queue of contexts.
#include <gtest/gtest.h>

#include <sstream>

#include "compiler_test_util.h"
#include "tests/support/capture_stderr.h"

namespace {

using set = std::set<int>;

// Inputs a, b.  Steps 1 to 4 at positions 0 to 3 (step 4 linked to nothing).
//   t0: {} -> {0} "=1"      no upstream step
//   t1: {1} -> {2} ":"      guarded, always true
//   t2: {1,2} -> {0} "a"    two upstream steps
//   t3: {0} -> {1} "0"      never
// Variables: a 0, a_pre_ 1, b 2, b_pre_ 3, then RE FE X RTL of step n at
// 4n, 4n+1, 4n+2, 4n+3 (step 1 from 4).
class RuleSets : public ::testing::Test {
 protected:
  RuleSets()
  {
    chart.input("a").input("b");
    chart.step(1, etape_IS).step(2).step(3).step(4);
    chart.transition(1, {}, {0}, "=1").transition(2, {1}, {2}, ":");
    chart.transition(3, {1, 2}, {0}, "a").transition(4, {0}, {1}, "0");
    f = encode(chart);
  }
  static int RE(int step) { return 4 * step; }
  static int FE(int step) { return 4 * step + 1; }

  valuateur situation(const set& X)
  {
    valuateur v(*f);
    pec_etapes_initiales(v, *f, X);
    return v;
  }
  test_chart chart;
  std::unique_ptr<tpen_BDD_fichier> f;
};

TEST_F(RuleSets, TransitionsThatSurelyDoNotFire)
{
  const set X{0};
  valuateur v = situation(X);
  // t3 is false; t1 is guarded with its step inactive at the start.
  EXPECT_EQ(cree_Tcnf(*f, X, {}, v), (set{1, 3}));
  // t2's steps 2 and 3 are both outside X: either one not entered is enough.
  EXPECT_EQ(cree_Tcnf(*f, X, {RE(3)}, v), (set{1, 2, 3}));
  EXPECT_EQ(cree_Tcnf(*f, X, {RE(2)}, v), (set{1, 2, 3}));
  // A step of X entered or not changes nothing.
  EXPECT_EQ(cree_Tcnf(*f, X, {RE(1)}, v), (set{1, 3}));
  EXPECT_EQ(cree_Tcnf(*f, {1}, {}, situation({1})), (set{3}));
}

TEST_F(RuleSets, TransitionsThatCanFire)
{
  valuateur v = situation({0});
  // t0 has no upstream step: enabled in every situation.
  EXPECT_EQ(cree_Tpf(*f, {0}, {}, v), (set{0}));
  EXPECT_EQ(cree_Tsf(*f, {0}, {0}, v), (set{0}));
  EXPECT_EQ(cree_Tpf(*f, {}, {}, situation({})), (set{0}));
  // The guarded t1 needs its step active from the start of the evolution:
  // entered during it (in Xk, or with its rising edge in Ecp) is not enough.
  EXPECT_EQ(cree_Tsf(*f, {0}, {0, 1}, v), (set{0}));
  EXPECT_EQ(cree_Tpf(*f, {0}, {RE(2)}, v), (set{0}));
  valuateur w = situation({1});
  EXPECT_EQ(cree_Tpf(*f, {1}, {}, w), (set{0, 1}));
  EXPECT_EQ(cree_Tsf(*f, {1}, {1}, w), (set{0, 1}));
  EXPECT_EQ(cree_Tsf(*f, {1}, {2}, w), (set{0}));
  // The unguarded t2, once a holds: its steps active now, or entered.
  w.vrai(0);
  EXPECT_EQ(cree_Tpf(*f, {1}, {RE(3)}, w), (set{0, 1, 2}));
  EXPECT_EQ(cree_Tpf(*f, {1}, {}, w), (set{0, 1}));
  EXPECT_EQ(cree_Tsf(*f, {1}, {1, 2}, w), (set{0, 1, 2}));
}

TEST_F(RuleSets, NewPresentAndAbsentEdges)
{
  EXPECT_EQ(cree_delta_Ecp(*f, {}, {2}), (set{RE(1), FE(2), FE(3)}));
  EXPECT_EQ(cree_delta_Ecp(*f, {FE(2), RE(1)}, {2}), (set{FE(3)}));
  EXPECT_EQ(cree_delta_Ecp(*f, {}, {}), (set{}));
  // With T empty: only step 4, linked to nothing, is neither left nor entered.
  EXPECT_EQ(cree_delta_Eca(*f, {}, {}), (set{RE(4), FE(4)}));
  EXPECT_EQ(cree_delta_Eca(*f, {RE(4)}, {}), (set{FE(4)}));
  // Only t3 leaves step 1 and only t3 enters step 2.
  EXPECT_EQ(cree_delta_Eca(*f, {}, {3}), (set{FE(1), RE(2), RE(4), FE(4)}));
}

// The edges that T leaves absent, updated from a subset of T by the
// transitions added, are those computed afresh; every pair of a set of
// transitions and a subset of it.
TEST_F(RuleSets, AbsentEdgesUpdatedByTheTransitionsAdded)
{
  const int n = f->nbr_transitions();
  for (int bigger = 0; bigger < (1 << n); ++bigger)
    for (int smaller = bigger;; smaller = (smaller - 1) & bigger) {
      index_set T(n), before(n), added(n);
      for (int t = 0; t < n; ++t) {
        if ((bigger >> t & 1) != 0) T.insert(t);
        if ((smaller >> t & 1) != 0) before.insert(t);
      }
      added = T;
      added.erase_all(before);
      index_set absent = pfi_bits::absent_edges(*f, before);
      pfi_bits::absent_edges_added(*f, T, added, absent);
      EXPECT_EQ(absent.to_set(), cree_delta_Eca(*f, {}, T.to_set())) << bigger << " " << smaller;
      if (smaller == 0) break;
    }
}

TEST_F(RuleSets, LoadersAssignTheirVariables)
{
  valuateur v(*f);
  pec_etapes_initiales(v, *f, {0, 2});
  EXPECT_EQ(v.valeur(f->x_index(0)), 1);
  EXPECT_EQ(v.valeur(f->x_index(1)), 0);
  EXPECT_EQ(v.valeur(f->x_index(2)), 1);
  EXPECT_EQ(v.valeur(f->x_index(3)), 0);
  pec_ev_present(v, {RE(1), FE(2)});
  pec_cond_vrai(v, {0});
  pec_ev_absent(v, {RE(3)});
  pec_cond_faux(v, {2});
  EXPECT_EQ(v.valeur(RE(1)), 1);
  EXPECT_EQ(v.valeur(FE(2)), 1);
  EXPECT_EQ(v.valeur(0), 1);
  EXPECT_EQ(v.valeur(RE(3)), 0);
  EXPECT_EQ(v.valeur(2), 0);
  EXPECT_EQ(v.cond(2), 0);
}

// Steps 1 to 4; t0 {0}->{3} "=1", t1 {0,1}->{3} "=1", t2 {1,2}->{3} "=1",
// t3 {2}->{3} "a": each of t0..t2 shares a step with the next transition.
class FiringSet : public ::testing::Test {
 protected:
  FiringSet()
  {
    chart.input("a").step(1, etape_IS).step(2).step(3).step(4);
    chart.transition(1, {0}, {3}, "=1").transition(2, {0, 1}, {3}, "=1");
    chart.transition(3, {1, 2}, {3}, "=1").transition(4, {2}, {3}, "a");
    chart.transition(5, {3}, {0}, "0 : 0");
    f = encode(chart);
  }
  test_chart chart;
  std::unique_ptr<tpen_BDD_fichier> f;
};

TEST_F(FiringSet, WaitsForUndecidedCompetitors)
{
  const set X{0, 1, 2};
  valuateur v(*f);
  pec_etapes_initiales(v, *f, X);
  const set Tsf = cree_Tsf(*f, X, X, v);
  EXPECT_EQ(Tsf, (set{0, 1, 2}));
  // t3 undecided removes t2, then t1, then t0: one round each.
  EXPECT_EQ(cree_Tprimk(*f, Tsf, {}), (set{}));
  EXPECT_EQ(cree_Tprimk(*f, Tsf, {3}), (set{0, 1, 2}));
  EXPECT_EQ(cree_Tprimk(*f, {0, 1}, {}), (set{}));
  EXPECT_EQ(cree_Tprimk(*f, {0}, {1}), (set{0}));
  // Two transitions leaving one step fire together.
  EXPECT_EQ(cree_Tprimk(*f, {0, 1}, {2}), (set{0, 1}));
}

TEST_F(FiringSet, FiresOnlyOnceTheDownstreamFallingEdgesAreKnown)
{
  const int FE4 = 2 + 4 * 3 + 1;
  const set Tsf{0, 1, 2};
  EXPECT_EQ(cree_Tk(*f, Tsf, {}, {3}, {}, {}), (set{}));
  EXPECT_EQ(cree_Tk(*f, Tsf, {}, {3}, {}, {FE4}), (set{0, 1, 2}));
  EXPECT_EQ(cree_Tk(*f, Tsf, {}, {3}, {FE4}, {}), (set{0, 1, 2}));
  // A fired transition stays unless it is guarded.
  EXPECT_EQ(cree_Tk(*f, Tsf, {0, 4}, {3}, {FE4}, {}), (set{0, 1, 2}));
  f->force_garde_transitions();
  EXPECT_EQ(cree_Tk(*f, Tsf, {0, 4}, {3}, {FE4}, {}), (set{1, 2}));
}

// Inputs a, b; t0 {0}->{1} "a", t1 {0}->{2} "b", t2 {1}->{0} "a and b",
// t3 {2}->{0} "not a".
class SplittingLiteral : public ::testing::Test {
 protected:
  SplittingLiteral()
  {
    chart.input("a").input("b").step(1, etape_IS).step(2).step(3);
    chart.transition(1, {0}, {1}, "a").transition(2, {0}, {2}, "b");
    chart.transition(3, {1}, {0}, "a and b").transition(4, {2}, {0}, "not a");
    f = encode(chart);
  }
  std::string literal(const set& X, const set& Ecp, const set& Tcnf, const set& Tcf)
  {
    valuateur v(*f);
    pec_etapes_initiales(v, *f, X);
    return text_of(*f, help_Tpf(*f, X, Ecp, {}, Tcnf, Tcf, v));
  }
  test_chart chart;
  std::unique_ptr<tpen_BDD_fichier> f;
};

TEST_F(SplittingLiteral, TakesTheLastEnabledTransitionThatReadsAnInput)
{
  EXPECT_EQ(literal({0}, {}, {}, {}), "b");
  // A product gives the literal of its first variable; a negative literal
  // keeps its sign.
  EXPECT_EQ(literal({1}, {}, {}, {}), "a");
  EXPECT_EQ(literal({2}, {}, {}, {}), "not a");
  // Steps known to be entered enable their transitions.
  EXPECT_EQ(literal({}, {8}, {}, {}), "a");  // RE2
  // Nothing enabled: the undecided transitions, the last one winning.
  EXPECT_EQ(literal({}, {}, {}, {}), "not a");
  EXPECT_EQ(literal({}, {}, {3}, {2}), "b");
  EXPECT_EQ(literal({}, {}, {0, 1, 2, 3}, {}), "0");
}

TEST_F(SplittingLiteral, IsZeroOnceEveryReceptivityIsDecided)
{
  valuateur v(*f);
  pec_etapes_initiales(v, *f, {0});
  v.vrai(0);
  v.faux(2);
  EXPECT_TRUE(f->man()->Bdd_is_tautology(help_Tpf(*f, {0}, {}, {}, {}, {}, v), 0));
}

// ---------------------------------------------------------------------------
// Printers

TEST(SetPrinters, NameTransitionsStepsAndVariables)
{
  test_chart chart;
  chart.input("a").step(1, etape_IS).step(2);
  chart.transition(1, {0}, {1}, "a").transition(9, {1}, {0}, "=1").transition(5, {1}, {0}, "=1");
  auto f = encode(chart);
  EXPECT_EQ(chaine_ens_num_grafcet_trans(*f, {0, 2}), "{t1,t5}");
  EXPECT_EQ(chaine_ens_num_grafcet_trans(*f, {1, 2}), "{t9,t5}");
  EXPECT_EQ(chaine_ens_num_grafcet_trans(*f, {2}), "{t5}");
  EXPECT_EQ(chaine_ens_num_grafcet_trans(*f, {}), "{}");

  std::ostringstream out;
  affiche_ens_num_grafcet_trans(out, *f, {0, 2});
  affiche_ens_nom_etapes(out, *f, {0, 1});
  affiche_ens_nom_event(out, *f, {6, 3});  // RE2, FE1
  affiche_ens_nom_cond(out, *f, {0});
  affiche_ens_nom_etapes(out, *f, {});
  EXPECT_EQ(out.str(), " soit {t1,t5} soit {X1,X2} soit {FE1,RE2} soit {a} soit {}");

  std::ostringstream lines;
  ligne_etapes(lines, *f, {1});
  bloc_evenements(lines, *f, {2});
  ligne_transitions(lines, *f, {});
  EXPECT_EQ(lines.str(), "{1} soit {X2}\n{2}\n soit {RE1}\n{} soit {}\n");
}

// ---------------------------------------------------------------------------
// Evolutions and contexts

class Evolutions : public ::testing::Test {
 protected:
  Evolutions()
  {
    chart.input("a").output("o").output("p", "bool").step(1, etape_IS).step(2).step(3);
    f = encode(chart);
    other = encode(chart);
    m = f->man();
    actions[0] = m->Bdd_zero();
    actions[1] = m->Bdd_zero();
  }
  static std::string print(const trans_instantanee& e)
  {
    std::ostringstream out;
    out << e;
    return out.str();
  }
  test_chart chart;
  std::unique_ptr<tpen_BDD_fichier> f, other;
  bddpp_manager* m;
  bdd actions[2];
};

TEST_F(Evolutions, PrintOnOneLine)
{
  trans_instantanee e(set{0, 1}, set{2}, actions, m->Bdd_one(), f.get());
  EXPECT_EQ(print(e), "[ initial: {0,1}, final:{2}, cond: 1 cond actions : 0--> 0 1--> 0 ]\n");
  actions[0] = f->bdd_variable("a");
  trans_instantanee g(set{2}, set{0}, actions, m->Bdd_not(f->bdd_variable("a")), f.get());
  EXPECT_EQ(print(g), "[ initial: {2}, final:{0}, cond: not a cond actions : 0--> a 1--> 0 ]\n");

  test_chart bare;
  bare.step(1, etape_IS);
  auto without_outputs = encode(bare);
  trans_instantanee h(set{0}, set{0}, nullptr, without_outputs->man()->Bdd_one(),
                      without_outputs.get());
  EXPECT_EQ(print(h), "[ initial: {0}, final:{0}, cond: 1 cond actions : ]\n");
}

TEST_F(Evolutions, CompareBySituationsAndChart)
{
  trans_instantanee e(set{0}, set{1}, actions, m->Bdd_one(), f.get());
  trans_instantanee same(set{0}, set{1}, actions, f->bdd_variable("a"), f.get());
  trans_instantanee elsewhere(set{0}, set{2}, actions, m->Bdd_one(), f.get());
  trans_instantanee other_chart(set{0}, set{1}, actions, other->man()->Bdd_one(), other.get());
  EXPECT_FALSE(e != same);
  EXPECT_TRUE(e != elsewhere);
  EXPECT_TRUE(e != other_chart);
  std::list<trans_instantanee> all{elsewhere, e};
  EXPECT_EQ(item_where(all, same), 2);
}

TEST_F(Evolutions, CopyAndAssign)
{
  trans_instantanee e(set{0}, set{1}, actions, f->bdd_variable("a"), f.get());
  trans_instantanee blank;
  EXPECT_EQ(blank.fichier, nullptr);
  EXPECT_TRUE(blank.cond_actions.empty());
  EXPECT_EQ(blank.condition.node(), nullptr);

  blank = e;
  EXPECT_EQ(print(blank), print(e));
  EXPECT_EQ(blank.cond_actions.size(), 2u);
  trans_instantanee copy(e);
  EXPECT_EQ(print(copy), print(e));
  const trans_instantanee other_blank;
  trans_instantanee chartless_copy(other_blank);
  EXPECT_EQ(chartless_copy.fichier, nullptr);

  capture_stderr errors;
  copy = trans_instantanee();
  EXPECT_EQ(errors.text(), "in ``trans_instantanee::operator='': bad initialisation\n");
  EXPECT_EQ(copy.fichier, nullptr);
  EXPECT_EQ(copy.condition.node(), nullptr);
  EXPECT_TRUE(copy.situation_finale.empty());

  trans_instantanee no_chart(set{0}, set{1}, actions, m->Bdd_one(), nullptr);
  EXPECT_EQ(no_chart.condition.node(), nullptr);
  EXPECT_TRUE(no_chart.cond_actions.empty());
}

// Refilling an evolution gives what the constructor gives, whatever the
// sizes of the situations it held: larger, smaller, empty, or those of an
// evolution without chart.
TEST_F(Evolutions, RefilledAsTheConstructorMakesThem)
{
  actions[1] = f->bdd_variable("a");
  const struct {
    set held_initial, held_final, initial, final;
  } cases[] = {
      {{0, 1, 2, 3}, {4, 5, 6}, {1}, {2}},
      {{0}, {1}, {0, 2, 4}, {1, 3, 5, 7}},
      {{}, {}, {3}, {}},
      {{5, 6}, {}, {}, {0, 1}},
  };
  for (const auto& k : cases) {
    trans_instantanee e(k.held_initial, k.held_final, nullptr, bdd(), nullptr);
    index_set final_bits(0);
    for (int s : k.final) final_bits.insert(s);
    e.reprend(k.initial, final_bits, actions, m->Bdd_not(f->bdd_variable("a")), f.get());
    const trans_instantanee made(k.initial, k.final, actions,
                                 m->Bdd_not(f->bdd_variable("a")), f.get());
    EXPECT_EQ(e.situation_initiale, k.initial);
    EXPECT_EQ(e.situation_finale, k.final);
    EXPECT_EQ(e.fichier, f.get());
    EXPECT_EQ(e.condition, made.condition);
    EXPECT_EQ(e.cond_actions, made.cond_actions);
    EXPECT_EQ(print(e), print(made));
  }
}

TEST_F(Evolutions, ObsoleteConstructorWarns)
{
  capture_stderr errors;
  trans_instantanee e(1, 2, actions, m->Bdd_one(), f.get());
  EXPECT_EQ(errors.text(), " A NE PLUS UTILISER ! \n");
  EXPECT_EQ(e.situation_initiale, (set{1}));
  EXPECT_EQ(e.situation_finale, (set{2}));
}

TEST(Contexts, ComeBackInTheOrderTheyWerePushed)
{
  test_chart chart;
  chart.input("a").step(1, etape_IS).step(2).transition(1, {0}, {1}, "a");
  auto f = encode(chart);
  tpe_contexte queue;
  EXPECT_TRUE(queue.empty());
  valuateur v(*f);
  v.vrai(0);
  queue.push({0}, {1}, {2}, {3}, {4}, v);
  queue.push({10}, {11}, {12}, {13}, {14}, valuateur(*f));
  queue.push({20}, {}, {}, {}, {}, v);

  set X, Ecp, Eca, Tcf, Tcnf;
  valuateur popped(*f);
  queue.pop(X, Ecp, Eca, Tcf, Tcnf, popped);
  EXPECT_EQ(X, (set{0}));
  EXPECT_EQ(Ecp, (set{1}));
  EXPECT_EQ(Eca, (set{2}));
  EXPECT_EQ(Tcf, (set{3}));
  EXPECT_EQ(Tcnf, (set{4}));
  EXPECT_EQ(popped.cond(0), 0);
  EXPECT_EQ(popped.valeur(0), 2);
  queue.pop(X, Ecp, Eca, Tcf, Tcnf, popped);
  EXPECT_EQ(X, (set{10}));
  EXPECT_EQ(popped.cond(0), 2);
  EXPECT_FALSE(queue.empty());
  queue.pop(X, Ecp, Eca, Tcf, Tcnf, popped);
  EXPECT_EQ(X, (set{20}));
  EXPECT_TRUE(queue.empty());
}

// The queue reuses the room of the contexts popped: pushes and pops that
// wrap around its slots, then outgrow them while wrapped, still give the
// contexts back in order, with the sets derived from them.
TEST(Contexts, ComeBackInOrderWhenTheirRoomIsReused)
{
  test_chart chart;
  chart.input("a").step(1, etape_IS).step(2).transition(1, {0}, {1}, "a");
  auto f = encode(chart);
  tpe_contexte queue;
  valuateur v(*f);
  int pushed = 0, popped = 0;
  // Context n: X = {n}, Tcnf = {n + 1}, entered = {n + 2}, absent = {n + 3}
  // known for odd n; its valuation knows a when n is even.
  auto push = [&] {
    const int n = pushed++;
    index_set X(0), none(0), Tcnf(0);
    X.insert(n);
    Tcnf.insert(n + 1);
    tpe_contexte::derived_sets derived;
    derived.entered.insert(n + 2);
    derived.absent.insert(n + 3);
    derived.absent_known = n % 2 == 1;
    valuateur w(*f);
    if (n % 2 == 0) w.vrai(0);
    queue.push_bits(X, none, none, none, Tcnf, w, derived);
  };
  auto pop = [&] {
    const int n = popped++;
    SCOPED_TRACE(n);
    index_set X, Ecp, Eca, Tcf, Tcnf;
    tpe_contexte::derived_sets derived;
    derived.unentered.insert(40);
    queue.pop_bits(X, Ecp, Eca, Tcf, Tcnf, v, derived);
    EXPECT_EQ(X.to_set(), (set{n}));
    EXPECT_TRUE(Ecp.empty() && Eca.empty() && Tcf.empty());
    EXPECT_EQ(Tcnf.to_set(), (set{n + 1}));
    EXPECT_EQ(derived.entered.to_set(), (set{n + 2}));
    EXPECT_TRUE(derived.unentered.empty());
    EXPECT_EQ(derived.absent.to_set(), (set{n + 3}));
    EXPECT_EQ(derived.absent_known, n % 2 == 1);
    EXPECT_EQ(v.cond(0), n % 2 == 0 ? 0 : 2);
    EXPECT_EQ(v.valeur(0), 2);
  };
  for (int k = 0; k < 3; ++k) push();
  for (int k = 0; k < 2; ++k) pop();
  for (int k = 0; k < 6; ++k) push();  // wraps, then grows while wrapped
  pop();
  push();
  while (!queue.empty()) pop();
  EXPECT_EQ(popped, pushed);
  push();
  queue.clear();
  EXPECT_TRUE(queue.empty());
}

}  // namespace
