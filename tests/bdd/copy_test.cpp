// Copies of functions between managers: by name, by position, through a
// table of positions.
#include <algorithm>

#include "algebra_test_util.h"

namespace {

// Tests the copies of functions between managers. Bdd_isomorphe_by_name matches variables by name
// and adds the missing ones to the target. Bdd_isomorphe keeps positions, or maps them through a
// table of positions. The helpers list a manager's names in position order and evaluate a function
// by name, so that two managers with different orders can be compared on one assignment. Random
// rounds check that copies keep the function, and one test checks that the copy memo builds the
// same nodes as the plain recursion.
std::vector<std::string> names_in_order(bddpp_manager& m) {
  std::vector<std::string> names;
  for (long i = 0; i < m.nb_vars; ++i) names.push_back(m.Name_var_by_index(i));
  return names;
}

// The value of f when the variable named n takes bit k of `assignment`,
// n being names[k].
bool evaluate_by_name(bddpp_manager& m, const bdd& f, const std::vector<std::string>& names,
                      unsigned long assignment) {
  // Moves bit k to the position of names[k] in m. With the order v1, v0, the assignment 0b01 (v0
  // true) becomes 0b10. A name that is absent (negative position) is dropped, since it cannot
  // occur in f.
  unsigned long by_position = 0;
  for (std::size_t k = 0; k < names.size(); ++k) {
    long position = m.Index_var_by_name(names[k]);
    if (position >= 0 && ((assignment >> k) & 1u)) by_position |= 1ul << position;
  }
  return evaluate(f, by_position);
}

}  // namespace

TEST_F(abc_test, copies_of_constants) {
  // The target is built from m, and the tests index its positions 0 to 2 as in m.
  bddpp_manager target(&m);
  // A reversed table, which constants must ignore.
  long table[3] = {2, 1, 0};
  for (const bdd& k : {one, zero}) {
    bdd expected = k == one ? target.Bdd_one() : target.Bdd_zero();
    EXPECT_EQ(Bdd_isomorphe_by_name(&target, &m, k), expected);
    EXPECT_EQ(Bdd_isomorphe(&target, &m, k), expected);
    EXPECT_EQ(Bdd_isomorphe(&target, &m, k, table), expected);
  }
}

