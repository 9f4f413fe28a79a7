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

namespace {

// Method 2 as it reads on diagrams: the essential primes, then the first
// prime disjoint from the cover, again and again, and when none is (the
// cover not yet f), the primes that widen the cover, in order.
std::vector<bdd> essential_first_by_definition(bddpp_manager& m, const bdd& f) {
  std::vector<bdd> products, other;
  split_by_definition(m, f, products, other);
  bdd cover = or_of(m, products);
  bool found = true;
  while (cover != f && found) {
    found = false;
    for (const bdd& p : other)
      if (m.Bdds_excl(p, cover)) {
        products.push_back(p);
        cover = m.Bdd_or(cover, p);
        found = true;
        break;
      }
  }
  if (found) return products;
  for (const bdd& p : other) {
    if (cover == f) break;
    if (m.Bdd_or(cover, p) != cover) {
      products.push_back(p);
      cover = m.Bdd_or(cover, p);
    }
  }
  return products;
}

// Method 1 as it reads on diagrams: each method-0 cube without each of its
// variables in turn, top of the order first, while it stays within f; then
// the redundant products dropped.
std::vector<bdd> expanded_by_definition(bddpp_manager& m, const bdd& f) {
  std::vector<bdd> products = bdd_cover(m, f, 0);
  for (bdd& p : products) {
    std::vector<int> present(static_cast<std::size_t>(m.nb_vars));
    m.Present_variables(p, present.data());
    for (long j = 0; j < m.nb_vars; ++j) {
      if (!present[j]) continue;
      bdd wider = m.Bdd_exist(p, m.Bdd_var_by_index(j));
      if (m.Bdd_imply(wider, f)) p = wider;
    }
  }
  return drop_by_definition(m, f, products);
}

// The OR of a few cubes over `variables` positions: sparse ones (a few
// literals anywhere, so that they overlap), or ones sharing a long tail of
// literals after a head literal of their own, as a chart's next-state
// functions are.
bdd wide_function(bddpp_manager& m, std::mt19937& rng, int variables) {
  bdd f = m.Bdd_zero();
  const int cubes = 2 + static_cast<int>(rng() % 9);
  bdd tail = m.Bdd_one();
  for (int i = variables / 2; i < variables; ++i)
    if (rng() % 3 == 0) tail = m.Bdd_and(tail, m.Bdd_not(m.Bdd_var_by_index(i)));
  const bool tailed = rng() % 2 == 0;
  for (int k = 0; k < cubes; ++k) {
    bdd c = tailed ? m.Bdd_and(tail, m.Bdd_var_by_index(static_cast<int>(rng() % (variables / 2))))
                   : m.Bdd_one();
    const int literals = 1 + static_cast<int>(rng() % 5);
    for (int l = 0; l < literals; ++l) {
      bdd v = m.Bdd_var_by_index(static_cast<int>(rng() % variables));
      c = m.Bdd_and(c, rng() % 2 ? v : m.Bdd_not(v));
    }
    f = m.Bdd_or(f, c);
  }
  return f;
}

}  // namespace

// Methods 1 and 2 decide on cube lists: the covers of their definitions on
// diagrams, over few variables and over more than a word of them; the
// cubes given one by one are the same products.
TEST(redundancy, covers_match_their_definitions_on_diagrams) {
  std::mt19937 rng(3535);
  int widened = 0, tried = 0;
  for (int round = 0; round < 160; ++round) {
    const int variables = round % 2 ? 2 + round % 9 : 60 + round % 80;
    bddpp_manager m;
    add_variables(m, variables);
    bdd f = round % 2 ? random_condition(m, rng, variables) : wide_function(m, rng, variables);
    // The definitions OR every other product for each one: a few hundred
    // method-0 cubes at most.
    if (m.Bdd_is_tautology(f) || bdd_cover(m, f, 0).size() > 300) continue;
    ++tried;
    const std::vector<bdd> expected[] = {expanded_by_definition(m, f),
                                         essential_first_by_definition(m, f)};
    for (int method : {1, 2}) {
      const std::vector<bdd>& products = expected[method - 1];
      ASSERT_EQ(bdd_cover(m, f, method), products) << "round " << round << ", method " << method;
      std::vector<bdd_cube_literals> given;
      m.Bdd_sop_cubes(f, method, [&](const bdd_cube_literals& cube) { given.push_back(cube); });
      ASSERT_EQ(given.size(), products.size()) << "round " << round;
      for (std::size_t k = 0; k < given.size(); ++k)
        ASSERT_EQ(given[k], bdd_literals_of_cube(m, products[k])) << "round " << round;
    }
    if (expected[0].size() < bdd_cover(m, f, 0).size()) ++widened;
  }
  EXPECT_GT(tried, 100);
  EXPECT_GT(widened, 10);
}

// A cube within a union of many small cubes, and one point short of it:
// past the budget of the list's splits, the diagram of the union answers.
TEST(redundancy, containment_of_a_cube_in_many_points) {
  const int variables = 15;
  bddpp_manager m;
  add_variables(m, variables);
  bdd_packed_cubes cubes(m);
  const std::size_t whole = cubes.add(bdd_cube_literals(variables, 2));
  std::vector<std::size_t> points;
  for (unsigned long x = 0; x < (1ul << variables); ++x) {
    bdd_cube_literals point(variables);
    for (int i = 0; i < variables; ++i) point[i] = (x >> i) & 1;
    points.push_back(cubes.add(point));
  }
  EXPECT_TRUE(cubes.covered(whole, points));
  points.erase(points.begin() + 12345);
  EXPECT_FALSE(cubes.covered(whole, points));
  EXPECT_TRUE(cubes.covered(points[7], points));
  EXPECT_FALSE(cubes.covered(12345 + 1, points));
}
