// Debug dumps: node lines and node lists, variables, statistics, the
// self-check, the reachability marker and the quick print.
#include <sstream>

#include "bdd_test_util.h"

namespace {

std::string pointer_text(const void* p) {
  std::ostringstream os;
  os << p;
  return os.str();
}

}  // namespace

TEST_F(abc_test, node_list_of_one_bdd) {
  bdd ab = m.Bdd_and(a, b);
  std::ostringstream os;
  m.Print_bdd_by_nodes_list(os, ab);
  EXPECT_EQ(os.str(),
            "nombre de noeud trouves: 3\n"
            "0: 0:1:2,-1\n"
            "1: 1:2:2,-1\n"
            "2: -1:-3:-3,1\n");
  // The numbers and marks stay on the nodes for later readers.
  EXPECT_EQ(ab.node()->incremental_id, 0);
  EXPECT_EQ(b.node()->incremental_id, 1);
  EXPECT_EQ(m.Bdd_node_one()->incremental_id, 2);
  EXPECT_EQ(ab.node()->mark, 1);
  EXPECT_EQ(m.Bdd_node_one()->mark, 1);

  long table[3] = {10, 20, 30};
  std::ostringstream through_table;
  m.Print_bdd_by_nodes_list(through_table, ab, table);
  EXPECT_EQ(through_table.str(),
            "0: 10:1:2,-1\n"
            "1: 20:2:2,-1\n"
            "2: -1:-3:-3,1\n");

  // The constants: the handle's link is ignored.
  for (const bdd& constant : {one, zero}) {
    std::ostringstream c;
    m.Print_bdd_by_nodes_list(c, constant);
    EXPECT_EQ(c.str(), "nombre de noeud trouves: 1\n0: -1:-3:-3,1\n");
  }
}

TEST_F(abc_test, node_list_of_a_list_of_bdds) {
  // b or c has a root of its own (on b, else child c): it shares only the
  // terminal with a and b; the repeated a and b adds nothing.
  std::list<bdd> list = {m.Bdd_and(a, b), m.Bdd_or(b, c), m.Bdd_and(a, b)};
  std::ostringstream os;
  m.Print_bdds_list_by_nodes_list(os, list);
  EXPECT_EQ(os.str(),
            "bdd_vars: \n"
            "a,b,c;\n"
            "bdd_nodes: \n"
            "0: 0:1:2,-1\n"
            "1: 1:2:2,-1\n"
            "2: -1:-3:-3,1\n"
            "3: 1:2:4,1\n"
            "4: 2:2:2,-1\n");
  long table[3] = {7, 8, 9};
  std::ostringstream through_table;
  m.Print_bdds_list_by_nodes_list(through_table, list, table);
  EXPECT_EQ(through_table.str(),
            "5\n"
            "0: 7:1:2,-1\n"
            "1: 8:2:2,-1\n"
            "2: -1:-3:-3,1\n"
            "3: 8:2:4,1\n"
            "4: 9:2:2,-1\n");

  bddpp_manager empty;
  std::list<bdd> nothing;
  std::ostringstream no_variable;
  empty.Print_bdds_list_by_nodes_list(no_variable, nothing);
  EXPECT_EQ(no_variable.str(), "bdd_vars: \n;\nbdd_nodes: \n");
}

TEST_F(abc_test, node_lines) {
  bdd ab = m.Bdd_and(a, b);
  std::ostringstream list;
  m.Print_bdd_by_nodes_list(list, ab);  // numbers the nodes

  std::ostringstream os;
  m.Print_bdd_node(os, m.Bdd_node_one());
  os << "|";
  Print_bdd_node(os, ab.node());
  os << "|";
  m.Print_bdd_node(os, nullptr);
  Print_bdd_node(os, nullptr);
  long table[3] = {-5, 42, 43};
  m.Print_bdd_node(os, b.node(), table);
  os << "|";
  m.Print_bdd_node(os, m.Bdd_node_one(), table);
  EXPECT_EQ(os.str(), "2: -1:-3:-3,1|0: 0:1:2,-1|1: 42:2:2,-1|2: -1:-3:-3,1");

  std::ostringstream adresses;
  m.Print_bdd_node_with_adress(adresses, ab.node());
  adresses << "|";
  m.Print_bdd_node_with_adress(adresses, m.Bdd_node_one());
  m.Print_bdd_node_with_adress(adresses, nullptr);
  EXPECT_EQ(adresses.str(), pointer_text(ab.node()) + ": 0:" + pointer_text(b.node()) + ":" +
                                pointer_text(m.Bdd_node_one()) + ",-1|" +
                                pointer_text(m.Bdd_node_one()) + ": -1:-3:-3,1");
}

