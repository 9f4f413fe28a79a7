// Boolean operations, composition and renaming.
#include "bdd_test_util.h"

TEST_F(abc_test, terminal_cases_create_nothing) {
  long size = m.Bdd_total_size();
  bdd not_a = m.Bdd_not(a);
  struct binary_case {
    const char* what;
    bdd result, expected;
  };
  const binary_case cases[] = {
      {"x and not x", m.Bdd_and(a, not_a), zero},
      {"x or not x", m.Bdd_or(a, not_a), one},
      {"1 and g", m.Bdd_and(one, not_a), not_a},
      {"0 and g", m.Bdd_and(zero, a), zero},
      {"g and 0", m.Bdd_and(a, zero), zero},
      {"f and f", m.Bdd_and(not_a, not_a), not_a},
      {"f or f", m.Bdd_or(b, b), b},
      {"1 or g", m.Bdd_or(one, a), one},
      {"0 or g", m.Bdd_or(zero, a), a},
      {"f xor f", m.Bdd_xor(a, a), zero},
      {"f xnor f", m.Bdd_xnor(a, a), one},
      {"f eq f", m.Bdd_eq(c, c), one},
      {"0 implies g", m.Bdd_implication(zero, b), one},
      {"nand", m.Bdd_nand(a, one), not_a},
      {"nor", m.Bdd_nor(a, zero), not_a},
      {"ite(1, g, h)", m.Bdd_ite(one, a, b), a},
      {"ite(+1, -1, g, h)", m.Bdd_ite(1, -1, a, b), a},
      {"ite(-1, -1, g, h)", m.Bdd_ite(-1, -1, a, b), b},
  };
  for (const binary_case& t : cases) EXPECT_EQ(t.result, t.expected) << t.what;
  EXPECT_EQ(m.Bdd_total_size(), size);
}

TEST_F(abc_test, shape_of_a_conjunction_and_a_disjunction) {
  bdd ab = m.Bdd_and(a, b);
  EXPECT_EQ(ab.link_type(), 1);
  EXPECT_EQ(ab.node()->var_id, 0);
  EXPECT_EQ(ab.node()->then_node, b.node());
  EXPECT_EQ(ab.node()->else_node, m.one_node);
  EXPECT_EQ(ab.node()->else_link_type, -1);
  EXPECT_EQ(ab.node()->global_id, 5);

  bdd a_or_b = m.Bdd_or(a, b);
  EXPECT_EQ(a_or_b.link_type(), 1);
  EXPECT_EQ(a_or_b.node()->then_node, m.one_node);
  EXPECT_EQ(a_or_b.node()->else_node, b.node());
  EXPECT_EQ(a_or_b.node()->else_link_type, 1);
  EXPECT_EQ(a_or_b.node()->global_id, 6);

  // The same function again: the same handle, no new node.
  EXPECT_EQ(m.Bdd_and(b, a), ab);
  EXPECT_EQ(m.Bdd_not(m.Bdd_and(m.Bdd_not(a), m.Bdd_not(b))), a_or_b);
  EXPECT_EQ(m.Bdd_total_size(), 7);
}

// Node numbers show in generated netlists: the order of creation is fixed.
TEST_F(abc_test, order_of_creation) {
  // xor is (a and not b) or (not a and b): three nodes, the last the result.
  bdd x = m.Bdd_xor(a, b);
  EXPECT_EQ(m.Bdd_total_size(), 8);
  EXPECT_EQ(x.node()->global_id, 7);
  EXPECT_EQ(x.link_type(), -1);
  EXPECT_EQ(x.node()->then_node, b.node());
  EXPECT_EQ(x.node()->else_node, b.node());
  EXPECT_EQ(x.node()->else_link_type, -1);

  // Operations in separate statements: the order of arguments' evaluation
  // is not fixed in C++.
  bdd g = m.Bdd_and(b, c);
  bdd h = m.Bdd_or(b, c);
  EXPECT_EQ(g.node()->global_id, 8);
  EXPECT_EQ(h.node()->global_id, 9);
  // ite is (a and g) or (not a and h): a and g is node 10, not a and h node
  // 11, their disjunction, a ? g : h, node 12.
  bdd f = m.Bdd_ite(a, g, h);
  EXPECT_EQ(m.Bdd_total_size(), 13);
  EXPECT_EQ(f.node()->global_id, 12);
  EXPECT_EQ(f.link_type(), 1);
  EXPECT_EQ(f.node()->then_node, g.node());
  EXPECT_EQ(f.node()->else_node, h.node());
  EXPECT_EQ(m.Bdd_and(a, g).node()->global_id, 10);
  EXPECT_EQ(m.Bdd_and(m.Bdd_not(a), h).node()->global_id, 11);
}

