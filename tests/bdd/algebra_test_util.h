// Helpers of the tests of restriction, evaluation, covers and implicants.
#ifndef TOVK_TESTS_BDD_ALGEBRA_TEST_UTIL_H
#define TOVK_TESTS_BDD_ALGEBRA_TEST_UTIL_H

#include <random>
#include <string>

#include "bdd_test_util.h"

// Adds the variables v0, v1, ... at the end of m's order.
inline void add_variables(bddpp_manager& m, int variables) {
  for (int v = 0; v < variables; ++v) m.New_var_last("v" + std::to_string(v));
}

// A random formula of `steps` steps over the first `variables` positions.
inline bdd random_function(bddpp_manager& m, std::mt19937& rng, int variables, int steps) {
  return build_formula(m, make_random_formula(rng, variables, steps)).back();
}

// The OR of one to six random cubes over the first `variables` positions,
// as chart conditions are, or one time in three a random formula.
inline bdd random_condition(bddpp_manager& m, std::mt19937& rng, int variables) {
  if (rng() % 3 == 0) return random_function(m, rng, variables, 10);
  bdd f = m.Bdd_zero();
  int cubes = 1 + static_cast<int>(rng() % 6);
  for (int k = 0; k < cubes; ++k) {
    bdd c = m.Bdd_one();
    for (int i = 0; i < variables; ++i) {
      unsigned r = rng() % 10;
      if (r < 3) c = m.Bdd_and(c, m.Bdd_var_by_index(i));
      if (r >= 3 && r < 6) c = m.Bdd_and(c, m.Bdd_not(m.Bdd_var_by_index(i)));
    }
    f = m.Bdd_or(f, c);
  }
  return f;
}

#endif
