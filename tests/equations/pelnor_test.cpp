// Pelnor forms of a small forest (compiled tables in their three versions,
// dependency records, renumbering), with the decision tree and the node
// netlist of the same equations; every text worked out by hand from the
// node graph.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "forest_fixture.h"

namespace {

bool no_mark_left(const bddpp_manager& m) {
  for (const bdd_node* node : m.Nodes_in_key_order())
    if (node->mark) return false;
  return m.one_node->mark == 0;
}

// a, b, c inputs at 0, 1, 2; y = a and not b (dates 0 and 2), z = not c
// (left out of the tables), k = 1 (dates 1 and 3); q without equation.  y's right member is the
// complement of the node "a ? b : 1", whose then child is the node of b.
struct pelnor : ::testing::Test {
  void SetUp() override {
    t.vars({"a", "b", "c", "y", "z", "k", "q"});
    bddpp_manager* m = t.m();
    new Bddexpression("y", t.wood, m->Bdd_var_by_name("y"), t.f("a & !b"), 0, 2);
    new Bddexpression("z", t.wood, m->Bdd_var_by_name("z"), t.f("!c"), 0, 0);
    new Bddexpression("k", t.wood, m->Bdd_var_by_name("k"), t.f("1"), 1, 3);
    ids["1"] = m->one_node->global_id;
    ids["b"] = m->Bdd_var_by_name("b").node()->global_id;
    ids["c"] = m->Bdd_var_by_name("c").node()->global_id;
    ids["y"] = t.at("y")->getExp().node()->global_id;
  }
  template <class Write>
  std::string text(Write write) {
    std::ostringstream os;
    write(os);
    return os.str();
  }
  forest_fixture t;
  std::map<std::string, long> ids;
  long recode[7] = {4, 5, 6, 9, -1, 7, 8};
};

TEST_F(pelnor, equation_entries) {
  Bddexpression& y = *t.at("y");
  Bddexpression& k = *t.at("k");
  EXPECT_EQ(text([&](std::ostream& os) { y.put_pnc_0_3_0(os, recode, 0); }),
            "0 2\n4 5 9:\n1 0  1;\n");
  EXPECT_EQ(text([&](std::ostream& os) { k.put_pnc_0_3_0(os, recode, 0); }), "1 3\n7:\n1;\n");
  // Print numbers as the forest's node list gives them.
  std::ostringstream list;
  t.wood->Put_pnc_2_0_4(list, recode, 0);
  EXPECT_EQ(text([&](std::ostream& os) { y.put_pnc_2_0_4(os, recode); }), "0 2 9:0,-1");
  EXPECT_EQ(text([&](std::ostream& os) { y.put_pnc(os, recode); }), "0 2 9:0,-1,(4 5 )");
  EXPECT_EQ(text([&](std::ostream& os) { k.put_pnc(os, recode); }), "1 3 7:2,1,()");
}

TEST_F(pelnor, unset_members) {
  // An equation known only by its dependencies: no table, -3,-3 for the node.
  std::set<long> deps{0, 2};
  Bddexpression* abstract = new Bddexpression(6, t.wood, deps, "a.c", 1, 1);
  EXPECT_EQ(text([&](std::ostream& os) { abstract->put_pnc_0_3_0(os, recode, 0); }), "");
  EXPECT_EQ(text([&](std::ostream& os) { abstract->put_pnc(os, recode); }), "1 1 8:-3,-3,(4 6 )");
  // No forest, or a forest without manager: nothing at all.
  Bddexpression loose;
  EXPECT_EQ(text([&](std::ostream& os) {
              loose.put_pnc_0_3_0(os, recode, 0);
              loose.put_pnc_2_0_4(os, recode);
              loose.put_pnc(os, recode);
            }),
            "");
}

TEST_F(pelnor, forest_tables_version_0_3_0) {
  EXPECT_EQ(text([&](std::ostream& os) { t.wood->Put_pnc_0_3_0(os, recode, 0, 1); }),
            "// expression 3:  y= a and not b;\n0 2\n4 5 9:\n1 0  1;\n\n"
            "// no generate expression about:4:  z= not c;\n\n"
            "// expression 5:  k= true;\n1 3\n7:\n1;\n\n");
  EXPECT_EQ(text([&](std::ostream& os) { t.wood->Put_pnc_0_3_0(os, recode, 0, 0); }),
            "0 2\n4 5 9:\n1 0  1;\n\n1 3\n7:\n1;\n\n");
}

// The node list: the count, then one line per node in pre-order (number:
// renumbered variable:then:else,else sign); the terminal's variable is -1.
TEST_F(pelnor, forest_tables_over_the_node_list) {
  const std::string nodes = "3\n0: 4:1:2,1\n1: 5:2:2,-1\n2: -1:-3:-3,1\nexpressions:\n";
  EXPECT_EQ(text([&](std::ostream& os) { t.wood->Put_pnc_2_0_4(os, recode, 0); }),
            nodes + "0 2 9:0,-1\n1 3 7:2,1\n");
  EXPECT_EQ(text([&](std::ostream& os) { t.wood->Put_pnc_2_0_4(os, recode, 1); }),
            nodes +
                "// expression 3:  y= a and not b;\n0 2 9:0,-1\n"
                "// no generate expression about:4:  z= not c;\n\n"
                "// expression 5:  k= true;\n1 3 7:2,1\n");
  EXPECT_EQ(text([&](std::ostream& os) { t.wood->Put_pnc(os, recode, 1); }),
            filled(nodes +
                       "// expression 3:   node_{b}:= b;\n   node_{1}:= TRUE;\n"
                       "   node_{y}:= a & node_{b} | !a & node_{1};\n   y= !node_{y}\n"
                       "0 2 9:0,-1,(4 5 )\n"
                       "// no generate expression about:4:   node_{c}:= c;\n   z= !node_{c}\n\n"
                       "// expression 5:   k= true;\n1 3 7:2,1,()\n",
                   ids));
  EXPECT_TRUE(no_mark_left(*t.m()));

  // Every equation left out: the empty node list.
  long none[7] = {-1, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(text([&](std::ostream& os) { t.wood->Put_pnc(os, none, 0); }), "0\nexpressions:\n");
}

TEST_F(pelnor, tree_and_netlist_of_the_forest) {
  EXPECT_EQ(text([&](std::ostream& os) { t.at("y")->put_tree(os); }),
            "y=\n"
            "not(\n"
            "     if a (node: 0,index: 0)\n"
            "       b (node: 1,index: 1)\n"
            "     else (not a)\n"
            "       1 (node: 2,index: -1)\n"
            "   )\n");
  EXPECT_EQ(text([&](std::ostream& os) { t.wood->Put_doc(os, "n"); }),
            filled("   n_{b}:= b;\n   n_{1}:= TRUE;\n   n_{y}:= a & n_{b} | !a & n_{1};\n"
                   "   y= !n_{y}\n"
                   "   n_{c}:= c;\n   z= !n_{c}\n"
                   "   k= true;\n",
                   ids));
  EXPECT_TRUE(no_mark_left(*t.m()));
}

TEST(pelnor_records, renumbering_of_sets) {
  long recode[4] = {7, 7, 3, -2};
  EXPECT_EQ(set_reencoding({}, recode), std::set<long>{});
  EXPECT_EQ(set_reencoding({0, 1, 3}, recode), (std::set<long>{-2, 7}));
}

// a, b inputs; y = a and b (definition text "a.b"), w = y or not b.  a is
// kept but left out (-1); b is written but not kept, so it appears in no
// list.
TEST(pelnor_records, dependency_records) {
  forest_fixture t;
  t.vars({"a", "b", "y", "w"});
  t.eq("y", "a & b")->setExpDef("a.b");
  t.eq("w", "y | !b");
  long recode[4] = {-1, 11, 12, 13};
  std::set<long> kept{0, 2, 3};
  std::ostringstream plain, named;
  t.wood->Put_pna(plain, recode, kept, 0);
  EXPECT_EQ(plain.str(),
            "11 : {}:1, {12,13}:2;\n"
            "12 : {-1}:2, {13}:1[\"a.b\"];\n"
            "13 : {-1,12}:3, {}:0;\n");
  t.wood->Put_pna(named, recode, kept, 0, "m");
  EXPECT_EQ(named.str(),
            "11 : {}:1, {12,13}:2[\"m.pnc:11\"];\n"
            "12 : {-1}:2, {13}:1[\"m.pnc:12\"];\n"
            "13 : {-1,12}:3, {}:0[\"m.pnc:13\"];\n");
}

}  // namespace
