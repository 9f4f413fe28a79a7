// The manager: variables, the node factory, marks, collection and sizes.
#include "bdd_test_util.h"

TEST(bddpp_manager, new_manager) {
  bddpp_manager m;
  EXPECT_EQ(m.nb_vars, 0);
  EXPECT_EQ(m.Bdd_total_size(), 2);
  EXPECT_EQ(m.one_node->global_id, 1);
  EXPECT_EQ(m.one_node->refs, 1);
  EXPECT_EQ(m.one_node->var_id, -1);
  EXPECT_EQ(m.Unique_table_size(), 0);
}

TEST_F(abc_test, variables_get_ids_positions_and_global_ids) {
  const bdd* vars[] = {&a, &b, &c};
  for (long id = 0; id < 3; ++id) {
    EXPECT_EQ(vars[id]->node()->var_id, id);
    EXPECT_EQ(m.id_to_index[id], id);
    EXPECT_EQ(m.index_to_id[id], id);
    EXPECT_EQ(vars[id]->node()->global_id, id + 2);
    EXPECT_EQ(vars[id]->node()->refs, 1 + 1);  // creation and the test's handle
    EXPECT_EQ(m.assoc_nodes[id], vars[id]->node());
  }
  EXPECT_EQ(m.Bdd_total_size(), 5);
  EXPECT_EQ(m.one_node->refs, 1 + 2);  // creation and one, zero
  // An existing name gives its variable and creates nothing.
  EXPECT_EQ(m.New_var_last("b"), b);
  EXPECT_EQ(m.Bdd_total_size(), 5);
}

TEST(bddpp_manager, variable_arrays_double) {
  bddpp_manager m;
  for (int i = 0; i < 16; ++i) m.New_node_var_last("v" + std::to_string(i));
  EXPECT_EQ(m.vars_capacity, 16);
  bdd_node* v3 = m.var_nodes[3];
  m.New_node_var_last("v16");
  EXPECT_EQ(m.vars_capacity, 32);
  EXPECT_EQ(m.var_nodes[3], v3);
  EXPECT_EQ(m.Name_var_by_index(3), "v3");
  EXPECT_EQ(m.Index_var_by_name("v16"), 16);
  // A full array grows before the name is looked up.
  for (int i = 17; i < 32; ++i) m.New_node_var_last("v" + std::to_string(i));
  m.New_node_var_last("v0");
  EXPECT_EQ(m.vars_capacity, 64);
  EXPECT_EQ(m.nb_vars, 32);
}

TEST_F(abc_test, copy_of_a_manager_has_the_variables_only) {
  bdd ab = m.Bdd_and(a, b);
  m.New_var_before(0L, "x");  // ids and positions differ in the copy too
  bddpp_manager copy(&m);
  EXPECT_EQ(copy.nb_vars, 4);
  EXPECT_EQ(copy.Bdd_total_size(), 6);
  EXPECT_EQ(copy.Unique_table_size(), 4);
  for (long id = 0; id < 4; ++id) {
    EXPECT_EQ(copy.var_names[id], m.var_names[id]);
    EXPECT_EQ(copy.id_to_index[id], m.id_to_index[id]);
    EXPECT_EQ(copy.var_nodes[id]->global_id, id + 2);
  }
  EXPECT_EQ(copy.Index_var_by_name("x"), 0);
  // Operations in the copy follow its order.
  bdd xa = copy.Bdd_and(copy.Bdd_var_by_name("a"), copy.Bdd_var_by_name("x"));
  EXPECT_EQ(copy.Name_var_by_bdd(xa), "x");
}

