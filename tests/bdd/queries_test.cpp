// Supports, sizes and tests.
#include <random>

#include "bdd/bdd_index_support.h"
#include "bdd_test_util.h"

// The queries on constants, literals and the empty handle. Bdd_is_tautology with no second
// argument answers 1 for either constant. With the argument 1 or 7 it answers as
// Bdd_is_one_tautologic, and with 0 as Bdd_is_zero_tautologic. The empty handle answers 0 to every
// query.
TEST_F(abc_test, constant_and_literal_tests) {
  bdd not_a = m.Bdd_not(a);
  bdd ab = m.Bdd_and(a, b);
  struct test_case {
    const char* what;
    bdd f;
    int tautology, is_one, is_zero, is_var, is_negvar;
  };
  const test_case cases[] = {
      {"1", one, 1, 1, 0, 0, 0},
      {"0", zero, 1, 0, 1, 0, 0},
      {"a", a, 0, 0, 0, 1, 0},
      {"not a", not_a, 0, 0, 0, 0, 1},
      {"a and b", ab, 0, 0, 0, 0, 0},
      {"not (a and b)", m.Bdd_not(ab), 0, 0, 0, 0, 0},
      {"empty", bdd(), 0, 0, 0, 0, 0},
  };
  for (const test_case& t : cases) {
    EXPECT_EQ(m.Bdd_is_tautology(t.f), t.tautology) << t.what;
    EXPECT_EQ(m.Bdd_is_one_tautologic(t.f), t.is_one) << t.what;
    EXPECT_EQ(m.Bdd_is_zero_tautologic(t.f), t.is_zero) << t.what;
    EXPECT_EQ(m.Bdd_is_tautology(t.f, 1), t.is_one) << t.what;
    EXPECT_EQ(m.Bdd_is_tautology(t.f, 7), t.is_one) << t.what;
    EXPECT_EQ(m.Bdd_is_tautology(t.f, 0), t.is_zero) << t.what;
    EXPECT_EQ(m.Bdd_is_var(t.f), t.is_var) << t.what;
    EXPECT_EQ(m.Bdd_is_negvar(t.f), t.is_negvar) << t.what;
  }
}

TEST_F(abc_test, dependence) {
  bdd ab = m.Bdd_and(a, b);
  EXPECT_EQ(m.Bdd_depends_on(ab, b), 1);
  EXPECT_EQ(m.Bdd_depends_on(ab, a), 1);
  EXPECT_EQ(m.Bdd_depends_on(ab, c), 0);
  EXPECT_EQ(m.Bdd_depends_on(one, a), 0);
  // A negated variable is taken as the variable under it, so a and b depends on not b.
  EXPECT_EQ(m.Bdd_depends_on(ab, m.Bdd_not(b)), 1);
  EXPECT_EQ(m.Bdd_depends_on(one, zero), 1);  // the same var_id, -1

  // A handle from another manager, or an empty handle, answers 0 and writes one error line, which
  // makes two lines for the two calls.
  bddpp_manager other;
  bdd foreign = other.New_var_last("a");
  capture_stderr err;
  EXPECT_EQ(m.Bdd_depends_on(foreign, a), 0);
  EXPECT_EQ(m.Bdd_depends_on(ab, bdd()), 0);
  const std::string message =
      "Error in bddpp_manager::Bdd_node_depends_on():  bad Bdd manager or bdd(s) not initialized!\n";
  EXPECT_EQ(err.text(), message + message);
}

TEST_F(abc_test, supports) {
  EXPECT_TRUE(m.set_of_id_depend_on(one).empty());
  bdd f = m.Bdd_or(m.Bdd_and(a, b), c);
  EXPECT_EQ(m.set_of_id_depend_on(f), (std::set<long>{0, 1, 2}));
  EXPECT_EQ(m.set_of_id_depend_on(m.Bdd_and(b, c)), (std::set<long>{1, 2}));
  // The support kept on the node holds the same three ids that the set lists.
  EXPECT_EQ(f.node()->depend_on_ids().count(), 3);

  // Ids and positions differ after an insertion.
  bdd x = m.New_var_before(0L, "x");  // id 3, position 0
  bdd xc = m.Bdd_and(x, c);
  // After the insertion, x sits at position 0 and a, b and c shift to positions 1 to 3. So x and c
  // has ids {2, 3} but positions {0, 3}.
  EXPECT_EQ(m.set_of_id_depend_on(xc), (std::set<long>{2, 3}));
  EXPECT_EQ(m.set_of_index_depend_on(xc), (std::set<long>{0, 3}));

  bddpp_manager other;
  capture_stderr err;
  // A constant of another manager and the empty handle both give an empty set. Each writes the
  // same warning, which names set_of_index_depend_on even for the id query.
  EXPECT_TRUE(m.set_of_id_depend_on(other.Bdd_one()).empty());
  EXPECT_TRUE(m.set_of_index_depend_on(bdd()).empty());
  const std::string warning =
      "Warning: call  bddpp_manager::set_of_index_depend_on() with a bad manager\n";
  EXPECT_EQ(err.text(), warning + warning);
}

