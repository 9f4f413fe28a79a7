// Sum-of-products covers by the four methods.
#include "bdd/bdd_implicants.h"
#include "algebra_test_util.h"

namespace {

std::vector<bdd> cover(bddpp_manager& m, const bdd& f, int method) {
  std::vector<bdd> products(64);
  int n = m.Bdd_sop(f, products.data(), method);
  products.resize(static_cast<std::size_t>(n));
  return products;
}

}  // namespace

TEST_F(abc_test, covers_of_small_functions) {
  bdd a_or_b = m.Bdd_or(a, b);
  bdd consensus = m.Bdd_or(m.Bdd_or(m.Bdd_and(a, b), m.Bdd_and(m.Bdd_not(a), c)), m.Bdd_and(b, c));
  bdd ab = m.Bdd_and(a, b), n_a_c = m.Bdd_and(m.Bdd_not(a), c);
  struct row {
    bdd f;
    int method;
    std::vector<bdd> products;
  };
  const row rows[] = {
      {one, 0, {one}},
      {one, 1, {one}},
      {one, 2, {one}},
      {one, 3, {one}},
      {zero, 0, {}},
      {zero, 1, {zero}},
      {zero, 2, {}},
      {zero, 3, {}},
      {a, 0, {a}},
      {a, 1, {a}},
      {a, 2, {a}},
      {m.Bdd_not(c), 1, {m.Bdd_not(c)}},
      {a_or_b, 0, {a, m.Bdd_and(m.Bdd_not(a), b)}},
      {a_or_b, 1, {a, b}},
      {a_or_b, 2, {a, b}},
      {a_or_b, 3, {a, m.Bdd_and(m.Bdd_not(a), b)}},
      {a_or_b, -1, {a, m.Bdd_and(m.Bdd_not(a), b)}},
      {a_or_b, 9, {a, m.Bdd_and(m.Bdd_not(a), b)}},
      {consensus, 1, {ab, n_a_c}},
      {consensus, 2, {ab, n_a_c}},
      // Method 2 adds to the essential primes a prime disjoint from them.
      {m.Bdd_or(m.Bdd_and(a, b), m.Bdd_and(m.Bdd_not(a), m.Bdd_not(b))),
       2,
       {m.Bdd_and(a, b), m.Bdd_and(m.Bdd_not(a), m.Bdd_not(b))}},
  };
  for (const row& r : rows) {
    bdd before = r.f;
    EXPECT_EQ(cover(m, r.f, r.method), r.products) << "method " << r.method;
    EXPECT_EQ(m.Bdd_sop_products(r.f, r.method), r.products) << "method " << r.method;
    EXPECT_EQ(r.f, before);
  }
}

// The entries that method 1 frees (from its final count up to the count of
// its method-0 start) are set to 0; later entries are left as they were.
TEST(covers, method_1_clears_the_entries_it_frees) {
  std::mt19937 rng(17);
  int shrunk = 0;
  for (int round = 0; round < 60; ++round) {
    bddpp_manager m;
    add_variables(m, 5);
    bdd f = random_function(m, rng, 5, 8);
    bdd marker = m.Bdd_var_by_index(0);
    std::vector<bdd> disjoint(40, marker), primes(40, marker);
    int n0 = m.Bdd_sop(f, disjoint.data(), 0);
    int n1 = m.Bdd_sop(f, primes.data(), 1);
    if (m.Bdd_is_tautology(f) || n1 == n0) continue;
    ++shrunk;
    for (int k = n1; k < n0; ++k) EXPECT_EQ(primes[k], m.Bdd_zero());
    EXPECT_EQ(primes[n0], marker);
  }
  EXPECT_GT(shrunk, 0);
}

// Every method covers f exactly; method 0 by disjoint cubes, methods 1 and 2
// by primes, method 1 without a redundant product.
TEST(covers, every_method_covers_random_functions) {
  std::mt19937 rng(404);
  for (int round = 0; round < 80; ++round) {
    const int variables = 1 + round % 8;
    bddpp_manager m;
    add_variables(m, variables);
    bdd f = random_function(m, rng, variables, 8);
    for (int method = 0; method <= 3; ++method) {
      std::vector<bdd> products = bdd_cover(m, f, method);
      bdd sum = m.Bdd_zero();
      for (std::size_t k = 0; k < products.size(); ++k) {
        ASSERT_TRUE(m.Bdd_is_cube(products[k]));
        if (method == 0 || method == 3) {
          for (std::size_t j = 0; j < k; ++j) ASSERT_TRUE(m.Bdds_excl(products[j], products[k]));
        }
        sum = m.Bdd_or(sum, products[k]);
      }
      ASSERT_EQ(sum, f) << "round " << round << ", method " << method;
      if ((method == 1 || method == 2) && !m.Bdd_is_tautology(f)) {
        for (const bdd& p : products)
          for (long id : m.set_of_id_depend_on(p))
            ASSERT_FALSE(m.Bdd_imply(m.Bdd_exist(p, m.Bdd_var_by_id(id)), f)) << "round " << round;
      }
      if (method == 1 && !m.Bdd_is_tautology(f)) {
        for (std::size_t i = 0; i < products.size(); ++i) {
          bdd others = m.Bdd_zero();
          for (std::size_t k = 0; k < products.size(); ++k)
            if (k != i) others = m.Bdd_or(others, products[k]);
          ASSERT_NE(others, f) << "round " << round;
        }
      }
    }
  }
}


// Method 0 takes its cubes from a walk down the diagram; they must be those
// of peeling the first path off the remainder, in the same order, including
// on functions whose else side implies their then side (where the walk
// drops the top variable part way through).
TEST(covers, method_0_cubes_are_the_first_paths_of_the_remainders) {
  std::mt19937 rng(31);
  for (int round = 0; round < 200; ++round) {
    const int variables = 2 + round % 9;
    bddpp_manager m;
    add_variables(m, variables);
    bdd f = round % 2 ? random_function(m, rng, variables, 6 + round % 10)
                      : random_condition(m, rng, variables);
    if (round % 5 == 0) {  // the else side implies the then side
      bdd below = random_function(m, rng, variables, 6);
      bdd x = m.Bdd_var_by_index(0);
      f = m.Bdd_ite(x, m.Bdd_or(below, random_function(m, rng, variables, 6)), below);
    }
    std::vector<bdd> peeled;
    if (m.Bdd_is_one_tautologic(f)) {
      peeled.push_back(f);
    } else {
      for (bdd rest = f; !m.Bdd_is_zero_tautologic(rest);) {
        bdd cube = m.Bdd_satisfy(rest);
        peeled.push_back(cube);
        rest = m.Bdd_and(rest, m.Bdd_not(cube));
      }
    }
    ASSERT_EQ(bdd_cover(m, f, 0), peeled) << "round " << round;
  }
}
