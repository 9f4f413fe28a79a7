// The forest's arrays, registration, readers, forgetting, copies and
// lookups; the equation's constructors, setters and Shannon expansion.
#include <gtest/gtest.h>

#include "equations/Bddexpression.h"
#include "forest_fixture.h"
#include "tests/support/capture_stderr.h"

namespace {

using ids = std::set<long>;

TEST(ForestGrowth, ArraysDoubleToCoverTheManager) {
  struct {
    long vars, length;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}};
  for (auto c : cases) {
    auto* m = new bddpp_manager();
    for (long k = 0; k < c.vars; ++k) m->New_var_last("v" + std::to_string(k));
    Bddexpressionwood w(m);
    std::ostringstream dump;
    w.stat(dump);
    EXPECT_NE(dump.str().find("  - arrays's length  : " + std::to_string(c.length) + "\n"),
              std::string::npos)
        << c.vars;
    EXPECT_EQ(w.Nb_bdd_vars(), c.vars);
  }
}

TEST(ForestGrowth, NewVariablesTakeTheNextIndicesAndKeepEquations) {
  forest_fixture t;
  t.vars({"a", "b", "c"});
  Bddexpression* c = t.eq("c", "a & b");
  t.wood->New_var_last("d");
  t.wood->New_var_last("e");  // length 4 -> 8: the arrays are copied
  EXPECT_EQ(t.wood->Nb_bdd_vars(), 5);
  EXPECT_EQ(t.index("e"), 4);
  EXPECT_EQ(t.wood->exp_by_index(2), c);
  EXPECT_EQ(t.wood->Readers(0), ids({2}));
  EXPECT_EQ(t.wood->Readers(1), ids({2}));
  // An existing name gives its variable and changes nothing.
  EXPECT_EQ(t.wood->New_var_last("b"), t.m()->Bdd_var_by_name("b"));
  EXPECT_EQ(t.wood->Nb_bdd_vars(), 5);
  EXPECT_EQ(t.wood->Index_new_var_last("f"), 5);
}

TEST(ForestRegistration, ReadersFollowReplacementAndSetters) {
  forest_fixture t;
  t.vars({"a", "b", "c", "y", "z"});
  t.eq("y", "a & b");
  EXPECT_EQ(t.wood->Readers(0), ids({3}));
  // A second equation on y replaces the first, which the forest deletes
  // (the sanitizer build sees a leak otherwise).
  Bddexpression* second = t.eq("y", "b | c");
  EXPECT_EQ(t.wood->exp_number(), 1);
  EXPECT_EQ(t.wood->exp_by_index(3), second);
  EXPECT_EQ(t.wood->Readers(0), ids());
  EXPECT_EQ(t.wood->Readers(1), ids({3}));
  EXPECT_EQ(t.wood->Readers(2), ids({3}));
  // Registering the same object again changes nothing.
  t.wood->learn_expression(second);
  EXPECT_EQ(t.wood->exp_number(), 1);

  // setBddExp moves the readers from the old variables to the new ones and
  // writes the late date of the equation's own variable.
  second->setBddExp(t.f("a & c"), 4, 6);
  EXPECT_EQ(t.wood->Readers(0), ids({3}));
  EXPECT_EQ(t.wood->Readers(1), ids());
  EXPECT_EQ(t.wood->Readers(2), ids({3}));
  EXPECT_EQ(second->getEarly(), 4);
  EXPECT_EQ(t.wood->Late_date(3), 6);
  EXPECT_EQ(t.wood->Late_date(0), 0);
  // A constant right member reads nothing and is in no readers set.
  second->setBddExp(t.m()->Bdd_zero());
  EXPECT_TRUE(second->getDependances().empty());
  EXPECT_EQ(t.wood->Readers(0), ids());
  second->append_or_exp(t.f("b"));
  EXPECT_EQ(t.wood->Readers(1), ids({3}));
  second->append_and_exp(t.f("!c"));
  EXPECT_EQ(t.wood->Readers(1), ids({3}));
  EXPECT_EQ(t.wood->Readers(2), ids({3}));
  bdd before = second->getExp();
  second->append_not_exp();
  second->append_not_exp();
  EXPECT_EQ(second->getExp(), before);
  EXPECT_EQ(t.wood->Readers(2), ids({3}));

  // An equation reading its own variable is among its own readers.
  t.eq("z", "z | a");
  EXPECT_EQ(t.wood->Readers(4), ids({4}));
}