TEST_F(abc_test, find_or_create_reduces_and_normalises) {
  struct terminal_case {
    int then_link, else_link;
    bdd_node* node;
    int link;
  };
  const terminal_case cases[] = {
      {1, -1, a.node(), 1},
      {-1, 1, a.node(), -1},
      {1, 1, m.one_node, 1},
      {-1, -1, m.one_node, -1},
  };
  for (const terminal_case& t : cases) {
    int link = 1;
    EXPECT_EQ(m.Find_or_create_bdd_node(0, t.then_link, t.else_link, m.one_node, m.one_node, link),
              t.node);
    EXPECT_EQ(link, t.link);
  }
  int link = 1;
  EXPECT_EQ(m.Find_or_create_bdd_node(-1, 1, 1, nullptr, nullptr, link), m.one_node);
  EXPECT_EQ(m.Find_or_create_bdd_node(-2, 1, 1, nullptr, nullptr, link), nullptr);

  // Found the second time.  Only handles count: a new inner node starts at
  // 0 and neither it nor its children gain a count.
  int b_refs = b.node()->refs, c_refs = c.node()->refs;
  link = 1;
  bdd_node* first = m.Find_or_create_bdd_node(0, 1, 1, b.node(), c.node(), link);
  EXPECT_EQ(link, 1);
  EXPECT_EQ(first->refs, 0);
  EXPECT_EQ(first->global_id, 5);
  link = 1;
  EXPECT_EQ(m.Find_or_create_bdd_node(0, 1, 1, b.node(), c.node(), link), first);
  EXPECT_EQ(first->refs, 0);
  EXPECT_EQ(b.node()->refs, b_refs);
  EXPECT_EQ(c.node()->refs, c_refs);

  // A complemented then edge moves to the result.
  link = 1;
  EXPECT_EQ(m.Find_or_create_bdd_node(0, -1, -1, b.node(), c.node(), link), first);
  EXPECT_EQ(link, -1);
  EXPECT_EQ(m.Bdd_total_size(), 6);
}

TEST_F(abc_test, find_or_create_refuses_a_bad_order) {
  capture_stderr err;
  int link = 1;
  EXPECT_EQ(m.Find_or_create_bdd_node(1, 1, 1, b.node(), c.node(), link), nullptr);
  EXPECT_EQ(m.Find_or_create_bdd_node(2, 1, 1, m.one_node, b.node(), link), nullptr);
  EXPECT_EQ(err.text(),
            "FATAL ERROR: Bad call of bddpp_manager::Find_or_create_bdd_node():\n"
            "  index 1 is not less than  its then node index (1)\n"
            "FATAL ERROR: Bad call of bddpp_manager::Find_or_create_bdd_node():\n"
            "  index 2 is not less than  its else node index (1)\n");
  EXPECT_EQ(m.Bdd_total_size(), 5);
}

TEST(bddpp_manager, insertion_in_the_order) {
  bddpp_manager m;
  bdd a = m.New_var_last("a"), b = m.New_var_last("b");
  bdd ab = m.Bdd_and(a, b);
  bdd x = m.New_var_before(0L, "x");
  EXPECT_EQ(x.node()->var_id, 2);
  EXPECT_EQ(m.Index_var_by_name("x"), 0);
  EXPECT_EQ(m.Index_var_by_name("a"), 1);
  EXPECT_EQ(m.Index_var_by_name("b"), 2);
  EXPECT_EQ(m.Bdd_var_by_index(0), x);
  // Diagrams built before stay valid; new ones follow the new order.
  EXPECT_EQ(m.Bdd_and(b, a), ab);
  bdd xab = m.Bdd_and(ab, x);
  EXPECT_EQ(m.Bdd_if(xab), x);
  EXPECT_EQ(m.Bdd_then(xab), ab);

  bdd y = m.New_var_after(a, "y");  // just after a
  EXPECT_EQ(m.Index_var_by_name("y"), 2);
  EXPECT_EQ(m.Index_var_by_name("b"), 3);
  bdd z = m.New_var_after(3L, "z");  // after the last: appended
  EXPECT_EQ(m.Index_var_by_name("z"), 4);
  bdd w = m.New_var_after(-1L, "w");  // -1: at the front
  EXPECT_EQ(m.Index_var_by_name("w"), 0);
  EXPECT_EQ(m.New_var_before(b, "a"), a);  // an existing name changes nothing
  EXPECT_EQ(m.Index_var_by_name("a"), 2);
  for (unsigned long v = 0; v < 64; ++v) {
    bool expected = ((v >> 2) & 1u) && ((v >> 4) & 1u) && ((v >> 1) & 1u);
    EXPECT_EQ(evaluate(xab, v), expected);
  }
}

