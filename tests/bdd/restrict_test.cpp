// Restriction, quantification, simplification, the depth cut and one
// satisfying cube.
#include <functional>

#include "algebra_test_util.h"
#include "bdd/bdd_implicants.h"

namespace {

// x before y before z before w.
class xyzw_test : public ::testing::Test {
 protected:
  bddpp_manager m;
  bdd x = m.New_var_last("x");
  bdd y = m.New_var_last("y");
  bdd z = m.New_var_last("z");
  bdd w = m.New_var_last("w");
  bdd one = m.Bdd_one();
  bdd zero = m.Bdd_zero();
  bdd AND(const bdd& a, const bdd& b) { return m.Bdd_and(a, b); }
  bdd OR(const bdd& a, const bdd& b) { return m.Bdd_or(a, b); }
  bdd NOT(const bdd& a) { return m.Bdd_not(a); }
};

}  // namespace

TEST_F(xyzw_test, cube_reduce_fixes_the_cube_variables) {
  bdd mux = OR(AND(x, y), AND(NOT(x), z));
  EXPECT_EQ(m.Bdd_cube_reduce(mux, x), y);
  EXPECT_EQ(m.Bdd_cube_reduce(mux, NOT(x)), z);
  EXPECT_EQ(m.Bdd_cube_reduce(AND(x, y), NOT(y)), zero);
  EXPECT_EQ(m.Bdd_cube_reduce(NOT(mux), x), NOT(y));
  // Both sides of x become w itself, not a node on x with equal parts.
  bdd f = OR(AND(AND(x, y), w), AND(AND(NOT(x), z), w));
  EXPECT_EQ(m.Bdd_cube_reduce(f, AND(y, z)), w);
  // Constant cubes and constant functions are left.
  EXPECT_EQ(m.Bdd_cube_reduce(mux, one), mux);
  EXPECT_EQ(m.Bdd_cube_reduce(mux, zero), mux);
  EXPECT_EQ(m.Bdd_cube_reduce(one, x), one);
  EXPECT_EQ(m.Bdd_cube_reduce(zero, x), zero);
}

TEST_F(xyzw_test, reduce_under_assertions) {
  bdd f = OR(AND(x, y), z);
  EXPECT_EQ(m.Bdd_reduce(f, w), f);  // no common variable
  EXPECT_EQ(m.Bdd_reduce(f, zero), f);
  EXPECT_EQ(m.Bdd_reduce(f, one), f);
  EXPECT_EQ(m.Bdd_reduce(f, AND(x, NOT(z))), y);  // a cube
  // Not a cube: agrees with f wherever the assertion holds.
  EXPECT_EQ(m.Bdd_reduce(x, NOT(AND(x, y))), x);
  EXPECT_EQ(m.Bdd_reduce(f, NOT(AND(x, y))), z);
  EXPECT_EQ(m.Bdd_reduce(y, OR(x, NOT(x))), y);
  EXPECT_EQ(m.Bdd_reduce(AND(x, y), OR(x, y)), AND(x, y));
  EXPECT_EQ(m.Bdd_reduce(AND(x, y), m.Bdd_xnor(x, y)), x);
  EXPECT_EQ(m.Bdd_reduce(z, m.Bdd_xnor(x, y)), z);
}

// Random functions and assertions: g AND a == f AND a, and g depends only on
// variables of f.
TEST(restriction, reduce_agrees_with_f_under_the_assertion) {
  std::mt19937 rng(31);
  for (int round = 0; round < 200; ++round) {
    const int variables = 3 + round % 6;
    bddpp_manager m;
    add_variables(m, variables);
    bdd f = random_function(m, rng, variables, 6 + round % 10);
    bdd a = random_function(m, rng, variables, 3 + round % 8);
    bdd g = m.Bdd_reduce(f, a);
    ASSERT_EQ(m.Bdd_and(g, a), m.Bdd_and(f, a)) << "round " << round;
    for (long id : m.set_of_id_depend_on(g))
      ASSERT_TRUE(m.set_of_id_depend_on(f).count(id)) << "round " << round;
  }
}

TEST(restriction, cube_reduce_matches_the_truth_table) {
  std::mt19937 rng(5);
  for (int round = 0; round < 100; ++round) {
    const int variables = 3 + round % 6;
    bddpp_manager m;
    add_variables(m, variables);
    bdd f = random_function(m, rng, variables, 12);
    std::vector<int> literals(variables);
    for (int& v : literals) v = static_cast<int>(rng() % 3);  // 0, 1 or 2
    bdd g = m.Bdd_cube_reduce(f, m.Literals_to_bdd(literals.data()));
    for (unsigned long x = 0; x < (1ul << variables); ++x) {
      unsigned long fixed = x;
      for (int i = 0; i < variables; ++i) {
        if (literals[i] == 1) fixed |= 1ul << i;
        if (literals[i] == 0) fixed &= ~(1ul << i);
      }
      ASSERT_EQ(evaluate(g, x), evaluate(f, fixed)) << "round " << round;
    }
  }
}