TEST(ForestRegistration, RefusedLeftMembersRegisterNothing) {
  forest_fixture t;
  t.vars({"a"});
  capture_stderr err;
  Bddexpression constant("k", t.wood, t.m()->Bdd_one(), t.f("a"), 0, 0);
  t.wood->learn_expression(nullptr);
  EXPECT_EQ(t.wood->exp_number(), 0);
  EXPECT_EQ(err.text(),
            "INTERNAL ERROR in Bddexpressionwood::learn_expression():\n"
            "no left member in expression\n\n"
            "INTERNAL ERROR in Bddexpressionwood::learn_expression():\n"
            "no expression !!!\n\n");
}

TEST(ForestRegistration, ForgetAndRebuildKeepReadersInStep) {
  forest_fixture t;
  t.vars({"a", "b", "x", "y"});
  t.eq("x", "a & b");
  t.eq("y", "x | a");
  // x is read by y: not forgotten, silently.
  t.wood->forget_expression_by_bddid(2);
  EXPECT_NE(t.wood->exp_by_index(2), nullptr);
  t.wood->forget_expression_by_bddid(3);
  EXPECT_EQ(t.wood->exp_by_index(3), nullptr);
  EXPECT_EQ(t.wood->Exp_ids(), ids({2}));
  EXPECT_EQ(t.wood->Readers(0), ids({2}));
  EXPECT_EQ(t.wood->Readers(2), ids());
  {
    capture_stderr err;
    t.wood->forget_expression_by_bddid(4);
    EXPECT_EQ(err.text(),
              "Error in Bddexpressionwood::forget_expression_by_bddid(): \n4 value not found ...\n");
  }
  // The absolute form leaves the readers behind; the check reports them and
  // the rebuild removes them.
  t.wood->absolute_forget_expression_by_bddid(2);
  EXPECT_EQ(t.wood->Readers(0), ids({2}));
  {
    capture_stderr err;
    t.wood->coherence_dependances_check(std::cout);
    EXPECT_EQ(err.text(),
              "incoherence sur table des amonts pour la variable 0: calcule: {} trouve{2}\n"
              "incoherence sur table des amonts pour la variable 1: calcule: {} trouve{2}\n");
  }
  t.wood->internal_global_build_dependances();
  capture_stderr err;
  t.wood->coherence_dependances_check(std::cout);
  EXPECT_EQ(err.text(), "");
  EXPECT_EQ(t.wood->exp_number(), 0);
}

TEST(ForestRegistration, AbstractEquationsDeclareReaders) {
  forest_fixture t;
  t.vars({"a", "b", "y"});
  std::set<long> deps{0}, declared{1};
  auto* e = new Bddexpression(2, t.wood, &declared, &deps, "f", 0, 0);
  EXPECT_EQ(e->getAbstraction(), 1);
  EXPECT_EQ(e->getName(), "y");
  EXPECT_EQ(t.wood->Readers(0), ids({2}));
  EXPECT_EQ(t.wood->Readers(2), ids({1}));
  t.wood->internal_global_build_dependances();
  EXPECT_EQ(t.wood->Readers(2), ids());
  EXPECT_EQ(t.wood->Readers(0), ids({2}));
}