TEST(bddpp_manager, insertion_at_a_bad_position) {
  bddpp_manager m;
  m.New_var_last("a");
  capture_stderr err;
  EXPECT_EQ(m.New_node_var_before(1, "x"), nullptr);
  EXPECT_EQ(m.New_node_var_before(-1, "x"), nullptr);
  EXPECT_EQ(m.New_node_var_after(1, "x"), nullptr);
  EXPECT_EQ(m.New_node_var_after(-2, "x"), nullptr);
  bdd none = m.New_var_before(5L, "x");
  EXPECT_EQ(none.manager_ref(), &m);
  EXPECT_EQ(none.node(), nullptr);
  EXPECT_EQ(err.text(),
            "Error in new_node_var_before(): abnormal index ...\n"
            "Error in new_node_var_before(): abnormal index ...\n"
            "Error in new_node_var_after(): abnormal id ...\n"
            "Error in new_node_var_before(): abnormal index ...\n"
            "Error in new_node_var_before(): abnormal index ...\n");
  EXPECT_EQ(m.nb_vars, 1);
  EXPECT_EQ(m.Id_var_by_name("x"), -1);
}

TEST_F(abc_test, marks_and_preorder_numbering) {
  bdd ab = m.Bdd_and(a, b);
  m.Bdd_clear_marks(ab);
  EXPECT_EQ(m.Bdd_incremental_id(ab.node(), 0), 3);
  EXPECT_EQ(ab.node()->incremental_id, 0);
  EXPECT_EQ(b.node()->incremental_id, 1);
  EXPECT_EQ(m.one_node->incremental_id, 2);
  EXPECT_EQ(ab.node()->mark, 1);
  // Marked nodes keep their numbers.
  EXPECT_EQ(m.Bdd_incremental_id(ab.node(), 7), 7);
  m.Bdd_clear_marks(ab);
  EXPECT_EQ(ab.node()->mark, 0);
  EXPECT_EQ(m.one_node->mark, 0);

  // Clearing reaches marked nodes below cleared ones.
  c.node()->mark = 1;
  bdd abc = m.Bdd_and(ab, c);
  m.Bdd_clear_marks(abc);
  EXPECT_EQ(c.node()->mark, 0);

  a.node()->mark = 1;
  m.one_node->mark = 1;
  m.Bdd_global_clear_marks();
  EXPECT_EQ(a.node()->mark, 0);
  EXPECT_EQ(m.one_node->mark, 0);

  capture_stderr err;
  EXPECT_EQ(m.Bdd_incremental_id(nullptr, 4), 4);
  m.Bdd_clear_marks(nullptr);
  EXPECT_EQ(err.text(), "Warning: call bddpp_manager::Bdd_incremental_id() with null reference!\n");
}

// Collection frees exactly the inner nodes that no handle reaches, directly
// or through the nodes above them, whatever way the handles went.
TEST_F(abc_test, collection_frees_what_no_handle_reaches) {
  long size = m.Bdd_total_size();
  bdd kept = m.Bdd_or(m.Bdd_and(a, b), c);  // a.b + c: two nodes
  {
    bdd dropped = m.Bdd_xor(a, c);
    bdd copy = dropped;
    bdd moved = std::move(copy);
  }
  bdd other = m.Bdd_and(b, c);
  other = a;  // the conjunction's handle moves to a variable
  m.Bdd_gc();
  // Variables a, b, c and the two nodes of a.b + c.
  EXPECT_EQ(m.Unique_table_size(), 5);
  EXPECT_EQ(m.Bdd_is_correct(kept), 1);
  EXPECT_EQ(kept, m.Bdd_or(m.Bdd_and(a, b), c));
  // Node numbers are never reused: the count of nodes made stays.
  EXPECT_GT(m.Bdd_total_size(), size + 2);

  // Dropping the last handle frees the whole diagram at the next collection;
  // the computed table forgets it, so the same function gets new nodes.
  const long before = m.Bdd_total_size();
  kept = bdd();
  m.Bdd_gc();
  EXPECT_EQ(m.Unique_table_size(), 3);
  bdd again = m.Bdd_or(m.Bdd_and(a, b), c);
  EXPECT_GT(again.node()->global_id, before - 1);
}

