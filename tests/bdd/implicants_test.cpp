// Prime and essential implicants, the ternary tree, one implicant; the prime
// list on cofactors against the ternary tree and against brute force.
#include <sstream>

#include "bdd/bdd_implicants.h"
#include "algebra_test_util.h"

namespace {

// The prime implicants of f, from the ternary tree itself.
std::vector<bdd> tree_primes(bddpp_manager& m, const bdd& f) {
  // A tautology is answered as the one-element list {f} without building the ternary tree.
  if (m.Bdd_is_tautology(f)) return std::vector<bdd>(1, f);
  // The tree writes its primes into this buffer and returns their count, and the vector is then
  // cut to that count.
  std::vector<bdd> list(20000);
  Tdd tree(&m, f);
  int n = tree.Bdd_prime_implicants(list.data());
  list.resize(static_cast<std::size_t>(n));
  return list;
}

std::vector<bdd> public_primes(bddpp_manager& m, const bdd& f) {
  std::vector<bdd> list(20000);
  list.resize(static_cast<std::size_t>(m.Bdd_prime_implicants(f, list.data())));
  return list;
}

// Every cube of f's variables that implies f and loses that property with
// any literal removed, checked on the truth table over `variables`
// positions (at most 10).
std::set<std::pair<unsigned, unsigned>> brute_force_primes(const bdd& f, int variables) {
  // table[x] is f's value under assignment x, with bit i as position i.
  std::vector<bool> table = bdd_truth_table(f, variables);
  // The cube (pos, neg) implies f when every assignment with all pos bits set and no neg bits set
  // makes f true.
  auto is_implicant = [&](unsigned pos, unsigned neg) {
    for (unsigned long x = 0; x < table.size(); ++x)
      if ((x & pos) == pos && (x & neg) == 0 && !table[x]) return false;
    return true;
  };
  std::set<std::pair<unsigned, unsigned>> primes;
  // Each position is one base-3 digit of a cube code: 0 absent, 1 positive, 2 negative. With two
  // variables, code 5 is 12 in base 3, so position 0 is negated and position 1 is positive, giving
  // !x0.x1.
  unsigned long cubes = 1;
  for (int i = 0; i < variables; ++i) cubes *= 3;
  for (unsigned long code = 0; code < cubes; ++code) {
    unsigned pos = 0, neg = 0;
    unsigned long rest = code;
    for (int i = 0; i < variables; ++i, rest /= 3) {
      if (rest % 3 == 1) pos |= 1u << i;
      if (rest % 3 == 2) neg |= 1u << i;
    }
    if (!is_implicant(pos, neg)) continue;
    bool prime = true;
    // The cube is prime when dropping any single literal makes it stop implying f.
    for (int i = 0; i < variables && prime; ++i) {
      unsigned bit = 1u << i;
      if ((pos & bit) && is_implicant(pos & ~bit, neg)) prime = false;
      if ((neg & bit) && is_implicant(pos, neg & ~bit)) prime = false;
    }
    if (prime) primes.insert({pos, neg});
  }
  return primes;
}

// The cube as (positive, negative) position masks.
std::pair<unsigned, unsigned> masks(bddpp_manager& m, const bdd& cube) {
  std::vector<int> literals(static_cast<std::size_t>(m.nb_vars));
  unsigned pos = 0, neg = 0;
  // The constant 1 has no literals, and Bdd_to_literals throws on it, so it maps to the empty
  // masks first.
  if (m.Bdd_is_one_tautologic(cube)) return {0, 0};
  m.Bdd_to_literals(cube, literals.data());
  for (long i = 0; i < m.nb_vars; ++i) {
    // A literal value of 1 marks a positive position and 0 a negative one; any other value leaves
    // the position out of both masks.
    if (literals[i] == 1) pos |= 1u << i;
    if (literals[i] == 0) neg |= 1u << i;
  }
  return {pos, neg};
}

// Stored as a set, so the order and repeats of the cubes do not count in comparisons.
std::set<std::pair<unsigned, unsigned>> mask_set(bddpp_manager& m, const std::vector<bdd>& cubes) {
  std::set<std::pair<unsigned, unsigned>> out;
  for (const bdd& c : cubes) out.insert(masks(m, c));
  return out;
}

// p implies f, and no literal of p can be dropped.
::testing::AssertionResult is_prime_of(bddpp_manager& m, const bdd& p, const bdd& f) {
  if (!m.Bdd_is_cube(p) || !m.Bdd_imply(p, f))
    return ::testing::AssertionFailure() << "not an implicant";
  // Quantifying one of p's variables away removes that literal. If the wider cube still implies f,
  // then p is not maximal.
  for (long id : m.set_of_id_depend_on(p))
    if (m.Bdd_imply(m.Bdd_exist(p, m.Bdd_var_by_id(id)), f))
      return ::testing::AssertionFailure() << "not maximal";
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(abc_test, prime_lists_of_small_functions) {
  // ab + !a.c + bc: the term bc is the consensus of the other two, so it is prime but covered by
  // them and not essential.
  bdd consensus = m.Bdd_or(m.Bdd_or(m.Bdd_and(a, b), m.Bdd_and(m.Bdd_not(a), c)), m.Bdd_and(b, c));
  struct row {
    bdd f;
    std::vector<bdd> primes, essential, other;
  };
  const row rows[] = {
      {one, {one}, {one}, {}},
      {zero, {zero}, {}, {zero}},
      {m.Bdd_or(a, b), {a, b}, {a, b}, {}},
      {m.Bdd_and(a, b), {m.Bdd_and(a, b)}, {m.Bdd_and(a, b)}, {}},
      {consensus,
       {m.Bdd_and(a, b), m.Bdd_and(m.Bdd_not(a), c), m.Bdd_and(b, c)},
       {m.Bdd_and(a, b), m.Bdd_and(m.Bdd_not(a), c)},
       {m.Bdd_and(b, c)}},
  };
  for (const row& r : rows) {
    EXPECT_EQ(public_primes(m, r.f), r.primes);
    EXPECT_EQ(tree_primes(m, r.f), r.primes);
    std::vector<bdd> essential(10), other(10);
    int essential_count = -1, other_count = -1;
    // Splits the prime implicants into essential ones and the rest, writing each group's count
    // through the pointers.
    m.Bdd_essential_implicants(r.f, &essential_count, essential.data(), &other_count, other.data());
    essential.resize(static_cast<std::size_t>(essential_count));
    other.resize(static_cast<std::size_t>(other_count));
    EXPECT_EQ(essential, r.essential);
    EXPECT_EQ(other, r.other);
  }
}

TEST_F(abc_test, ternary_tree_print) {
  std::ostringstream os;
  Tdd(&m, a).Print_bdd_structure(os);
  // Each variable opens three branches, true, false and don't care, and each level is indented by
  // two spaces.
  EXPECT_EQ(os.str(), "if a\n  1\nelse if !a\n  0\ndont care a\n  0\n");
  std::ostringstream deeper;
  // The indentation starts at the given level, here one space.
  Tdd(&m, m.Bdd_and(a, b)).Print_bdd_structure_loc(deeper, 1);
  EXPECT_EQ(deeper.str(),
            " if a\n   if b\n     1\n   else if !b\n     0\n   dont care b\n     0\n"
            " else if !a\n   0\n dont care a\n   0\n");
  capture_stderr err;
  // Without a manager the tree reports the error on the error stream and yields no primes.
  Tdd orphan(nullptr, a);
  std::vector<bdd> list(4);
  EXPECT_EQ(orphan.Bdd_prime_implicants(list.data()), 0);
  EXPECT_EQ(err.text(), "in Tdd::Tdd() : error: bdd manager not yet created !\n");
}

TEST_F(abc_test, one_implicant) {
  bdd n_a = m.Bdd_not(a);
  const std::pair<bdd, bdd> rows[] = {
      {zero, zero},
      {one, one},
      {a, a},
      {n_a, n_a},
      {m.Bdd_or(m.Bdd_and(a, b), c), m.Bdd_and(n_a, c)},                // smaller support
      {m.Bdd_or(m.Bdd_and(a, b), m.Bdd_and(n_a, c)), m.Bdd_and(a, b)},  // a tie
      {m.Bdd_or(a, b), a},
      {m.Bdd_or(n_a, b), n_a},
      {m.Bdd_and(n_a, m.Bdd_or(b, c)), m.Bdd_and(n_a, b)},
  };
  for (const auto& r : rows) EXPECT_EQ(m.Bdd_one_implicant(r.first), r.second);
}

// The prime list on cofactors gives the ternary tree's cubes in the tree's
// order, and the brute-force prime set.
TEST(implicants, prime_list_matches_the_ternary_tree) {
  std::mt19937 rng(2024);
  for (int round = 0; round < 100; ++round) {
    // At most 10 variables, which keeps the brute-force table and its cube masks small.
    const int variables = 1 + round % 10;
    bddpp_manager m;
    add_variables(m, variables);
    bdd f = random_condition(m, rng, variables);
    std::vector<bdd> fast = bdd_prime_list(m, f);
    // The cofactor list must give the same cubes as the tree, and in the same order.
    ASSERT_EQ(fast, tree_primes(m, f)) << "round " << round;
    if (m.Bdd_is_tautology(f)) continue;
    ASSERT_EQ(mask_set(m, fast), brute_force_primes(f, variables)) << "round " << round;
    // bdd_prime_set must agree with the list as a set of cubes.
    ASSERT_EQ(mask_set(m, bdd_prime_set(m, f)), mask_set(m, fast)) << "round " << round;
  }
}

// Past the walk's limit the list keeps the same primes.
TEST(implicants, wide_functions_give_their_primes) {
  bddpp_manager m;
  add_variables(m, 24);
  bdd f = m.Bdd_zero();
  std::vector<bdd> terms;
  for (int k = 0; k < 12; ++k) {
    // Twelve products over disjoint pairs of variables: each product is prime, and together they
    // are all the primes.
    terms.push_back(m.Bdd_and(m.Bdd_var_by_index(2 * k), m.Bdd_var_by_index(2 * k + 1)));
    f = m.Bdd_or(f, terms.back());
  }
  EXPECT_EQ(bdd_prime_list(m, f), terms);
  EXPECT_EQ(mask_set(m, bdd_prime_set(m, f)), mask_set(m, terms));

  std::mt19937 rng(99);
  for (int round = 0; round < 10; ++round) {
    bdd g = random_condition(m, rng, 18);
    std::vector<bdd> listed = bdd_prime_list(m, g);
    ASSERT_EQ(mask_set(m, listed), mask_set(m, bdd_prime_set(m, g))) << "round " << round;
    bdd cover = m.Bdd_zero();
    // Each listed cube must be prime, and together they must cover g exactly.
    for (const bdd& p : listed) {
      ASSERT_TRUE(is_prime_of(m, p, g)) << "round " << round;
      cover = m.Bdd_or(cover, p);
    }
    ASSERT_EQ(cover, g) << "round " << round;
  }
}

// The iterated consensus of the path cubes gives the prime set, over few
// variables and over more than a word of them; past its limit it gives up.
TEST(implicants, consensus_of_the_paths_gives_the_prime_set) {
  std::mt19937 rng(512);
  int answered = 0;
  for (int round = 0; round < 120; ++round) {
    // Odd rounds use 1 to 10 variables, and even rounds use 66 to 134, more than a 64-bit word
    // holds.
    const int variables = round % 2 ? 1 + round % 10 : 66 + round % 70;
    bddpp_manager m;
    add_variables(m, variables);
    bdd f = random_condition(m, rng, variables);
    if (m.Bdd_is_tautology(f)) continue;
    std::vector<bdd_cube_literals> primes;
    if (!bdd_primes_of_few_cubes(m, f, 512, primes)) continue;
    ++answered;
    std::set<bdd_cube_literals> found(primes.begin(), primes.end()), expected;
    for (const bdd& p : bdd_prime_set(m, f)) expected.insert(bdd_literals_of_cube(m, p));
    ASSERT_EQ(found, expected) << "round " << round;
    // Equal sizes show that no prime was listed twice.
    ASSERT_EQ(found.size(), primes.size()) << "round " << round;
  }
  EXPECT_GT(answered, 80);

  bddpp_manager m;
  add_variables(m, 12);
  bdd f = m.Bdd_zero();
  for (int k = 0; k < 6; ++k)
    f = m.Bdd_or(f, m.Bdd_and(m.Bdd_var_by_index(2 * k), m.Bdd_var_by_index(2 * k + 1)));
  std::vector<bdd_cube_literals> primes;
  EXPECT_TRUE(bdd_primes_of_few_cubes(m, f, 512, primes));
  EXPECT_EQ(primes.size(), 6u);
  // With the limit lowered to 5, the same six-product function is refused.
  EXPECT_FALSE(bdd_primes_of_few_cubes(m, f, 5, primes));
}