TEST(ForestRegistration, InsertionRenumbersEverything) {
  forest_fixture t;
  t.vars({"a", "b", "c"});
  Bddexpression* c = t.eq("c", "a & !b");
  t.wood->New_var_before_by_index(0, "n");
  EXPECT_EQ(t.wood->Nb_bdd_vars(), 4);
  EXPECT_EQ(t.wood->exp_by_index(0), nullptr);
  EXPECT_EQ(t.wood->exp_by_index(3), c);
  EXPECT_EQ(t.wood->Exp_ids(), ids({3}));
  EXPECT_EQ(t.wood->Readers(1), ids({3}));
  EXPECT_EQ(t.wood->Readers(2), ids({3}));
  EXPECT_EQ(c->getDependances(), ids({1, 2}));
  t.wood->New_var_after_by_index(3, "m");
  EXPECT_EQ(t.wood->exp_by_index(3), c);
  capture_stderr err;
  t.wood->New_var_after_by_index(0, "a");  // an existing name: no variable
  EXPECT_NE(err.text().find("Internal error in update_bdd_vars(nouv_index):\n"
                            "awaited 6 variables, found: 5\n"),
            std::string::npos);
}

TEST(ForestCopies, CopiesOwnOrShareTheirManager) {
  forest_fixture t;
  t.vars({"a", "b", "y"});
  t.eq("y", "a | b");
  {
    Bddexpressionwood copy(t.wood);
    EXPECT_NE(copy.my_bdd_manager(), t.m());
    EXPECT_EQ(copy.my_bdd_manager()->Name_var_by_index(2), "y");
    ASSERT_NE(copy.exp_by_index(2), nullptr);
    EXPECT_NE(copy.exp_by_index(2), t.at("y"));
    EXPECT_EQ(copy.exp_by_index(2)->getDependances(), ids({0, 1}));
    EXPECT_EQ(copy.Readers(1), ids({2}));
  }
  EXPECT_EQ(t.at("y")->getDependances(), ids({0, 1}));
  t.wood->shared_manager = 1;
  {
    Bddexpressionwood shared(*t.wood);
    EXPECT_EQ(shared.my_bdd_manager(), t.m());
  }
  t.wood->shared_manager = 0;
  EXPECT_EQ(t.m()->Name_var_by_index(0), "a");
  // Assignment releases what the forest held and copies the source.
  Bddexpressionwood other;
  other = *t.wood;
  EXPECT_EQ(other.exp_number(), 1);
}

TEST(ForestLookups, ByIndexBddNameAndRank) {
  forest_fixture t;
  t.vars({"a", "b", "p", "c", "d", "q", "e", "r"});
  Bddexpression* p = t.eq("p", "a");
  Bddexpression* q = t.eq("q", "b");
  Bddexpression* r = new Bddexpression("R", t.wood, t.m()->Bdd_var_by_name("r"), t.f("c"), 0, 0);
  EXPECT_EQ(t.wood->exp_number(), 3);
  EXPECT_EQ(t.wood->exp(0), p);
  EXPECT_EQ(t.wood->exp(1), q);
  EXPECT_EQ(t.wood->exp(2), r);
  EXPECT_EQ(t.wood->exp_by_bdd(t.f("q")), q);
  EXPECT_EQ(t.wood->exp_by_bddname("r"), r);
  EXPECT_EQ(t.wood->exp_by_name("R"), r);  // the equation's own name
  EXPECT_EQ(t.wood->Index_exp_by_name("q"), 5);
  EXPECT_EQ(t.wood->Bddname_exp_by_index(7), "r");
  EXPECT_EQ(t.wood->Name_exp_by_index(7), "R");
  EXPECT_EQ(t.wood->Name_exp_by_bdd(t.f("r")), "R");
  EXPECT_EQ(t.wood->exp_by_index(0), nullptr);  // silently
  EXPECT_EQ(t.wood->Set_of_index_used_variables(), ids({0, 1, 2, 3, 5, 7}));

  capture_stderr err;
  EXPECT_EQ(t.wood->exp(3), nullptr);
  EXPECT_EQ(t.wood->exp_by_index(-1), nullptr);
  EXPECT_EQ(t.wood->exp_by_index(8), nullptr);
  EXPECT_EQ(t.wood->exp_by_name("r"), nullptr);
  EXPECT_EQ(t.wood->exp_by_bddname("zz"), nullptr);
  EXPECT_EQ(t.wood->Index_exp_by_name("zz"), -1);
  EXPECT_EQ(t.wood->Name_exp_by_bdd(t.m()->Bdd_one()), "");
  EXPECT_EQ(err.text(),
            "ERROR in Bddexpressionwood::exp(): 3 bad number ...\npossible: {2,5,7}\n"
            "ERROR in Bddexpressionwood::exp_by_index : id `-1' not found!\n"
            "ERROR in Bddexpressionwood::exp_by_index : id `8' not found!\n"
            "ERROR in Bddexpressionwood::exp_by_name : `r' not found!\n"
            "ERROR in Bddexpressionwood::exp_by_bddname : `zz' not found!\n"
            "ERROR in Bddexpressionwood::Index_exp_by_name : `zz' not found!\n"
            "ERROR: in Bddexpressionwood::Name_exp_by_bdd(): bdd not found!\n");
}

