// Texts of the library emitters of one equation (C#, Lustre, SystemC, LaTeX,
// tree) on a small forest, checked by hand against the node graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "forest_fixture.h"

namespace {

// a, b, X_1 inputs; v = a & b, w = a & !b, n = !a, p = a, k1 = 1, k0 = 0.
struct emitters : ::testing::Test {
  // Declares the ten variables at indices 0 to 9 in this order, then clears the node marks, since
  // the emitters mark the nodes they write and skip marked ones.
  void SetUp() override {
    t.vars({"a", "b", "X_1", "v", "w", "n", "p", "k1", "k0", "u_v"});
    t.eq("v", "a & b");
    t.eq("w", "a & !b");
    t.eq("n", "!a");
    t.eq("p", "a");
    t.eq("k1", "1");
    t.eq("k0", "0");
    t.eq("u_v", "X_1 & !a");
    t.m()->Bdd_global_clear_marks();
  }
  long id(const std::string& name) const { return t.at(name)->getExp().node()->global_id; }
  long then_id(const std::string& name) const {
    return t.at(name)->getExp().node()->then_node->global_id;
  }
  std::string G(long g) const { return std::to_string(g); }
  forest_fixture t;
};

TEST_F(emitters, csharp_netlist_marks_indentation_and_affixes) {
  const std::string g = G(id("v")), gb = G(then_id("v")), one = G(t.m()->Bdd_one().node()->global_id);
  std::ostringstream os;
  // For v = a & b the root tests a, its then child tests b, and its else edge reads the complement
  // of the constant one node, which is defined as !false.
  t.at("v")->put_csharp(os, "N");
  EXPECT_EQ(os.str(), "  N[" + gb + "]= b;\n  N[" + one + "]= !false;\n  N[" + g + "]= a && N[" + gb +
                          "] || !a && !N[" + one + "];\n  v= N[" + g + "];");
  // The shared nodes are marked: only the new root of w is written; its then
  // edge is regular, so w is the complement of a ? b : 1.
  std::ostringstream w;
  // The third argument shifts the lines: three spaces here, none for -1 and one for 1 below.
  t.at("w")->put_csharp(w, "N", 3);
  EXPECT_EQ(w.str(), "   N[" + G(id("w")) + "]= a && N[" + gb + "] || !a && N[" + one +
                         "];\n   w= !N[" + G(id("w")) + "];");
  std::ostringstream k;
  t.at("k1")->put_csharp(k, "N", -1);
  t.at("k0")->put_csharp(k, "N", 1);
  EXPECT_EQ(k.str(), "k1= N[" + one + "]; k0= !N[" + one + "];");
  std::ostringstream p;
  // p = a is a bare variable, so no node line is written and the prefix goes on both names.
  t.at("p")->put_csharp(p, "N", "P_", "", 0);
  EXPECT_EQ(p.str(), "  P_p= P_a;");
  // With the marks cleared, n writes its node again; the prefix s. and suffix _x frame only
  // variable names, never the N array.
  t.m()->Bdd_global_clear_marks();
  std::ostringstream n;
  t.at("n")->put_csharp(n, "N", "s.", "_x");
  EXPECT_EQ(n.str(), "  N[" + G(id("n")) + "]= s.a_x;\n  s.n_x= !N[" + G(id("n")) + "];");
}

TEST_F(emitters, cat_assigns_array_elements_by_position) {
  std::ostringstream os;
  // put_cat ignores the node graph: v at index 3 reads S[0] and S[1], and the constants come out
  // as 1 and 0.
  t.at("v")->put_cat(os, "S", 0);
  os << "|";
  t.at("k1")->put_cat(os, "S", 0);
  os << "|";
  t.at("k0")->put_cat(os, "S", 0);
  EXPECT_EQ(os.str(), "   S[3]= S[0] && S[1];|   S[7]= 1;|   S[8]= 0;");
}

TEST_F(emitters, lustre_netlists_flags_and_single_equations) {
  const std::string g = G(id("v")), gb = G(then_id("v")), one = G(t.m()->Bdd_one().node()->global_id);
  std::ostringstream os;
  t.at("v")->put_lustre(os, "N");
  // Same nodes as the C# netlist, written with and, or and not; the constant line and the final
  // assignment start with three spaces.
  EXPECT_EQ(os.str(), "  N[" + gb + "]= b;\n   N[" + one + "]= not false;\n  N[" + g + "]= a and N[" +
                          gb + "] or not a and not N[" + one + "];\n   v= N[" + g + "];");
  t.m()->Bdd_global_clear_marks();
  std::ostringstream al;
  t.at("n")->put_lustre_arrayless(al, "N");
  t.at("p")->put_lustre_arrayless(al, "N");
  EXPECT_EQ(al.str(), "  N_" + G(id("n")) + "= a;\n   n= not N_" + G(id("n")) + ";   p= a;");

  t.m()->Bdd_global_clear_marks();
  std::vector<int> used(1000, 0);
  // Sets 1 at the id of each node the netlist would write: p writes none, and n writes its root
  // and the constant one.
  t.at("p")->Lustre_writing_node_used(used.data());
  EXPECT_EQ(std::count(used.begin(), used.end(), 1), 0);
  t.at("n")->Lustre_writing_node_used(used.data());
  EXPECT_EQ(used[id("n")], 1);
  EXPECT_EQ(used[t.m()->Bdd_one().node()->global_id], 1);
  EXPECT_EQ(std::count(used.begin(), used.end(), 1), 2);

  std::ostringstream c;
  // Writes the formula itself, with the constants as true and false and no node array.
  t.at("w")->put_lustre_compatibilite(c, 0);
  t.at("k1")->put_lustre_compatibilite(c, 0);
  t.at("k0")->put_lustre_compatibilite(c, 0);
  EXPECT_EQ(c.str(), "  w= a and not b;  k1= true;  k0= false;");
}

TEST_F(emitters, systemc_latex_and_tree_texts) {
  std::ostringstream sc;
  t.at("w")->put_systemc(sc, 0);
  t.at("k0")->put_systemc(sc, 0);
  EXPECT_EQ(sc.str(), "w = a && ! b;k0 = 0;");
  std::ostringstream la;
  t.at("w")->put_latex(la, 0);
  t.at("u_v")->put_latex(la, 0);
  // Conjunction becomes a dot and negation an overline, and underscores are escaped; the literals
  // of u_v come in variable order, a before X_1.
  EXPECT_EQ(la.str(), "$w = a.\\overline{b}$$u\\_v = \\overline{a}.X\\_1$");
  std::ostringstream tr;
  t.at("k1")->put_tree(tr);
  t.at("k0")->put_tree(tr);
  // k0 prints as not around the constant one node.
  EXPECT_EQ(tr.str(), "k1=\n1 (node: 0,index: -1)\nk0=\nnot(\n     1 (node: 0,index: -1)\n   )\n");
}

TEST_F(emitters, no_text_without_right_member) {
  Bddexpression lone(t.wood);
  std::ostringstream os;
  lone.put_csharp(os, "N");
  lone.put_cat(os, "N", 0);
  lone.put_lustre(os, "N");
  lone.put_lustre_compatibilite(os, 0);
  lone.put_systemc(os, 0);
  lone.put_latex(os, 0);
  lone.put_tree(os);
  EXPECT_EQ(os.str(), "");
}

// The forest walks: earliest-date order, one line end per equation, the
// netlists written once per node from cleared marks (so twice the same).
TEST(forest_emitters, walks_wrap_each_equation) {
  forest_fixture t;
  t.vars({"a", "b", "x", "y"});
  t.eq("x", "a & b");
  t.eq("y", "!a");
  std::ostringstream sc, la, cat;
  t.wood->Put_systemc(sc, 0);
  EXPECT_EQ(sc.str(), "    x = a && b;\n    y = ! a;\n");
  t.wood->Put_latex(la, 0);
  EXPECT_EQ(la.str(),
            "\\begin{itemize}\n\\item $x = a.b$\n\\item $y = \\overline{a}$\n\\end{itemize}\n");
  t.wood->Put_cat(cat, "S", 0);
  EXPECT_EQ(cat.str(), "   S[2]= S[0] && S[1];\n   S[3]= !S[0];\n");

  std::ostringstream lus1, lus2, cs1, cs2;
  t.wood->Put_lustre(lus1, "N");
  t.wood->Put_lustre(lus2, "N");
  EXPECT_EQ(lus1.str(), lus2.str());
  t.wood->Put_csharp(cs1, "N", "P_", "", 2);
  t.wood->Put_csharp(cs2, "N", "P_", "", 2);
  EXPECT_EQ(cs1.str(), cs2.str());
  // The constant node is shared by x and y: one definition only.
  const std::string one = "N[" + std::to_string(t.m()->Bdd_one().node()->global_id) + "]= ";
  EXPECT_EQ(cs1.str().find(one), cs1.str().rfind(one));
  EXPECT_NE(cs1.str().find("  P_x= N["), std::string::npos);

  // Every entry started at 7 and none keeps it, so the walk writes all 200 entries, with 1 only at
  // the written nodes.
  std::vector<int> used(200, 7);
  t.wood->Lustre_writing_node_used(200, used.data());
  EXPECT_EQ(std::count(used.begin(), used.end(), 7), 0);
  EXPECT_EQ(used[t.at("x")->getExp().node()->global_id], 1);
  EXPECT_EQ(used[t.at("y")->getExp().node()->global_id], 1);

  forest_fixture empty;
  std::ostringstream e;
  empty.wood->Put_latex(e, 0);
  empty.wood->Put_systemc(e, 0);
  // An empty forest still gets the itemize frame from Put_latex, while Put_systemc writes nothing.
  EXPECT_EQ(e.str(), "\\begin{itemize}\n\\end{itemize}\n");
}

}  // namespace
