// The covers' redundancy passes (the irredundant cover of method 1 and the
// essential split of method 2) against their plain definitions, which OR
// every other product for each product.
#include "bdd/bdd_implicants.h"
#include "algebra_test_util.h"

namespace {

bdd or_of_others(bddpp_manager& m, const std::vector<bdd>& products, std::size_t i) {
  bdd others = m.Bdd_zero();
  for (std::size_t k = 0; k < products.size(); ++k)
    if (k != i) others = m.Bdd_or(others, products[k]);
  return others;
}

// First to last, a product goes when the OR of every other entry (those
// dropped before it being 0) is f.
std::vector<bdd> drop_by_definition(bddpp_manager& m, const bdd& f, std::vector<bdd> products) {
  for (std::size_t i = 0; i < products.size(); ++i)
    if (or_of_others(m, products, i) == f) products[i] = m.Bdd_zero();
  std::vector<bdd> kept;
  for (const bdd& p : products)
    if (p != m.Bdd_zero()) kept.push_back(p);
  return kept;
}

// A prime is essential when the OR of all the other primes is not f.
void split_by_definition(bddpp_manager& m, const bdd& f, std::vector<bdd>& essential,
                         std::vector<bdd>& other) {
  std::vector<bdd> primes = bdd_prime_list(m, f);
  for (std::size_t i = 0; i < primes.size(); ++i)
    (or_of_others(m, primes, i) == f ? other : essential).push_back(primes[i]);
}

bdd or_of(bddpp_manager& m, const std::vector<bdd>& products) {
  bdd sum = m.Bdd_zero();
  for (const bdd& p : products) sum = m.Bdd_or(sum, p);
  return sum;
}

}  // namespace

TEST_F(abc_test, redundant_products_are_dropped_first_to_last) {
  bdd ab = m.Bdd_and(a, b), na_b = m.Bdd_and(m.Bdd_not(a), b), na_c = m.Bdd_and(m.Bdd_not(a), c);
  bdd bc = m.Bdd_and(b, c);
  struct row {
    std::vector<bdd> products;
    std::vector<bdd> kept;
  };
  const row rows[] = {
      {{a}, {a}},
      {{a, b}, {a, b}},
      {{a, a}, {a}},                   // the earlier of two equal products goes
      {{a, b, ab}, {a, b}},            // a product inside another one
      {{ab, a, b}, {a, b}},            // ... dropped even when it comes first
      {{a, na_b, b}, {a, b}},          // a product that goes changes the later decisions
      {{ab, na_c, bc}, {ab, na_c}},    // the consensus term
      {{bc, ab, na_c}, {ab, na_c}},
      {{a, b, c, ab, bc, na_c}, {a, b, na_c}},
  };
  for (const row& r : rows) {
    bdd f = or_of(m, r.products);
    std::vector<bdd> products = r.products;
    EXPECT_EQ(bdd_drop_redundant(m, f, products), r.kept);
    EXPECT_EQ(drop_by_definition(m, f, r.products), r.kept);
  }
}

// Random lists of cubes (repeated ones included), and the essential split of
// random conditions: the same decisions as the definitions.
TEST(redundancy, decisions_match_the_definitions) {
  std::mt19937 rng(1717);
  for (int round = 0; round < 120; ++round) {
    const int variables = 2 + round % 7;
    bddpp_manager m;
    add_variables(m, variables);
    std::vector<bdd> products;
    const int count = 1 + static_cast<int>(rng() % 12);
    for (int k = 0; k < count; ++k) {
      if (k > 0 && rng() % 5 == 0) {
        products.push_back(products[rng() % products.size()]);
        continue;
      }
      bdd cube = m.Bdd_one();
      for (int i = 0; i < variables; ++i) {
        unsigned r = rng() % 3;
        if (r == 0) cube = m.Bdd_and(cube, m.Bdd_var_by_index(i));
        if (r == 1) cube = m.Bdd_and(cube, m.Bdd_not(m.Bdd_var_by_index(i)));
      }
      products.push_back(cube);
    }
    bdd f = or_of(m, products);
    std::vector<bdd> copy = products;
    std::vector<bdd> kept = bdd_drop_redundant(m, f, copy);
    ASSERT_EQ(kept, drop_by_definition(m, f, products)) << "round " << round;
    ASSERT_EQ(or_of(m, kept), f) << "round " << round;

    bdd g = random_condition(m, rng, variables);
    std::vector<bdd> essential, other, expected_essential, expected_other;
    bdd_essential_split(m, g, essential, other);
    split_by_definition(m, g, expected_essential, expected_other);
    ASSERT_EQ(essential, expected_essential) << "round " << round;
    ASSERT_EQ(other, expected_other) << "round " << round;
  }
}