TEST(ForestLookups, RankFollowsForgetting) {
  forest_fixture t;
  t.vars({"a", "x", "y", "z"});
  t.eq("x", "a");
  t.eq("y", "a");
  Bddexpression* z = t.eq("z", "a");
  EXPECT_EQ(t.wood->exp(2), z);
  t.wood->forget_expression_by_bddid(2);
  EXPECT_EQ(t.wood->exp(1), z);
}

TEST(EquationModel, ConstructorsWithoutForestAreAbstract) {
  forest_fixture t;
  t.vars({"a", "y"});
  Bddexpression named("n", nullptr, t.f("y"), t.f("a"), 3, 4);
  EXPECT_EQ(named.getAbstraction(), 1);
  EXPECT_EQ(named.getName(), "n");
  EXPECT_EQ(named.getVar().node(), nullptr);
  Bddexpression unnamed(nullptr, t.f("y"), t.f("a"), 0, 0);
  EXPECT_EQ(unnamed.getName(), "");
  // The named constructor keeps its name; the unnamed one takes the
  // variable's.
  auto* e = new Bddexpression("other", t.wood, t.f("y"), t.f("a"), 0, 0);
  EXPECT_EQ(e->getName(), "other");
  EXPECT_EQ(e->my_bddname(), "y");
  auto* u = new Bddexpression(t.wood, t.f("y"), t.f("!a"), 0, 0);
  EXPECT_EQ(u->getName(), "y");
  EXPECT_EQ(t.wood->exp_by_index(t.index("y")), u);  // e is deleted
  // A definition text makes the equation abstract.
  auto* d = new Bddexpression("d", t.wood, t.f("y"), t.f("a"), "def", 0, 0, 2);
  EXPECT_EQ(d->getAbstraction(), 1);
  EXPECT_TRUE(d->getDependances().empty());
  EXPECT_EQ(d->getUserType(), 2);
  capture_stderr err;
  named.setBddExp(t.f("a"), 0, 0);
  named.append_not_exp();
  d->setBddVar(t.m(), t.f("a"));
  EXPECT_EQ(err.text(),
            "In Bddexpression::setBddExp(): \n   no wood defined! Aborted  ...\n"
            "In Bddexpression::append_not_exp(): \n   no wood defined! Aborted  ...\n"
            "In Bddexpression::setBddVar(bddpp_manager *, bdd): \n"
            "   wood already defined! Aborted  ...\n");
}

TEST(EquationModel, ComparisonsAndCopies) {
  forest_fixture t;
  t.vars({"a", "y"});
  Bddexpression* e = t.eq("y", "a");
  Bddexpression copy(*e);
  EXPECT_TRUE(copy == *e);
  copy.setEarly(7);  // dates are not compared
  EXPECT_TRUE(copy == *e);
  copy.setExpDef("text");
  EXPECT_TRUE(copy != *e);
  EXPECT_EQ(t.wood->exp_by_index(1), e);  // the copy is not held
  copy.setExpDef("");
  EXPECT_EQ(copy.getAbstraction(), 1);  // an empty text leaves it
  EXPECT_EQ(e->set_of_index_used_variables(), ids({0, 1}));
}