TEST_F(abc_test, collection_frees_only_unreferenced_inner_nodes) {
  bdd ab = m.Bdd_and(a, b);
  bdd bc = m.Bdd_and(b, c);
  long size = m.Bdd_total_size();
  m.Bdd_gc();
  EXPECT_EQ(m.Unique_table_size(), 5);
  EXPECT_EQ(m.Bdd_total_size(), size);

  // A node whose count has gone to 0 is freed; the computed table forgets it,
  // so the same conjunction makes a new node.
  bdd_node* freed = bc.node();
  bc = bdd();
  freed->refs = 0;
  int a_refs = a.node()->refs;
  a.node()->refs = 0;  // variable nodes are never freed
  m.Bdd_gc();
  a.node()->refs = a_refs;
  EXPECT_EQ(m.Unique_table_size(), 4);
  EXPECT_EQ(m.Bdd_total_size(), size);
  bdd again = m.Bdd_and(b, c);
  EXPECT_EQ(again.node()->global_id, size);
  EXPECT_EQ(m.Bdd_and(a, b), ab);
}

// Collections one after another, the nodes made between them taking the
// places that the previous one released: each leaves exactly the nodes of
// the function still held (as many as a manager that made only it and
// collected), which keeps its values, and the released places are given
// again only once each.
TEST(bddpp_manager, repeated_collections_over_released_places) {
  const int n = 10;
  bddpp_manager m;
  std::vector<bdd> x;
  for (int v = 0; v < n; ++v) x.push_back(m.New_var_last("x" + std::to_string(v)));
  // The OR over i of x_i AND x_((i + shift) mod n).
  auto build = [](bddpp_manager& on, const std::vector<bdd>& vars, int shift) {
    bdd f = on.Bdd_zero();
    for (int i = 0; i < n; ++i)
      f = on.Bdd_or(f, on.Bdd_and(vars[i], vars[(i + shift) % n]));
    return f;
  };
  bdd held;
  for (int shift = 1; shift < n; ++shift) {
    bdd dropped = build(m, x, (shift + 3) % (n - 1) + 1);
    held = build(m, x, shift);
    dropped = bdd();
    m.Bdd_gc();

    bddpp_manager alone;
    std::vector<bdd> y;
    for (int v = 0; v < n; ++v) y.push_back(alone.New_var_last("x" + std::to_string(v)));
    bdd same = build(alone, y, shift);
    alone.Bdd_gc();
    EXPECT_EQ(m.Unique_table_size(), alone.Unique_table_size()) << shift;
    EXPECT_EQ(m.Bdd_size(held), alone.Bdd_size(same)) << shift;

    std::vector<int> values(n);
    for (unsigned k = 0; k < 1u << n; k += 7) {
      bool expected = false;
      for (int v = 0; v < n; ++v) values[v] = (k >> v) & 1;
      for (int i = 0; i < n; ++i) expected = expected || (values[i] && values[(i + shift) % n]);
      ASSERT_EQ(m.Bdd_eval_for_literal(held, values.data()), expected ? 1 : 0) << shift << " " << k;
    }
    // Made again, the function ends on the held node.
    EXPECT_EQ(build(m, x, shift), held) << shift;
  }
}