TEST_F(abc_test, variables_and_their_associations) {
  std::ostringstream os;
  m.debug_variables(os);
  EXPECT_EQ(os.str(), "a --> a\nb --> b\nc --> c\n");

  // A recorded equation shows with its sign.
  m.Bdd_assoc_bdd_to_var(m.Bdd_not(m.Bdd_and(a, b)), c);
  std::ostringstream recorded;
  m.debug_variables(recorded);
  EXPECT_EQ(recorded.str(), "a --> a\nb --> b\nc --> not b or not a\n");

  bddpp_manager fresh;
  fresh.New_var_last("x");
  fresh.assoc_nodes[0] = nullptr;
  std::ostringstream missing;
  fresh.debug_variables(missing);
  EXPECT_EQ(missing.str(), "x --> NULL\n");
}

namespace {

// The statistics text around the variables part (from "bdd variables
// number") and the map entries (from the lines after the map's heading).
std::string stats_text(const bddpp_manager& m, const std::string& variables,
                       const std::string& entries) {
  return "BDD MANAGER statistics:\n"
         "memory adress: " +
         pointer_text(&m) +
         " Version: 4.0b\n"
         "bdd constant number: 1\n"
         "-: 1 --> -1 *2E32 + 4294967295\n" +
         variables +
         "\n"
         "Map:\n"
         "global id: var_index then_node else_node else_link_type (refs number)\n" +
         entries + "----------------------------------------------\n";
}

}  // namespace

TEST(bdd_stats, manager_without_variables) {
  bddpp_manager m;
  std::ostringstream os;
  m.Bdd_stats(os);
  EXPECT_EQ(os.str(), stats_text(m, "bdd variables number: 0\n",
                                 "Map Nodes number: 0 --> useless: 0\n"
                                 "Global references number :0\n"));
}

TEST(bdd_stats, variables_and_nodes_in_key_order) {
  bddpp_manager m;
  bdd a = m.New_var_last("a");
  bdd b = m.New_var_last("b");
  bdd ab = m.Bdd_and(a, b);
  bdd_node* na = a.node();
  bdd_node* nb = b.node();
  bdd_node* nab = ab.node();
  ASSERT_EQ(na->global_id, 2);
  ASSERT_EQ(nb->global_id, 3);
  ASSERT_EQ(nab->global_id, 4);
  // Keys: a's variable node (2^21 + 2), a and b ((3 << 21) + 2), then b's
  // variable node (2^41 + 2^21 + 2).
  auto refs = [](const bdd_node* n) { return std::to_string(n->refs); };
  std::ostringstream os;
  m.Bdd_stats(os);
  EXPECT_EQ(os.str(),
            stats_text(m,
                       "bdd variables number: 2\n"
                       "Index: name --> signature\n"
                       "0: a --> 0 *2E32 + 2097154\n"
                       "1: b --> 512 *2E32 + 2097154\n",
                       "2: 0 *2E32 + 2097154 (" + refs(na) + ")\n" + "4: 0 *2E32 + 6291458 (" +
                           refs(nab) + ")\n" + "3: 512 *2E32 + 2097154 (" + refs(nb) + ")\n" +
                           "Map Nodes number: 3 --> useless: 0\n" + "Global references number :" +
                           std::to_string(na->refs + nb->refs + nab->refs) + "\n"));

  // A node whose count fell to 0 is useless.
  bdd_node* dropped = nab;
  ab = bdd();
  int count = dropped->refs;
  dropped->refs = 0;
  std::ostringstream after;
  m.Bdd_stats(after);
  EXPECT_NE(after.str().find("Map Nodes number: 3 --> useless: 1\n"), std::string::npos);
  dropped->refs = count;
}

