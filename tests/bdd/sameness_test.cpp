// The computed table and the memo tables change nothing but speed: the same
// random operations, run with them and without them (the plain recursions),
// give the same functions on the same nodes with the same global ids.
#include "bdd_test_util.h"

namespace {

// Builds the formula in both managers and compares every step.
void expect_same_ids(bddpp_manager& fast, bddpp_manager& plain, const formula& f) {
  std::vector<bdd> in_fast = build_formula(fast, f);
  std::vector<bdd> in_plain = build_formula(plain, f);
  ASSERT_EQ(fast.Bdd_total_size(), plain.Bdd_total_size());
  for (std::size_t k = 0; k < f.size(); ++k) {
    ASSERT_EQ(in_fast[k].link_type(), in_plain[k].link_type()) << "step " << k;
    ASSERT_EQ(in_fast[k].node()->global_id, in_plain[k].node()->global_id) << "step " << k;
  }
}

}  // namespace

TEST(computed_table, same_global_ids_with_and_without) {
  std::mt19937 rng(20240601);
  for (int round = 0; round < 20; ++round) {
    int variables = 4 + round % 6;
    bddpp_manager fast, plain;
    fast.Set_computed_table(true);
    plain.Set_computed_table(false);
    for (int v = 0; v < variables; ++v) {
      fast.New_var_last("v" + std::to_string(v));
      plain.New_var_last("v" + std::to_string(v));
    }
    // Several formulas in one manager: later ones meet the nodes (and, in
    // the fast one, the cached results) of earlier ones; a variable inserted
    // in the order between them changes the positions of the others.
    for (int k = 0; k < 8; ++k) {
      expect_same_ids(fast, plain, make_random_formula(rng, variables, 20));
      ASSERT_FALSE(HasFatalFailure()) << "round " << round << ", formula " << k;
      if (k == 3) {
        long position = static_cast<long>(rng() % variables);
        fast.New_var_before(position, "inserted");
        plain.New_var_before(position, "inserted");
        ++variables;
      }
    }
    EXPECT_GT(fast.Bdd_total_size(), variables + 2);
  }
}

TEST(computed_table, switching_it_keeps_the_results) {
  bddpp_manager m;
  std::vector<bdd> v;
  for (int i = 0; i < 6; ++i) v.push_back(m.New_var_last("v" + std::to_string(i)));
  bdd f = m.Bdd_xor(m.Bdd_and(v[0], v[3]), m.Bdd_or(v[1], v[5]));
  m.Set_computed_table(false);
  EXPECT_EQ(m.Bdd_xor(m.Bdd_and(v[0], v[3]), m.Bdd_or(v[1], v[5])), f);
  m.Set_computed_table(true);
  EXPECT_TRUE(m.Computed_table_enabled());
  EXPECT_EQ(m.Bdd_xor(m.Bdd_and(v[3], v[0]), m.Bdd_or(v[5], v[1])), f);
}

// Functions follow their formulas on every assignment (the plain recursion
// is checked by the sameness test above).
TEST(computed_table, random_formulas_are_right) {
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    const int variables = 6 + round % 5;
    bddpp_manager m;
    for (int v = 0; v < variables; ++v) m.New_var_last("v" + std::to_string(v));
    formula f = make_random_formula(rng, variables, 30);
    std::vector<bdd> built = build_formula(m, f);
    ASSERT_EQ(bdd_truth_table(built.back(), variables), formula_truth_table(f, variables))
        << "round " << round;
  }
}