TEST_F(xyzw_test, quantification) {
  EXPECT_EQ(m.Bdd_exist(AND(x, y), x), y);
  EXPECT_EQ(m.Bdd_forall(OR(x, y), x), y);
  EXPECT_EQ(m.Bdd_exist(AND(x, y), NOT(x)), y);
  EXPECT_EQ(m.Bdd_forall(AND(x, y), x), zero);
  bdd f = OR(AND(x, z), y);
  EXPECT_EQ(m.Bdd_exist(f, AND(x, y)), f);  // not a literal
  EXPECT_EQ(m.Bdd_forall(f, one), f);
  EXPECT_EQ(m.Bdd_exist(f, w), f);  // f does not depend on w
}

TEST(quantification, exist_and_forall_match_the_truth_table) {
  std::mt19937 rng(8);
  for (int round = 0; round < 100; ++round) {
    const int variables = 2 + round % 7;
    bddpp_manager m;
    add_variables(m, variables);
    bdd f = random_function(m, rng, variables, 10);
    int position = static_cast<int>(rng() % variables);
    bdd v = m.Bdd_var_by_index(position);
    bdd e = m.Bdd_exist(f, v), a = m.Bdd_forall(f, v);
    for (unsigned long x = 0; x < (1ul << variables); ++x) {
      bool high = evaluate(f, x | (1ul << position)), low = evaluate(f, x & ~(1ul << position));
      ASSERT_EQ(evaluate(e, x), high || low) << "round " << round;
      ASSERT_EQ(evaluate(a, x), high && low) << "round " << round;
    }
  }
}

TEST_F(xyzw_test, simplify_drops_variables_while_disjoint) {
  bdd d = AND(NOT(x), NOT(y));
  EXPECT_EQ(m.Bdd_simplify(AND(x, y), d), y);
  bdd meets = OR(x, NOT(y));  // meets d
  EXPECT_EQ(m.Bdd_simplify(meets, d), meets);
  EXPECT_EQ(m.Bdd_simplify(one, d), one);
  EXPECT_EQ(m.Bdd_simplify(zero, d), zero);
  // From the bottom of the order up: y goes first.
  EXPECT_EQ(m.Bdd_simplify2(AND(x, y), d), x);
  EXPECT_EQ(m.Bdd_simplify2(one, d), one);
  EXPECT_EQ(m.Bdd_simplify3(one, d, 0), one);
  EXPECT_EQ(m.Bdd_simplify3(zero, d, 7), zero);
  EXPECT_EQ(m.Bdd_simplify3(AND(x, y), d, 0), y);
  // Each prime widened: x.y + !x.z against !y.!z: primes x.y, !x.z, y.z.
  bdd f = OR(AND(x, y), AND(NOT(x), z));
  EXPECT_EQ(m.Bdd_simplify3(f, AND(NOT(y), NOT(z)), 0), OR(y, z));
}

// Bdd_simplify3(f, d) contains f, and stays disjoint from d when f is.
TEST(simplification, simplify3_contains_f_and_avoids_d) {
  std::mt19937 rng(77);
  for (int round = 0; round < 150; ++round) {
    const int variables = 2 + round % 7;
    bddpp_manager m;
    add_variables(m, variables);
    bdd f = random_function(m, rng, variables, 10);
    bdd d = random_function(m, rng, variables, 6);
    if (round % 2 == 0) d = m.Bdd_and(d, m.Bdd_not(f));  // disjoint half of the time
    for (bdd r : {m.Bdd_simplify3(f, d, 0), m.Bdd_simplify(f, d), m.Bdd_simplify2(f, d)}) {
      ASSERT_TRUE(m.Bdd_imply(f, r)) << "round " << round;
      if (m.Bdds_excl(f, d)) {
        ASSERT_TRUE(m.Bdds_excl(r, d)) << "round " << round;
      }
    }
  }
}

TEST_F(xyzw_test, keep_first_variables) {
  bdd f = OR(AND(x, y), AND(NOT(x), z));
  EXPECT_EQ(m.Bdd_keep_first_variables(f, 0), one);
  EXPECT_EQ(m.Bdd_keep_first_variables(AND(x, y), 1), x);
  EXPECT_EQ(m.Bdd_keep_first_variables(NOT(AND(x, y)), 1), one);
  EXPECT_EQ(m.Bdd_keep_first_variables(f, 2), OR(AND(x, y), NOT(x)));
  EXPECT_EQ(m.Bdd_keep_first_variables(f, 4), f);
  EXPECT_EQ(m.Bdd_keep_first_variables(zero, 0), zero);
}