// A collection files the kept nodes again: a node taken out of the unique
// table stays out (the table makes another node for its tuple), and only a
// node filed again is found again.
TEST_F(abc_test, collection_files_again_only_the_filed_nodes) {
  bdd bc = m.Bdd_and(b, c);
  auto find_bc = [&] {
    int link = 1;
    return m.Find_or_create_bdd_node(1, 1, -1, c.node(), m.Bdd_node_one(), link);
  };
  ASSERT_EQ(find_bc(), bc.node());
  m.Map_suppress(bc.node());
  m.Bdd_gc();
  EXPECT_EQ(m.Unique_table_size(), 3);
  bdd other(&m, 1, find_bc());
  EXPECT_NE(other.node(), bc.node());
  EXPECT_EQ(m.Unique_table_size(), 4);

  // Filed again in place of the other node, the first is the one found, and
  // the other, no longer held, goes at the next collection.
  m.Map_integrate(bc.node());
  other = bdd();
  m.Bdd_gc();
  EXPECT_EQ(m.Unique_table_size(), 4);
  EXPECT_EQ(find_bc(), bc.node());
  EXPECT_EQ(m.Bdd_and(b, c), bc);
}

TEST(bddpp_manager, reorder_placeholder_and_string_sizes) {
  bddpp_manager m;
  capture_stderr err;
  m.Bdd_var_reorder();
  EXPECT_EQ(err.text(), "bddpp_manager::Bdd_var_reorder(void) A FAIRE\n");
  std::string table[2];
  table[0].reserve(100);
  EXPECT_EQ(String_table_memory_size(table, 0), 0);
  EXPECT_GE(String_table_memory_size(table, 2),
            static_cast<int>(table[0].capacity() + table[1].capacity()));
}

TEST_F(abc_test, nodes_in_key_order) {
  bdd ab = m.Bdd_and(a, b);
  bdd bc = m.Bdd_or(b, c);
  std::vector<bdd_node*> nodes = m.Nodes_in_key_order();
  ASSERT_EQ(nodes.size(), 5u);
  for (std::size_t i = 1; i < nodes.size(); ++i)
    EXPECT_LT(nodes[i - 1]->signature(), nodes[i]->signature());
  // The key orders by variable id first: a's nodes, then b's, then c's.
  EXPECT_EQ(nodes[0]->var_id, 0);
  EXPECT_EQ(nodes[4], c.node());
}

// Past one chunk of the node store and several doublings of the unique
// table: the OR of x_i AND x_(i+15) over 30 variables (2^16 - 1 nodes).
// Collection frees most of it and the same function is made again; a second
// manager, made after the first is gone, makes the same nodes.
TEST(bddpp_manager, storage_over_many_nodes_and_managers) {
  const int pairs = 15;
  long made[2] = {0, 0};
  for (int round = 0; round < 2; ++round) {
    bddpp_manager m;
    std::vector<bdd> x;
    for (int v = 0; v < 2 * pairs; ++v) x.push_back(m.New_var_last("x" + std::to_string(v)));
    auto build = [&] {
      bdd f = m.Bdd_zero();
      for (int i = 0; i < pairs; ++i) f = m.Bdd_or(f, m.Bdd_and(x[i], x[i + pairs]));
      return f;
    };
    bdd f = build();
    const long size = m.Bdd_size(f);
    EXPECT_GT(size, 1L << 15);  // more than one chunk
    made[round] = m.Bdd_total_size();

    bdd g = m.Bdd_and(f, m.Bdd_not(x[0]));
    f = bdd();
    m.Bdd_gc();
    EXPECT_LT(m.Unique_table_size(), size);
    std::vector<int> values(2 * pairs);
    for (unsigned k = 0; k < 200; ++k) {
      bool expected = false;
      for (int v = 0; v < 2 * pairs; ++v) values[v] = ((k * 2654435761u) >> (v % 31)) & 1;
      for (int i = 0; i < pairs; ++i) expected = expected || (values[i] && values[i + pairs]);
      expected = expected && !values[0];
      ASSERT_EQ(m.Bdd_eval_for_literal(g, values.data()), expected ? 1 : 0) << k;
    }
    f = build();
    EXPECT_EQ(m.Bdd_size(f), size);
    EXPECT_EQ(m.Bdd_and(f, m.Bdd_not(x[0])), g);
  }
  EXPECT_EQ(made[0], made[1]);
}