TEST(ShannonExpansion, SplitsOnTheCutVariable) {
  forest_fixture t;
  t.vars({"c", "p", "q", "y"});
  Bddexpression* y = t.eq("y", "(c & p) | (!c & q)");
  long a, b;
  y->Shannon_expand(t.index("c"), a, b);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(t.m()->Name_var_by_index(4), "y_c");
  EXPECT_EQ(t.m()->Name_var_by_index(5), "y_notc");
  EXPECT_EQ(t.wood->exp_by_index(4)->getExp(), t.f("p"));
  EXPECT_EQ(t.wood->exp_by_index(5)->getExp(), t.f("q"));
  EXPECT_EQ(y->getExp(), t.f("(c & y_c) | (!c & y_notc)"));
  EXPECT_EQ(y->getDependances(), ids({0, 4, 5}));
  EXPECT_EQ(t.wood->Readers(4), ids({3}));

  // Nothing for an abstract equation or an index out of range.
  std::set<long> none;
  auto* abstract = new Bddexpression(1, t.wood, none, "def", 0, 0);
  abstract->Shannon_expand(0, a, b);
  EXPECT_EQ(a, -3);
  y->Shannon_expand(99, a, b);
  EXPECT_EQ(b, -3);
}

// The names name+"_"+V and name+"_not"+V may already exist (here "a_x" is an
// input and the second expansion of y meets its own earlier names): the
// expansion then takes fresh names and still returns its own pair.
TEST(ShannonExpansion, CollidingNamesGetFreshVariables) {
  forest_fixture t;
  t.vars({"x", "a_x", "b", "a"});
  Bddexpression* a = t.eq("a", "x & b | a_x");
  long p, n;
  a->Shannon_expand(t.index("x"), p, n);
  EXPECT_EQ(t.m()->Name_var_by_index(p), "a_x_1");
  EXPECT_EQ(t.m()->Name_var_by_index(n), "a_notx");
  EXPECT_EQ(t.wood->exp_by_index(p)->getExp(), t.f("b | a_x"));
  EXPECT_EQ(t.wood->exp_by_index(n)->getExp(), t.f("a_x"));
  EXPECT_EQ(t.at("a_x"), nullptr);  // the input keeps no equation
  long p2, n2;
  a->Shannon_expand(t.index("x"), p2, n2);
  EXPECT_EQ(t.m()->Name_var_by_index(p2), "a_x_2");
  EXPECT_EQ(t.m()->Name_var_by_index(n2), "a_notx_1");
  EXPECT_NE(t.wood->exp_by_index(p), nullptr);  // the earlier copies stay held
}

// Two forests over one manager: when the other places a variable before
// those of the first, the first's dependencies, kept as positions, follow
// them at its next growth, whether or not it counted the new variable in
// between; with every variable added last they stay as they are.
TEST(ForestModel, DependenciesFollowVariablesMovedByASharingForest) {
  const struct {
    bool moved;         // the other forest places "z" first
    bool synced_first;  // the first forest counts it before growing
    std::set<long> deps;
  } cases[] = {
      {false, false, {0, 1}},
      {false, true, {0, 1}},
      {true, false, {1, 2}},
      {true, true, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.moved) + std::to_string(c.synced_first));
    forest_fixture t;
    t.vars({"a", "b", "y"});
    const Bddexpression* y = t.eq("y", "a & b");
    Bddexpressionwood other(t.m());
    other.shared_manager = 1;
    if (c.moved)
      other.New_var_before_by_index(0, "z");
    else
      other.New_var_last("z");
    if (c.synced_first) t.wood->update_bdd_vars();
    // Enough variables for the first forest's arrays to grow.
    for (int k = 0; k < 8; ++k) t.wood->New_var_last("v" + std::to_string(k));
    EXPECT_EQ(y->getDependances(), c.deps);
    EXPECT_EQ(t.m()->Index_var_by_name("a"), c.moved ? 1 : 0);
  }
}

}  // namespace