TEST_F(abc_test, copy_by_name_adds_missing_variables_in_walk_order) {
  // d is in the source but not in f, so the copy must not bring it into the target.
  m.New_var_last("d");  // in the source, not in the function
  bddpp_manager target;
  bdd f = m.Bdd_or(m.Bdd_and(a, b), c);
  bdd copy = Bdd_isomorphe_by_name(&target, &m, f);
  EXPECT_EQ(names_in_order(target), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(copy,
            target.Bdd_or(target.Bdd_and(target.Bdd_var_by_name("a"), target.Bdd_var_by_name("b")),
                          target.Bdd_var_by_name("c")));
  // The complement copies to the complement and adds no variable, as the count of 3 checks.
  EXPECT_EQ(Bdd_isomorphe_by_name(&target, &m, m.Bdd_not(f)), target.Bdd_not(copy));
  EXPECT_EQ(target.nb_vars, 3);

  bddpp_manager single;
  // Copying a twice gives the same handle and adds a once.
  bdd first = Bdd_isomorphe_by_name(&single, &m, a);
  EXPECT_EQ(Bdd_isomorphe_by_name(&single, &m, a), first);
  EXPECT_EQ(single.nb_vars, 1);
  EXPECT_EQ(first, single.Bdd_var_by_name("a"));
}

TEST_F(abc_test, copy_by_name_follows_the_target_order) {
  bddpp_manager target;
  // The target has b before a, so the copy is built in that order with b on top.
  bdd tb = target.New_var_last("b");
  bdd ta = target.New_var_last("a");
  bdd copy = Bdd_isomorphe_by_name(&target, &m, m.Bdd_and(a, m.Bdd_not(b)));
  EXPECT_EQ(copy, target.Bdd_and(ta, target.Bdd_not(tb)));
  EXPECT_EQ(target.Bdd_if_index(copy), 0);  // b at the top
}

// Random functions copied by name into a target with the variables in
// another order: the same function of the same names.
TEST(copies, by_name_into_another_order_keeps_the_function) {
  std::mt19937 rng(66);
  for (int round = 0; round < 40; ++round) {
    const int variables = 2 + round % 7;
    bddpp_manager source, target;
    std::vector<std::string> names;
    for (int v = 0; v < variables; ++v) {
      names.push_back("v" + std::to_string(v));
      source.New_var_last(names.back());
    }
    std::vector<std::string> shuffled = names;
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    // Only half of the names exist in the target beforehand, and the copy appends the others.
    for (int v = 0; v < variables / 2; ++v) target.New_var_last(shuffled[v]);
    bdd f = build_formula(source, make_random_formula(rng, variables, 12)).back();
    bdd copy = Bdd_isomorphe_by_name(&target, &source, f);
    // Every assignment of all the names is compared, whatever their positions in either manager.
    for (unsigned long x = 0; x < (1ul << variables); ++x)
      ASSERT_EQ(evaluate_by_name(target, copy, names, x), evaluate_by_name(source, f, names, x))
          << "round " << round;
  }
}

TEST_F(abc_test, copy_by_position_keeps_the_shape) {
  bddpp_manager target(&m);
  bdd f = m.Bdd_xor(m.Bdd_and(a, b), c);
  bdd copy = Bdd_isomorphe(&target, &m, f);
  EXPECT_EQ(copy,
            target.Bdd_xor(target.Bdd_and(target.Bdd_var_by_index(0), target.Bdd_var_by_index(1)),
                           target.Bdd_var_by_index(2)));
  // Same positions, so the copy has as many nodes as the original.
  EXPECT_EQ(target.Bdd_size(copy), m.Bdd_size(f));
}

TEST_F(abc_test, copy_through_a_table_of_positions) {
  bddpp_manager target(&m);
  // Source position 0 goes to 1 and 1 to 0, so a and not b becomes x1 and not x0.
  long table[3] = {1, 0, 2};
  bdd x0 = target.Bdd_var_by_index(0), x1 = target.Bdd_var_by_index(1);
  bdd f = m.Bdd_and(a, m.Bdd_not(b));
  bdd expected = target.Bdd_and(x1, target.Bdd_not(x0));
  bdd by_handles = Bdd_isomorphe(&target, &m, f, table);
  EXPECT_EQ(by_handles, expected);
  // The node overload returns a node only, so the handle's link type is applied again by hand.
  EXPECT_EQ(bdd(&target, f.link_type(), Bdd_isomorphe(&target, &m, f.node(), table)), expected);
  EXPECT_EQ(Bdd_isomorphe(&target, &m, m.Bdd_not(f), table), target.Bdd_not(expected));
}

TEST_F(abc_test, copies_without_source_or_node) {
  bddpp_manager target;
  long table[3] = {0, 1, 2};
  EXPECT_EQ(Bdd_isomorphe_by_name(&target, nullptr, m.Bdd_not(a)), target.Bdd_zero());
  EXPECT_EQ(Bdd_isomorphe(&target, nullptr, a.node()), target.Bdd_node_one());
  // Both calls below are expected to print the same error.
  capture_stderr err;
  EXPECT_EQ(Bdd_isomorphe(&target, &m, bdd(), table), target.Bdd_zero());
  EXPECT_EQ(Bdd_isomorphe(&target, nullptr, a, table), target.Bdd_zero());
  EXPECT_EQ(err.text(),
            "ERROR: Bad call of Bdd_isomorphe() !\nERROR: Bad call of Bdd_isomorphe() !\n");
}

// The memo of the copies creates the same nodes as the plain recursion.
TEST(copies, same_global_ids_with_and_without_memo) {
  std::mt19937 rng(3);
  bddpp_manager source;
  add_variables(source, 8);
  bdd f = random_function(source, rng, 8, 30);
  bddpp_manager fast, plain;
  fast.Set_computed_table(true);
  plain.Set_computed_table(false);
  // The names v7, v5, v3 and v1 in that order, so the copies append the even ones.
  for (int v = 7; v >= 0; v -= 2) {  // another order, half the names
    fast.New_var_last("v" + std::to_string(v));
    plain.New_var_last("v" + std::to_string(v));
  }
  bdd in_fast = Bdd_isomorphe_by_name(&fast, &source, f);
  bdd in_plain = Bdd_isomorphe_by_name(&plain, &source, f);
  // The same node count, root id and order show that the memo changed only the speed.
  EXPECT_EQ(fast.Bdd_total_size(), plain.Bdd_total_size());
  EXPECT_EQ(in_fast.node()->global_id, in_plain.node()->global_id);
  EXPECT_EQ(names_in_order(fast), names_in_order(plain));
}