TEST_F(xyzw_test, one_satisfying_cube_and_the_cube_test) {
  EXPECT_EQ(m.Bdd_satisfy(OR(x, y)), x);
  EXPECT_EQ(m.Bdd_satisfy(AND(NOT(x), y)), AND(NOT(x), y));
  EXPECT_EQ(m.Bdd_satisfy(NOT(OR(x, y))), AND(NOT(x), NOT(y)));
  EXPECT_EQ(m.Bdd_satisfy(one), one);
  EXPECT_EQ(m.Bdd_satisfy(zero), zero);
  {
    capture_stderr err;
    int literals[4] = {2, 2, 2, 2};
    EXPECT_EQ(m.Bdd_OneSat(m.Bdd_node_one(), -1, literals), 0);
    EXPECT_EQ(m.Bdd_OneSat(m.Bdd_node_one(), 1, literals), 1);
    EXPECT_EQ(err.text(), "");
  }
  const std::pair<bdd, int> cubes[] = {{zero, 1},
                                       {one, 1},
                                       {x, 1},
                                       {NOT(x), 1},
                                       {AND(NOT(x), y), 1},
                                       {AND(AND(x, NOT(z)), w), 1},
                                       {OR(x, y), 0},
                                       {m.Bdd_xor(x, y), 0},
                                       {NOT(AND(x, y)), 0}};
  for (const auto& c : cubes) EXPECT_EQ(m.Bdd_is_cube(c.first), c.second);
}

TEST_F(xyzw_test, free_only_writes_its_line) {
  capture_stderr err;
  m.Bdd_free(x);
  EXPECT_EQ(err.text(), "bddpp_manager::Bdd_free() is now became useless\n");
}

// The memo tables of these walks change nothing but speed: with them and
// without them (the plain recursions), the same operations create the same
// nodes with the same global ids.
TEST(restriction, same_global_ids_with_and_without_memo) {
  std::mt19937 rng(1234);
  for (int round = 0; round < 10; ++round) {
    const int variables = 4 + round % 5;
    bddpp_manager fast, plain;
    fast.Set_computed_table(true);
    plain.Set_computed_table(false);
    add_variables(fast, variables);
    add_variables(plain, variables);
    formula f = make_random_formula(rng, variables, 20), a = make_random_formula(rng, variables, 8);
    std::vector<int> literals(variables);
    for (int& v : literals) v = static_cast<int>(rng() % 3);
    long n = static_cast<long>(rng() % variables);
    std::vector<bdd> results[2];
    bddpp_manager* managers[2] = {&fast, &plain};
    for (int k = 0; k < 2; ++k) {
      bddpp_manager& m = *managers[k];
      bdd fk = build_formula(m, f).back(), ak = build_formula(m, a).back();
      results[k] = {m.Bdd_reduce(fk, ak),
                    m.Bdd_eval(fk, literals.data()),
                    m.Bdd_exist(fk, m.Bdd_var_by_index(n)),
                    m.Bdd_forall(ak, m.Bdd_var_by_index(n)),
                    m.Bdd_keep_first_variables(fk, n),
                    m.Bdd_simplify3(fk, ak, 0),
                    m.Bdd_simplify(ak, fk)};
    }
    ASSERT_EQ(fast.Bdd_total_size(), plain.Bdd_total_size()) << "round " << round;
    for (std::size_t k = 0; k < results[0].size(); ++k) {
      ASSERT_EQ(results[0][k].node()->global_id, results[1][k].node()->global_id) << k;
      ASSERT_EQ(results[0][k].link_type(), results[1][k].link_type()) << k;
    }
  }
}

namespace {

// Bdd_simplify as its definition reads: each support variable in ascending
// order of id, abstracted when the result stays disjoint from d.
bdd widened_literal_by_literal(bddpp_manager& m, bdd f, const bdd& d) {
  for (long id : m.set_of_id_depend_on(f)) {
    bdd g = m.Bdd_exist(f, m.Bdd_var_by_id(id));
    if (m.Bdds_excl(g, d)) f = g;
  }
  return f;
}

}  // namespace

// The widening decides on walks down d, on the cubes of f's paths or on its
// primes; its drops must be those of the quantifications, whatever f (a
// cube, a few cubes, many paths) and whatever the order of the ids (the
// last managers create their variables before the first ones).
TEST(simplification, simplify_drops_what_literal_by_literal_widening_drops) {
  std::mt19937 rng(2024);
  for (int round = 0; round < 240; ++round) {
    const int variables = 3 + round % 8;
    bddpp_manager m;
    if (round < 200) {
      add_variables(m, variables);
    } else {
      m.New_var_last("v0");
      for (int v = 1; v < variables; ++v) m.New_var_before(0L, "v" + std::to_string(v));
    }
    bdd f;
    switch (round % 3) {
      case 0:  // one cube
        f = m.Bdd_satisfy(m.Bdd_or(random_function(m, rng, variables, 6), m.Bdd_var_by_index(0)));
        break;
      case 1:
        f = random_condition(m, rng, variables);
        break;
      default:
        f = random_function(m, rng, variables, 12);
    }
    bdd d = random_function(m, rng, variables, 8);
    if (round % 4 != 3) d = m.Bdd_and(d, m.Bdd_not(f));  // mostly disjoint, as in the writers
    ASSERT_EQ(m.Bdd_simplify(f, d), widened_literal_by_literal(m, f, d)) << "round " << round;
    bdd by_primes = m.Bdd_zero();
    if (!m.Bdd_is_tautology(f))
      for (const bdd& p : bdd_prime_set(m, f))
        by_primes = m.Bdd_or(by_primes, widened_literal_by_literal(m, p, d));
    else
      by_primes = f;
    ASSERT_EQ(m.Bdd_simplify3(f, d, 0), by_primes) << "round " << round;
  }
}
