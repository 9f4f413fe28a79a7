// The text of a BDD and the three-valued valuations.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "compiler_test_util.h"

namespace {

// Fixture holding a chart with inputs a, b and c and one initial step, the file it encodes, that
// file's BDD manager, and the BDDs of the three inputs.
class BddText : public ::testing::Test {
 protected:
  BddText()
  {
    chart.input("a").input("b").input("c").step(1, etape_IS);
    f = encode(chart);
    m = f->man();
    a = f->bdd_variable("a");
    b = f->bdd_variable("b");
    c = f->bdd_variable("c");
  }
  test_chart chart;
  std::unique_ptr<tpen_BDD_fichier> f;
  bddpp_manager* m;
  bdd a, b, c;
};

// Each node is written as "v and (high) or not v and (low)": a branch to 1 leaves the bare literal
// and a branch to 0 drops its half. Parentheses appear only where a disjunction sits under "and".
// For a or b, a's high branch is 1, giving "a", and its low branch is b, giving "not a and b";
// together they read "a or not a and b".
TEST_F(BddText, ExpandsEachNodeOnItsTopVariable)
{
  const struct {
    bdd function;
    const char* text;
  } cases[] = {
      {a, "a"},
      {m->Bdd_not(a), "not a"},
      {m->Bdd_and(a, b), "a and b"},
      {m->Bdd_or(a, b), "a or not a and b"},
      {m->Bdd_xor(a, b), "a and not b or not a and b"},
      {m->Bdd_and(a, m->Bdd_or(b, c)), "a and (b or not b and c)"},
      {m->Bdd_and(m->Bdd_not(a), m->Bdd_not(b)), "not a and not b"},
      {m->Bdd_or(m->Bdd_and(a, b), m->Bdd_and(m->Bdd_not(a), c)),
       "a and b or not a and c"},
      {m->Bdd_or(m->Bdd_and(a, m->Bdd_xor(b, c)), m->Bdd_not(a)),
       "a and (b and not c or not b and c) or not a"},
  };
  // Mode 0 with an empty prefix and suffix writes the bare input names.
  for (const auto& k : cases) EXPECT_EQ(f->bddtoString(k.function, 0, "", ""), k.text);
}

// The mode changes how constants are written: in mode 1 the one BDD is "tick" and the zero BDD is
// "not tick", while modes 0 and 2 write "1" and "0".
TEST_F(BddText, WritesConstantsAndNamesByMode)
{
  EXPECT_EQ(f->bddtoString(m->Bdd_one(), 0, "", ""), "1");
  EXPECT_EQ(f->bddtoString(m->Bdd_zero(), 0, "", ""), "0");
  EXPECT_EQ(f->bddtoString(m->Bdd_one(), 1, "", ""), "tick");
  EXPECT_EQ(f->bddtoString(m->Bdd_zero(), 1, "", ""), "not tick");
  EXPECT_EQ(f->bddtoString(m->Bdd_zero(), 2, "", ""), "0");
  // A default-constructed bdd gives empty text in modes 0 and 1, whatever prefix and suffix are
  // passed.
  for (int mode : {0, 1}) EXPECT_EQ(f->bddtoString(bdd(), mode, "P", "S"), "");
  // The prefix and suffix wrap each variable name, so a becomes "i.a_"; the operators are left
  // bare.
  EXPECT_EQ(f->bddtoString(m->Bdd_and(m->Bdd_not(a), m->Bdd_or(b, c)), 0, "i.", "_"),
            "not i.a_ and (i.b_ or not i.b_ and i.c_)");
}

// ---------------------------------------------------------------------------
// Valuations

// Inputs a, b; steps 1, 2; t0 "=1", t1 guarded on a, t2 "a and not b",
// t3 "X1" (a step variable only).
class Valuation : public ::testing::Test {
 protected:
  Valuation()
  {
    chart.input("a").input("b").step(1, etape_IS).step(2);
    // The trailing " :" makes transition 1 guarded, which the printed valuations show as GARDE.
    chart.transition(1, {0}, {1}, "=1").transition(2, {1}, {0}, "a :");
    chart.transition(3, {0}, {1}, "a and not b").transition(4, {1}, {0}, "X1 and not X2");
    f = encode(chart);
    m = f->man();
  }
  // Checks that operator<< and put write the same text, then returns that text.
  std::string printed_form(const valuateur& v) const
  {
    std::ostringstream out;
    out << v;
    std::ostringstream put;
    v.put(put);
    EXPECT_EQ(out.str(), put.str());
    return out.str();
  }
  test_chart chart;
  std::unique_ptr<tpen_BDD_fichier> f;
  bddpp_manager* m;
};

// A fresh valuation holds 2 for every variable. Transition 0, on "=1", is already VRAI; the others
// stay INCONNU under the context 1.
TEST_F(Valuation, StartsUnknownWithTheReceptivities)
{
  valuateur v(*f);
  for (int i = 0; i < f->nombre_variables(); ++i) EXPECT_EQ(v.valeur(i), 2);
  EXPECT_EQ(printed_form(v),
            " valuations \n"
            " transition: 0 (NON GARDE,VRAI)\n"
            " transition: 1 (GARDE,INCONNU)\n"
            " transition: 2 (NON GARDE,INCONNU)\n"
            " transition: 3 (NON GARDE,INCONNU)\n"
            "contraintes : 1\n");
  for (int t = 0; t < 4; ++t) EXPECT_EQ(v.garde(t), 0);
}

TEST_F(Valuation, EvaluatesTheReceptivitiesAsValuesAreAssigned)
{
  // Variable indices: a is 0 and b is 2. cond gives 0 for a receptivity that holds, 1 for one that
  // fails and 2 for unknown, so it is the reverse of valeur, which gives 1 for true.
  const int a = 0, b = 2;
  valuateur v(*f);
  // Making a true settles t1 as holding (0). t2, "a and not b", still waits on b (2) until b is
  // made false.
  v.vrai(a);
  EXPECT_EQ(v.cond(1), 0);
  EXPECT_EQ(v.cond(2), 2);
  v.faux(b);
  EXPECT_EQ(v.cond(2), 0);
  EXPECT_EQ(v.valeur(a), 1);
  EXPECT_EQ(v.valeur(b), 0);

  valuateur w(*f);
  // With a false, both t1 and t2 fail (1).
  w.faux(a);
  EXPECT_EQ(w.cond(2), 1);
  EXPECT_EQ(w.cond(1), 1);
  // A variable that no receptivity reads only changes its value.
  w.vrai(1);
  EXPECT_EQ(w.valeur(1), 1);
  EXPECT_EQ(text_of(*f, f->bdd_receptivite_transition(2)), "a and not b");
}

// Copy construction and assignment, including self-assignment, keep each transition's cond and the
// context constraint, but every variable value goes back to 2.
TEST_F(Valuation, CopiesKeepTheReceptivitiesButNotTheValues)
{
  valuateur v(*f);
  v.vrai(0);
  v.contraint_contexte(m->Bdd_not(f->bdd_variable("b")));
  valuateur copy(v);
  valuateur assigned(*f);
  assigned = v;
  assigned = assigned;
  for (const valuateur* w : {&copy, &assigned}) {
    for (int t = 0; t < 4; ++t) EXPECT_EQ(w->cond(t), v.cond(t));
    for (int i = 0; i < f->nombre_variables(); ++i) EXPECT_EQ(w->valeur(i), 2);
    EXPECT_EQ(w->contraintes_evol(), v.contraintes_evol());
  }
}

// Constraining by 1 leaves every input part as in a fresh valuation. Constraining by a settles t1
// and reduces t2's input part to "not b". A later constraint by not b is conjoined with it, giving
// "a and not b".
TEST_F(Valuation, ConstrainsTheContext)
{
  const bdd a = f->bdd_variable("a"), b = f->bdd_variable("b");
  valuateur v(*f);
  v.contraint_contexte(m->Bdd_one());
  EXPECT_TRUE(m->Bdd_is_tautology(v.contraintes_evol(), 1));
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(v.bdd_entrees(t), valuateur(*f).bdd_entrees(t)) << t;

  v.contraint_contexte(a);
  EXPECT_EQ(v.cond(1), 0);
  EXPECT_EQ(text_of(*f, v.bdd_entrees(2)), "not b");
  v.contraint_contexte(m->Bdd_not(b));
  EXPECT_EQ(v.contraintes_evol(), m->Bdd_and(a, m->Bdd_not(b)));
  EXPECT_EQ(v.cond(2), 0);
  EXPECT_EQ(printed_form(v),
            " valuations \n"
            " transition: 0 (NON GARDE,VRAI)\n"
            " transition: 1 (GARDE,VRAI)\n"
            " transition: 2 (NON GARDE,VRAI)\n"
            " transition: 3 (NON GARDE,INCONNU)\n"
            "contraintes : a and not b\n");
}

// bdd_entrees drops the step variables from a receptivity. "X1 and not X2" is satisfiable, so its
// input part is 1 until a step value decides it.
TEST_F(Valuation, QuantifiesTheInternalVariablesOutOfTheInputPart)
{
  valuateur v(*f);
  // "X1 and not X2" reads step variables only: satisfiable, so 1.
  EXPECT_TRUE(m->Bdd_is_tautology(v.bdd_entrees(3), 1));
  EXPECT_EQ(text_of(*f, v.bdd_entrees(2)), "a and not b");
  // Once this step variable is true, t3 fails (cond 1) and its input part becomes 0.
  v.vrai(f->ident_cond_X_etape(1));
  EXPECT_EQ(v.cond(3), 1);
  EXPECT_TRUE(m->Bdd_is_tautology(v.bdd_entrees(3), 0));
}

// Constraining by a literal gives what constraining by the context and the
// literal gives: the same context, the same receptivities.  The sequences
// go through cube contexts, a context that is no cube (after which every
// restriction takes the general way), a literal already in the context and
// the context 0.
TEST(ValuationByLiterals, ConstrainsAsTheContextAndTheLiteral)
{
  test_chart chart;
  chart.input("a").input("b").input("c").step(1, etape_IS).step(2);
  chart.transition(1, {0}, {1}, "a and b").transition(2, {0}, {1}, "b or c");
  chart.transition(3, {1}, {0}, "not a and c").transition(4, {1}, {0}, "a or not b and c");
  auto f = encode(chart);
  bddpp_manager* m = f->man();
  const bdd a = f->bdd_variable("a"), b = f->bdd_variable("b"), c = f->bdd_variable("c");
  // a or c is not a conjunction of literals.
  const bdd no_cube = m->Bdd_or(a, c);
  // One step: a literal, or (null literal) `no_cube` by contraint_contexte.
  struct step {
    bdd literal;
    bool positive;
  };
  const std::vector<std::vector<step>> sequences = {
      {{a, true}, {b, false}, {c, true}},
      {{c, false}, {a, true}},
      {{b, true}, {b, true}},
      {{a, true}, {a, false}, {c, true}},
      {{bdd(), true}, {b, true}, {c, false}},
      {{b, false}, {bdd(), true}, {a, false}},
  };
  // Each sequence starts from two fresh valuations. After every literal, both must agree on the
  // context and on the cond and input part of all four transitions.
  for (std::size_t k = 0; k < sequences.size(); ++k) {
    valuateur by_literal(*f), by_context(*f);
    for (const step& s : sequences[k]) {
      // A null literal marks the step that applies no_cube to both valuations. Nothing is compared
      // at that point; the next literal's checks cover it.
      if (s.literal.node() == nullptr) {
        by_literal.contraint_contexte(no_cube);
        by_context.contraint_contexte(no_cube);
        continue;
      }
      const bdd l = s.positive ? s.literal : m->Bdd_not(s.literal);
      by_literal.contraint_litteral(l);
      // The reference route passes the whole context together with the literal. In the sequence
      // that has a and then not a, the context reaches 0.
      by_context.contraint_contexte(m->Bdd_and(by_context.contraintes_evol(), l));
      EXPECT_EQ(by_literal.contraintes_evol(), by_context.contraintes_evol()) << k;
      for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(by_literal.cond(t), by_context.cond(t)) << k << " t" << t;
        EXPECT_EQ(by_literal.bdd_entrees(t), by_context.bdd_entrees(t)) << k << " t" << t;
      }
    }
  }
}

// Without transitions, the printed form holds only its header and the context line.
TEST(ValuationWithoutTransitions, HasNoReceptivity)
{
  test_chart chart;
  chart.input("a").step(1, etape_IS);
  auto f = encode(chart);
  valuateur v(*f);
  std::ostringstream out;
  out << v;
  EXPECT_EQ(out.str(), " valuations \ncontraintes : 1\n");
}

}  // namespace
