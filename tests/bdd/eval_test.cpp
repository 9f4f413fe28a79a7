// Minterms, the awaited-variable tests, truth tables and evaluation under
// literal arrays.
#include "algebra_test_util.h"

// Minterm(n, k, vars) builds the product of the first k variables, with bit i of n giving the sign
// of vars[i]. For example, 5 is 101 in binary, so a and c appear positive and b negated.
TEST_F(abc_test, minterms) {
  bdd vars[3] = {a, b, c};
  EXPECT_EQ(m.Minterm(5, 3, vars), m.Bdd_and(m.Bdd_and(a, m.Bdd_not(b)), c));
  bdd none = m.Bdd_and(m.Bdd_and(m.Bdd_not(a), m.Bdd_not(b)), m.Bdd_not(c));
  EXPECT_EQ(m.Minterm(8, 3, vars), none);  // bit 3 is ignored
  EXPECT_EQ(m.Minterm(0, 3, vars), none);
  // A negative number gives the constant 0, not a minterm; with k = 0 the product is empty, so the
  // result is 1 whatever the number.
  EXPECT_EQ(m.Minterm(-1, 3, vars), zero);
  EXPECT_EQ(m.Minterm(6, 0, vars), one);
  EXPECT_EQ(m.Minterm(3, 2, vars), m.Bdd_and(a, b));
}

TEST_F(abc_test, awaited_variables) {
  bdd f = m.Bdd_and(a, m.Bdd_not(b));
  struct row {
    long position;
    int awaited, true_awaited, false_awaited;
  };
  // In a.!b, position 0 (a) is awaited only true and position 1 (b) only false. Position 2 (c) is
  // not in the function, and -1 and 3 lie outside the three variables, so these rows give 0
  // everywhere.
  const row rows[] = {{0, 1, 1, 0}, {1, 1, 0, 1}, {2, 0, 0, 0}, {-1, 0, 0, 0}, {3, 0, 0, 0}};
  // Captured so the out-of-range positions can be shown to write nothing on the error stream.
  capture_stderr err;
  for (const row& r : rows) {
    EXPECT_EQ(m.Variable_awaited(f, r.position), r.awaited) << r.position;
    EXPECT_EQ(m.Variable_true_awaited(f, r.position), r.true_awaited) << r.position;
    EXPECT_EQ(m.Variable_false_awaited(f, r.position), r.false_awaited) << r.position;
  }
  // In a xor c, either value of c changes the result, so position 2 is awaited both true and
  // false.
  EXPECT_EQ(m.Variable_awaited(m.Bdd_xor(a, c), 2), 1);
  EXPECT_EQ(m.Variable_true_awaited(m.Bdd_xor(a, c), 2), 1);
  EXPECT_EQ(m.Variable_false_awaited(m.Bdd_xor(a, c), 2), 1);
  EXPECT_EQ(err.text(), "");
}

TEST_F(abc_test, truth_tables) {
  bdd f = m.Bdd_and(a, b);
  bdd vars[2] = {a, b};
  char table[4] = {'x', 'x', 'x', 'x'};
  m.Truth_table(f, 2, vars, table);
  EXPECT_EQ(std::string(table, 4), "0001");
  char half[3] = {'x', 'x', 'x'};
  // With one variable the table has 2^1 entries: a false gives 0, and a true gives '?' because b
  // still decides. The third 'x' shows that nothing past those entries is written.
  m.Truth_table(f, 1, vars, half);  // with a true, f still depends on b
  EXPECT_EQ(std::string(half, 3), "0?x");
  bdd rows[2];
  // Bdd_truth_table stores the function left in each row rather than a character: f with a false
  // is 0, and f with a true is b.
  m.Bdd_truth_table(f, 1, vars, rows);
  EXPECT_EQ(rows[0], zero);
  EXPECT_EQ(rows[1], b);
  char single = 'x';
  m.Truth_table(one, 0, vars, &single);
  EXPECT_EQ(single, '1');
}

TEST_F(abc_test, evaluation_under_literal_arrays) {
  bdd f_and = m.Bdd_and(a, b), f_or = m.Bdd_or(a, b);
  struct row {
    int literals[3];
    bdd eval_and;
    int and3, or3;
  };
  // In a literal array, 1 is true, 0 is false and 2 leaves the variable open. Bdd_eval returns the
  // function that remains, while Bdd_eval_for_literal returns 1, 0, or 2 when the value is still
  // undecided.
  const row rows[] = {
      {{1, 2, 2}, b, 2, 1},    {{2, 1, 2}, a, 2, 1},   {{2, 0, 2}, zero, 0, 2},
      {{0, 2, 2}, zero, 0, 2}, {{1, 1, 0}, one, 1, 1}, {{2, 2, 2}, f_and, 2, 2},
      {{5, 1, 2}, zero, 0, 1},  // any value but 1 and 2 is false
  };
  for (const row& r : rows) {
    int literals[3] = {r.literals[0], r.literals[1], r.literals[2]};
    if (literals[0] != 5) {
      EXPECT_EQ(m.Bdd_eval(f_and, literals), r.eval_and);
    }
    EXPECT_EQ(m.Bdd_eval_for_literal(f_and, literals), r.and3);
    EXPECT_EQ(m.Bdd_eval_for_literal(f_or, literals), r.or3);
    // Negation swaps the decided values 0 and 1 and keeps the undecided 2.
    EXPECT_EQ(m.Bdd_eval_for_literal(m.Bdd_not(f_or), literals), r.or3 == 2 ? 2 : 1 - r.or3);
  }
}

// Three-valued evaluation against brute force: 1 or 0 exactly when every
// completion of the valuation gives that value.
TEST(evaluation, three_valued_matches_all_completions) {
  std::mt19937 rng(12);
  for (int round = 0; round < 100; ++round) {
    const int variables = 2 + round % 7;
    bddpp_manager m;
    add_variables(m, variables);
    bdd f = random_function(m, rng, variables, 12);
    std::vector<int> literals(variables);
    // Each variable is set to 0, 1 or 2 (open) with equal odds.
    for (int& v : literals) v = static_cast<int>(rng() % 3);
    bool seen[2] = {false, false};
    // Walks every assignment x, with bit i as variable i. Only those that agree with each fixed
    // literal are kept.
    for (unsigned long x = 0; x < (1ul << variables); ++x) {
      bool consistent = true;
      for (int i = 0; i < variables; ++i)
        if (literals[i] != 2 && ((x >> i) & 1u) != static_cast<unsigned long>(literals[i]))
          consistent = false;
      if (consistent) seen[evaluate(f, x)] = true;
    }
    // For example, f = a with literals {2, 1} reaches both values, so 2 is expected. At least one
    // assignment always agrees, since an open literal accepts either bit.
    int expected = seen[0] && seen[1] ? 2 : seen[1] ? 1 : 0;
    ASSERT_EQ(m.Bdd_eval_for_literal(f, literals.data()), expected) << "round " << round;
    bdd partial = m.Bdd_eval(f, literals.data());
    // The remaining function is checked only when the value is decided; it must then be the
    // matching constant.
    if (expected != 2) {
      ASSERT_EQ(partial, expected ? m.Bdd_one() : m.Bdd_zero());
    }
  }
}