TEST_F(abc_test, if_then_else_on_a_literal) {
  bdd f = m.Bdd_ite(-1, 1, a, c);  // not b ? a : c
  for (unsigned long v = 0; v < 8; ++v)
    EXPECT_EQ(evaluate(f, v), (v & 2u) ? ((v & 4u) != 0) : ((v & 1u) != 0)) << v;
}

TEST_F(abc_test, duplicate_warns) {
  capture_stderr err;
  EXPECT_EQ(m.Bdd_dup(b), b);
  EXPECT_EQ(err.text(), "Warning: bddpp_manager::Bdd_dup() is became useless ...\n");
}

TEST_F(abc_test, composition) {
  bdd f = m.Bdd_or(m.Bdd_and(a, b), c);
  EXPECT_EQ(m.Bdd_compose(a, a, m.Bdd_and(b, c)), m.Bdd_and(b, c));
  EXPECT_EQ(m.Bdd_compose(m.Bdd_and(b, c), a, zero), m.Bdd_and(b, c));
  // f with b replaced by not c: (a and not c) or c = a or c.
  EXPECT_EQ(m.Bdd_compose(f, b, m.Bdd_not(c)), m.Bdd_or(a, c));
  // f with c replaced by a: (a and b) or a = a.
  EXPECT_EQ(m.Bdd_compose(f, c, a), a);
  EXPECT_EQ(m.Bdd_compose(zero, a, b), zero);

  capture_stderr err;
  EXPECT_EQ(m.Bdd_compose(f, m.Bdd_not(a), b), zero);
  EXPECT_EQ(m.Bdd_compose(f, m.Bdd_and(a, b), b), zero);
  const std::string warning =
      "Warning in bddpp_manager::Bdd_compose(): second parametre is not a variable!\n";
  EXPECT_EQ(err.text(), warning + warning);
}

TEST_F(abc_test, renaming_through_a_table) {
  bdd f = m.Bdd_and(a, m.Bdd_not(b));
  long identity[] = {0, 1, 2};
  EXPECT_EQ(m.Bdd_replace_vars(f, identity), f);
  long swap_ab[] = {1, 0, 2};
  EXPECT_EQ(m.Bdd_replace_vars(f, swap_ab), m.Bdd_and(b, m.Bdd_not(a)));
  long onto_c[] = {2, 2, 2};  // two variables onto one
  EXPECT_EQ(m.Bdd_replace_vars(m.Bdd_xor(a, c), onto_c), zero);
  EXPECT_EQ(m.Bdd_replace_vars(m.Bdd_or(a, b), onto_c), c);
  EXPECT_EQ(m.Bdd_replace_vars(one, onto_c), one);
  EXPECT_EQ(m.Bdd_replace_vars(zero, onto_c), zero);
  EXPECT_EQ(m.Bdd_swap_vars(f, a, m.Bdd_not(b)), m.Bdd_and(b, m.Bdd_not(a)));
  EXPECT_EQ(m.Bdd_swap_vars(f, a, one), f);
}

TEST_F(abc_test, questions_on_a_pair) {
  bdd ab = m.Bdd_and(a, b);
  EXPECT_EQ(m.exists_common_variables(one, ab), 0);
  EXPECT_EQ(m.exists_common_variables(ab, m.Bdd_or(b, c)), 1);
  EXPECT_EQ(m.exists_common_variables(ab, c), 0);
  EXPECT_EQ(m.Bdds_excl(ab, m.Bdd_not(ab)), 1);
  EXPECT_EQ(m.Bdds_excl(zero, a), 1);
  EXPECT_EQ(m.Bdds_excl(one, one), 0);
  EXPECT_EQ(m.Bdds_excl(a, b), 0);

  capture_stderr err;
  EXPECT_EQ(m.exists_common_variables(bdd(), ab), 0);
  EXPECT_EQ(err.text(), "Warning: call  bddpp_manager::set_of_index_depend_on() with a bad manager\n");
}