TEST_F(abc_test, supports_over_many_variables) {
  bddpp_manager big;
  std::vector<bdd> v;
  for (int i = 0; i < 200; ++i) v.push_back(big.New_var_last("v" + std::to_string(i)));
  // The support ids 3, 130 and 199 lie far apart among the 200 variables, and v[64] is absent from
  // it.
  bdd f = big.Bdd_or(big.Bdd_and(v[3], v[130]), v[199]);
  EXPECT_EQ(big.set_of_id_depend_on(f), (std::set<long>{3, 130, 199}));
  EXPECT_EQ(big.Bdd_depends_on(f, v[64]), 0);
  EXPECT_EQ(big.Bdd_depends_on(f, v[130]), 1);
  EXPECT_EQ(big.exists_common_variables(f, v[199]), 1);
  EXPECT_EQ(big.exists_common_variables(f, big.Bdd_and(v[0], v[64])), 0);
}

TEST_F(abc_test, sizes) {
  // The sizes count the terminal: a constant is 1, a literal is 2, a and b is 3. The
  // three-variable xor needs one node per variable plus the terminal, which makes 4.
  EXPECT_EQ(m.Bdd_size(one), 1);
  EXPECT_EQ(m.Bdd_size(zero), 1);
  EXPECT_EQ(m.Bdd_size(a), 2);
  bdd ab = m.Bdd_and(a, b);
  EXPECT_EQ(m.Bdd_size(ab), 3);
  EXPECT_EQ(m.Bdd_size(m.Bdd_xor(a, m.Bdd_xor(b, c))), 4);
  EXPECT_EQ(ab.node()->mark, 1);  // left marked and numbered
  EXPECT_EQ(m.Bdd_node_size(ab.node()), 3);
  capture_stderr err;
  // An empty handle has size 0 and writes one warning.
  EXPECT_EQ(m.Bdd_size(bdd()), 0);
  EXPECT_EQ(err.text(), "Warning: call bddpp_manager::Bdd_incremental_id() with null reference!\n");
}

TEST_F(abc_test, inclusion_tests) {
  EXPECT_EQ(m.Bdd_equiv(m.Bdd_or(a, b), m.Bdd_or(b, a)), 1);
  EXPECT_EQ(m.Bdd_equiv(a, b), 0);
  EXPECT_EQ(m.Bdd_imply(m.Bdd_and(a, b), a), 1);
  EXPECT_EQ(m.Bdd_imply(a, m.Bdd_and(a, b)), 0);
  EXPECT_EQ(m.Bdd_imply(zero, c), 1);
  EXPECT_EQ(m.Bdds_exclude(a, m.Bdd_not(a)), 1);
  EXPECT_EQ(m.Bdds_exclude(a, b), 0);
}

// The support found by one walk of the graph is the support the manager keeps
// on its nodes, call after call on graphs that share nodes, also once ids and
// positions differ.
TEST(walked_support, matches_the_kept_support) {
  bddpp_manager m;
  const int variables = 10;
  for (int i = 0; i < variables; ++i) m.New_var_last("v" + std::to_string(i));
  std::mt19937 rng(34);
  for (int round = 0; round < 60; ++round) {
    // At round 30 three variables are inserted at positions 0, 4 and 9. In the last 30 rounds the
    // ids and positions therefore differ.
    if (round == 30)
      for (long position : {0L, 4L, 9L}) m.New_var_before(position, "w" + std::to_string(position));
    const std::vector<bdd> steps = build_formula(m, make_random_formula(rng, variables, 25));
    // Every intermediate function that build_formula returns is checked, not only the final one.
    for (const bdd& f : steps) EXPECT_EQ(Bdd_walk_index_support(m, f), m.set_of_index_depend_on(f));
  }
  bddpp_manager other;
  capture_stderr err;
  // A foreign constant and the empty handle both give an empty set, each with the warning that
  // set_of_index_depend_on writes.
  EXPECT_TRUE(Bdd_walk_index_support(m, other.Bdd_one()).empty());
  EXPECT_TRUE(Bdd_walk_index_support(m, bdd()).empty());
  const std::string warning =
      "Warning: call  bddpp_manager::set_of_index_depend_on() with a bad manager\n";
  EXPECT_EQ(err.text(), warning + warning);
}