TEST_F(abc_test, self_check) {
  bdd f = m.Bdd_xor(m.Bdd_and(a, b), c);
  EXPECT_EQ(m.Bdd_is_correct(f), 1);
  EXPECT_EQ(f.node()->incremental_id, 1);  // numbered from 1, left marked
  EXPECT_EQ(f.node()->mark, 1);
  EXPECT_EQ(m.Bdd_is_correct(zero), 1);
  {
    capture_stderr err;
    EXPECT_EQ(m.Bdd_is_correct(bdd()), 0);
    EXPECT_EQ(err.text(),
              "Warning: call  bddpp_manager::Bdd_is_correct() with a null reference!\n");
  }

  bdd_node* terminal = m.Bdd_node_one();
  bdd_node* node_b = b.node();
  bdd_node* node_c = c.node();
  // Malformed nodes made by hand (never filed).
  bdd_node then_at_same_position(&m, 90, 1, 1, -1, node_b, terminal);
  bdd_node else_above(&m, 91, 2, 1, 1, terminal, node_b);
  bdd_node missing_child(&m, 92, 0, 1, 1, node_b, nullptr);
  bdd_node itself(&m, 93, 0, 1, 1, terminal, terminal);
  itself.then_node = &itself;
  bdd_node bad_variable(&m, 94, 3, 1, 1, terminal, terminal);
  bdd_node without_manager;
  bdd_node bad_below(&m, 95, 0, 1, 1, &then_at_same_position, node_c);
  bdd_node good(&m, 96, 0, 1, -1, node_b, node_c);
  struct check_case {
    const char* what;
    bdd_node* node;
    int correct;
  };
  const check_case cases[] = {
      {"then child at the same position", &then_at_same_position, 0},
      {"else child above", &else_above, 0},
      {"missing child", &missing_child, 0},
      {"itself as child", &itself, 0},
      {"variable out of range", &bad_variable, 0},
      {"no manager", &without_manager, 0},
      {"malformed node below", &bad_below, 0},
      {"well formed", &good, 1},
      {"the terminal", terminal, 1},
  };
  for (const check_case& t : cases) EXPECT_EQ(t.node->is_correct(), t.correct) << t.what;
}

// The printed key shows 12 bits of the variable id, copied into its sign: it
// is negative for variables 2048 to 4095, whose nodes are still well formed.
TEST(self_check, nodes_of_variables_past_2048) {
  bddpp_manager m;
  std::vector<bdd> v;
  for (int i = 0; i < 2100; ++i) v.push_back(m.New_var_last("v" + std::to_string(i)));
  bdd f = m.Bdd_or(m.Bdd_and(v[2050], v[2099]), v[3]);
  ASSERT_LT(m.Bdd_else(f).node()->signature(), g_longlong(0L));
  EXPECT_EQ(m.Bdd_is_correct(f), 1);
}

TEST_F(abc_test, reachability_marker) {
  bdd ab = m.Bdd_and(a, b);
  bdd f = m.Bdd_or(ab, c);
  std::vector<int> used(m.Bdd_total_size(), 0);
  m.Bdd_global_clear_marks();
  f.node()->Lustre_writing_node_used(used.data(), m.Bdd_node_one());
  std::vector<int> expected(m.Bdd_total_size(), 0);
  // f, its then child (b or c), c's variable node, the terminal; not b's or
  // a's variable nodes nor a and b.
  bdd b_or_c = m.Bdd_then(f);
  for (const bdd& reached : {f, b_or_c, c, one}) expected[reached.node()->global_id] = 1;
  EXPECT_EQ(used, expected);
  EXPECT_EQ(f.node()->mark, 1);
  EXPECT_EQ(c.node()->mark, 1);
  EXPECT_EQ(a.node()->mark, 0);

  // Marked nodes are not visited again: a walk from a and b adds its own
  // nodes only.
  ab.node()->Lustre_writing_node_used(used.data(), m.Bdd_node_one());
  expected[ab.node()->global_id] = 1;
  expected[b.node()->global_id] = 1;
  EXPECT_EQ(used, expected);
}

TEST_F(abc_test, quick_print) {
  struct quick_case {
    bdd f;
    const char* text;
  };
  const quick_case cases[] = {
      {m.Bdd_and(a, m.Bdd_not(b)), "a . !b"},
      {m.Bdd_or(a, b), "a + !a . b"},
      {zero, "0"},
      {one, "1"},
  };
  for (const quick_case& t : cases) {
    std::ostringstream os;
    Print_debug_bdd(os, t.f);
    EXPECT_EQ(os.str(), t.text);
  }
  std::ostringstream nothing;
  Print_debug_bdd(nothing, bdd());
  EXPECT_EQ(nothing.str(), "");
}

// One node per level, each reached twice (by its parent's then and else
// edges): the list walks every node once.
TEST(node_list, parity_of_200_variables) {
  bddpp_manager m;
  std::vector<bdd> x;
  for (int i = 0; i < 200; ++i) x.push_back(m.New_var_last("x" + std::to_string(i)));
  bdd parity = m.Bdd_zero();
  for (int i = 199; i >= 0; --i) parity = m.Bdd_xor(x[i], parity);
  std::string expected = "nombre de noeud trouves: 201\n";
  for (int k = 0; k < 200; ++k)
    expected += std::to_string(k) + ": " + std::to_string(k) + ":" + std::to_string(k + 1) + ":" +
                std::to_string(k + 1) + ",-1\n";
  expected += "200: -1:-3:-3,1\n";
  std::ostringstream os;
  m.Print_bdd_by_nodes_list(os, parity);
  EXPECT_EQ(os.str(), expected);
}
