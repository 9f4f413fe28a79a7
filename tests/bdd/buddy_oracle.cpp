// Random formulas over up to 12 variables, built in this engine and in
// BuDDy: both must agree with each other and with the formula on every
// assignment.
#include "bdd_test_util.h"
#include "buddy_side.h"

TEST(buddy_oracle, random_formulas_agree_on_every_assignment) {
  const int max_variables = 12;
  buddy_start(max_variables);
  std::mt19937 rng(424242);
  for (int round = 0; round < 150; ++round) {
    const int variables = 2 + round % (max_variables - 1);
    formula f = make_random_formula(rng, variables, 10 + round % 30);
    bddpp_manager m;
    for (int v = 0; v < max_variables; ++v) m.New_var_last("v" + std::to_string(v));
    std::vector<bdd> built = build_formula(m, f);
    std::vector<bool> ours = bdd_truth_table(built.back(), max_variables);
    std::vector<bool> theirs = buddy_truth_table(f, max_variables);
    ASSERT_EQ(ours, theirs) << "round " << round;
    // The formula itself, over its own variables (the others do not occur).
    std::vector<bool> direct = formula_truth_table(f, variables);
    for (unsigned long x = 0; x < ours.size(); ++x)
      ASSERT_EQ(ours[x], direct[x & ((1ul << variables) - 1)]) << "round " << round;
  }
  buddy_stop();
}
