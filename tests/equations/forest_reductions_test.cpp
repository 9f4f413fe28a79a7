// Constant propagation, reductions under a care set or a forgotten
// variable, case-split choices, instance inclusion and cleaning.
#include <gtest/gtest.h>

#include "equations/Bddexpression.h"
#include "forest_fixture.h"
#include "tests/support/capture_stderr.h"

namespace {

using ids = std::set<long>;

// Right member of `name`, compared with the text of an expression.
void expect_exp(forest_fixture& t, const std::string& name, const std::string& text) {
  ASSERT_NE(t.at(name), nullptr) << name;
  EXPECT_TRUE(t.at(name)->getExp() == t.f(text)) << name << " = " << text;
}

TEST(ForestReductions, ConstantPropagation) {
  {
    forest_fixture t;
    t.vars({"x", "y", "z"});
    t.eq("x", "1");
    t.eq("y", "x & z");
    t.wood->constants_propagation();
    expect_exp(t, "y", "z");
    EXPECT_EQ(t.at("x"), nullptr);
    EXPECT_EQ(t.wood->Exp_ids(), ids({1}));
    EXPECT_EQ(t.wood->Readers(2), ids({1}));
    EXPECT_TRUE(t.wood->Readers(0).empty());
  }
  {  // kept by user type, and by index whatever the type
    for (int by_index = 0; by_index < 2; ++by_index) {
      forest_fixture t;
      t.vars({"x", "y", "z"});
      t.eq("x", "0")->setUserType(by_index ? 0 : 1);
      t.eq("y", "x | z");
      std::list<int> kept{1};
      t.wood->constants_propagation(kept, by_index ? ids({0}) : ids());
      expect_exp(t, "x", "0");
      expect_exp(t, "y", "z");
      EXPECT_TRUE(t.wood->Readers(0).empty());
    }
  }
  {  // a chain of constants within one pass; an unread constant stays
    forest_fixture t;
    t.vars({"a", "b", "c", "d", "k"});
    t.eq("a", "1");
    t.eq("b", "!a");
    t.eq("c", "b & d");
    t.eq("k", "0");
    t.wood->constants_propagation();
    expect_exp(t, "c", "0");
    expect_exp(t, "k", "0");
    EXPECT_EQ(t.wood->Exp_ids(), ids({2, 4}));
  }
}

TEST(ForestReductions, CareSetsAgreeWhereTheyHold) {
  forest_fixture t;
  t.vars({"v", "w", "a", "b", "y", "z"});
  t.eq("y", "(v & a) | (w & b)");
  t.eq("z", "(v | w) & a");
  t.wood->reduce_expressions(t.m()->Bdd_one());
  expect_exp(t, "y", "(v & a) | (w & b)");
  t.wood->reduce_expressions(t.f("v & !w"));
  expect_exp(t, "y", "a");
  expect_exp(t, "z", "a");
  EXPECT_EQ(t.wood->Readers(0), ids());
  EXPECT_EQ(t.wood->Readers(2), ids({4, 5}));

  // A care set that is not a cube: each result agrees with its equation on
  // every valuation where the care set holds.
  forest_fixture u;
  u.vars({"v", "w", "a", "y", "z"});
  u.eq("y", "v | w");
  u.eq("z", "(v & a) | (!v & !a)");
  bdd z0 = u.at("z")->getExp();
  bdd care = u.f("v | w");
  u.wood->reduce_expressions(care);
  for (int bits = 0; bits < 8; ++bits) {
    std::vector<int> val{bits & 1, (bits >> 1) & 1, (bits >> 2) & 1, 0, 0};
    if (!u.eval(care, val)) continue;
    EXPECT_EQ(u.eval(u.at("z")->getExp(), val), u.eval(z0, val)) << bits;
  }
  // y is true wherever the care set holds: it became the constant, unread.
  expect_exp(u, "y", "1");
}

TEST(ForestReductions, ForgettingAVariable) {
  struct row {
    bool exist;
    const char* y;
    bool y_stays;
  };
  for (row r : {row{true, "a", true}, row{false, "0", false}}) {
    forest_fixture t;
    t.vars({"v", "a", "y", "z"});
    t.eq("y", "v & a");
    t.eq("z", "y | a");
    if (r.exist)
      t.wood->reduce_expressions_when_var_forgotten_by_exist_op(0);
    else
      t.wood->reduce_expressions_when_var_forgotten_by_forall_op(0);
    if (r.y_stays) expect_exp(t, "y", r.y);
    else EXPECT_EQ(t.at("y"), nullptr);
    expect_exp(t, "z", r.exist ? "y | a" : "a");
  }
}

TEST(ForestReductions, CaseSplitChoicesAndTautology) {
  Bddexpressionwood empty;
  EXPECT_TRUE(empty.reduce_proposition_by_assertion() == empty.my_bdd_manager()->Bdd_one());
  EXPECT_EQ(empty.reduce_proposition_by_variable(), -1);
  EXPECT_EQ(empty.global_tautology(), 1);

  forest_fixture t;
  t.vars({"i", "j", "y", "z"});
  t.eq("y", "i & j");
  EXPECT_EQ(t.wood->reduce_proposition_by_variable(), -1);  // nobody reads y
  t.eq("z", "!y");
  // The cube decides the first undecided equation in late-date order.
  t.wood->compute_dates();
  bdd cube = t.wood->reduce_proposition_by_assertion();
  EXPECT_TRUE(t.m()->Bdd_is_cube(cube));
  bdd implies = t.m()->Bdd_or(t.m()->Bdd_not(cube), t.at("y")->getExp());
  EXPECT_TRUE(implies == t.m()->Bdd_one());
  EXPECT_EQ(t.wood->reduce_proposition_by_variable(), 0);
  EXPECT_EQ(t.wood->global_tautology(), 0);
  t.wood->reduce_expressions(t.f("i & j"));
  EXPECT_EQ(t.wood->global_tautology(), 1);
}

// ---------------------------------------------------------------------------
// Instances and cleaning

TEST(ForestInstances, SharedAndSeparateManagers) {
  for (int separate = 0; separate < 2; ++separate) {
    forest_fixture source;
    source.vars({"a", "b", "c"});
    new Bddexpression("eq_a", source.wood, source.m()->Bdd_var_by_name("a"), source.f("b & c"),
                      "", 3, 2, 5);
    source.wood->update_nb_level(4);
    forest_fixture own;
    Bddexpressionwood* target = source.wood;
    if (separate) {
      own.vars({"z"});
      target = own.wood;
    }
    std::string inst = "_1";
    target->Include_wood_instance(*source.wood, inst);
    bddpp_manager* m = target->my_bdd_manager();
    Bddexpression* copy = target->exp_by_index(m->Index_var_by_name("a_1"));
    ASSERT_NE(copy, nullptr) << separate;
    EXPECT_EQ(copy->getName(), "eq_a_1");
    EXPECT_TRUE(copy->getExp() == m->Bdd_and(m->Bdd_var_by_name("b_1"), m->Bdd_var_by_name("c_1")));
    EXPECT_EQ(copy->getEarly(), 3);
    EXPECT_EQ(copy->getUserType(), 5);
    EXPECT_EQ(target->Late_date(m->Index_var_by_name("a_1")), 2);
    EXPECT_GE(target->Nb_level(), 4);
    // Again: the instance names exist and are reused; within one forest
    // the first copy's own variables a_1, b_1, c_1 get instances too, and
    // the second copy of a replaces the first.
    long vars_before = m->nb_vars;
    target->Include_wood_instance(*source.wood, inst);
    EXPECT_EQ(m->nb_vars, vars_before + (separate ? 0 : 3));
    copy = target->exp_by_index(m->Index_var_by_name("a_1"));
    ASSERT_NE(copy, nullptr) << separate;
    EXPECT_TRUE(copy->getExp() == m->Bdd_and(m->Bdd_var_by_name("b_1"), m->Bdd_var_by_name("c_1")));
    EXPECT_EQ(target->exp_number(), separate ? 1 : 3);
  }
}

TEST(ForestInstances, CleanRemovesOnlyIsolatedConstants) {
  for (int as_list = 0; as_list < 2; ++as_list) {
    forest_fixture t;
    t.vars({"i", "x", "y", "u", "r"});
    t.eq("x", "1");
    t.eq("y", "i");  // reads a variable: never removed
    t.eq("u", "0");
    t.eq("r", "u");
    // x is isolated; u is read by r.
    std::set<long> keep_set{4};
    std::list<long> keep_list{4};
    if (as_list)
      t.wood->clean(keep_list);
    else
      t.wood->clean(keep_set);
    EXPECT_EQ(t.wood->Exp_ids(), ids({2, 3, 4})) << as_list;
    std::set<long> all{1, 2, 3, 4};
    t.eq("x", "1");
    t.wood->clean(all);
    EXPECT_EQ(t.wood->exp_number(), 4);
  }
}

}  // namespace