TEST_F(abc_test, constants_of_another_manager_are_taken_as_this_managers) {
  bddpp_manager other;
  EXPECT_EQ(m.Bdd_and(a, other.Bdd_one()), a);
  EXPECT_EQ(m.Bdd_or(other.Bdd_zero(), b), b);
  EXPECT_EQ(m.Bdd_and(other.Bdd_zero(), other.Bdd_one()), zero);
}

TEST_F(abc_test, node_level_operations) {
  int link = 0;
  bdd_node* node = m.Bdd_and(1, a.node(), -1, b.node(), link);
  EXPECT_EQ(bdd(&m, link, node), m.Bdd_and(a, m.Bdd_not(b)));
  node = m.Bdd_or(-1, a.node(), 1, c.node(), link);
  EXPECT_EQ(bdd(&m, link, node), m.Bdd_implication(a, c));
}

// Joining two cofactors under a variable makes the nodes that the three
// operations it stands for make, in the same order, whether the variable is
// above both cofactors (the direct way) or not, a constant or a literal
// taken negated (the operations themselves).
TEST(join_cofactors, makes_the_nodes_of_the_three_operations) {
  const int variables = 6;
  std::mt19937 rng(7);
  bddpp_manager joined, operated;
  for (int v = 0; v < variables; ++v) {
    joined.New_var_last("v" + std::to_string(v));
    operated.New_var_last("v" + std::to_string(v));
  }
  const formula pool_formula = make_random_formula(rng, variables, 40);
  std::vector<bdd> pool_j = build_formula(joined, pool_formula);
  std::vector<bdd> pool_o = build_formula(operated, pool_formula);
  pool_j.push_back(joined.Bdd_one());
  pool_o.push_back(operated.Bdd_one());
  pool_j.push_back(joined.Bdd_zero());
  pool_o.push_back(operated.Bdd_zero());
  std::uniform_int_distribution<int> pick(0, static_cast<int>(pool_j.size()) - 1);
  std::uniform_int_distribution<int> position(0, variables - 1);
  int direct = 0;
  for (int round = 0; round < 400; ++round) {
    const int p = position(rng), t = pick(rng), e = pick(rng);
    const int kind = round % 8;  // 0..5: the variable; 6: its negation; 7: a function
    bdd v_j = joined.Bdd_var_by_index(p), v_o = operated.Bdd_var_by_index(p);
    if (kind == 6) {
      v_j = joined.Bdd_not(v_j);
      v_o = operated.Bdd_not(v_o);
    } else if (kind == 7) {
      v_j = pool_j[t];
      v_o = pool_o[t];
    }
    // Cofactors below the variable, when asked, by quantifying the
    // variables from it up out of them.
    bdd t_j = pool_j[t], e_j = pool_j[e], t_o = pool_o[t], e_o = pool_o[e];
    if (kind < 5) {
      for (int q = 0; q <= p; ++q) {
        t_j = joined.Bdd_exist(t_j, joined.Bdd_var_by_index(q));
        e_j = joined.Bdd_exist(e_j, joined.Bdd_var_by_index(q));
        t_o = operated.Bdd_exist(t_o, operated.Bdd_var_by_index(q));
        e_o = operated.Bdd_exist(e_o, operated.Bdd_var_by_index(q));
      }
      ++direct;
    }
    if (round % 16 == 3) e_j = t_j, e_o = t_o;
    if (round % 16 == 5) e_j = joined.Bdd_not(t_j), e_o = operated.Bdd_not(t_o);
    const bdd result = joined.Bdd_join_cofactors(v_j, t_j, e_j);
    const bdd else_side = operated.Bdd_and(operated.Bdd_not(v_o), e_o);
    const bdd then_side = operated.Bdd_and(v_o, t_o);
    const bdd expected = operated.Bdd_or(then_side, else_side);
    ASSERT_EQ(result.node()->global_id, expected.node()->global_id) << round;
    ASSERT_EQ(result.link_type(), expected.link_type()) << round;
    ASSERT_EQ(joined.Bdd_total_size(), operated.Bdd_total_size()) << round;
    ASSERT_EQ(bdd_truth_table(result, variables), bdd_truth_table(expected, variables)) << round;
  }
  EXPECT_GT(direct, 200);
}
