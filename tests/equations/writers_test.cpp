// The writers of equations and forests: documentation, BLIF, C, Arduino,
// VHDL, Esterel and tree texts, checked on small forests worked out by hand.
// Node names hold global ids, which the texts below take from the forest as
// {a}, {b}, ... (the variable nodes), {1} (the terminal) and {y} (the root of
// y's right member).
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "equations/Bddexpression.h"
#include "equations/equation_nodes.h"
#include "forest_fixture.h"

namespace {

// Variables a, b, c (inputs), y, z, o (an output); equations as given.
struct small_forest {
  // The forest under test; its six variables are declared in the same order for every forest, so
  // masks of six entries cover them all.
  forest_fixture t;
  // Maps "a", "b", "c", "1" and each equation's left name to a global node id; expect substitutes
  // these into the {name} placeholders of the expected texts.
  std::map<std::string, long> ids;

  // Equations are added before any id is read, because the ids of right members exist only once
  // their equations do.
  explicit small_forest(std::initializer_list<std::pair<std::string, std::string>> equations) {
    t.vars({"a", "b", "c", "y", "z", "o"});
    for (const auto& eq : equations) t.eq(eq.first, eq.second);
    // Input ids are the nodes of the variables' own BDDs.
    for (const char* v : {"a", "b", "c"}) ids[v] = t.m()->Bdd_var_by_name(v).node()->global_id;
    ids["1"] = t.m()->one_node->global_id;
    // Each equation's entry is the root node of its right member; an equation named after an
    // input, such as "c" below, replaces that input's entry.
    for (const auto& eq : equations) ids[eq.first] = t.at(eq.first)->getExp().node()->global_id;
  }
  // Dereferences without a check, so the name must already have an equation.
  const Bddexpression& e(const std::string& name) const { return *t.at(name); }
  std::string expect(const std::string& text) const { return filled(text, ids); }

  // No node of the manager is left marked.
  bool no_mark_left() const {
    // Writers mark the nodes they visit and must clear every mark, the terminal's included; the
    // tests check this after writing.
    for (const bdd_node* node : t.m()->Nodes_in_key_order())
      if (node->mark) return false;
    return t.m()->one_node->mark == 0;
  }
};

// Runs a writer on a fresh string stream and returns exactly what it wrote.
template <class Write>
std::string text_of(Write write) {
  std::ostringstream os;
  write(os);
  return os.str();
}

// Only o is an output; in the C texts below, outputs are assigned through a pointer ("*o=") and
// other variables directly.
const std::list<std::string> outputs{"o"};

// ---------------------------------------------------------------------------
// Sums of products

TEST(EquationWriters, BasicDocOfEveryKindOfRightMember) {
  // One right member of each kind: both constants, a variable, its negation and a product, with
  // negation written "not" and conjunction "and".
  const std::vector<std::pair<std::string, std::string>> cases{
      {"1", "y = 1"}, {"0", "y = 0"}, {"b", "y = b"}, {"!b", "y = not b"},
      {"a & !b", "y = a and not b"}};
  for (const auto& c : cases) {
    small_forest f({{"y", c.first}});
    EXPECT_EQ(text_of([&](std::ostream& os) { f.e("y").put_basic_doc(os, 0); }), c.second);
  }
}

TEST(EquationWriters, ForestDocListsEquationsByDate) {
  // z's equation is added first, yet the expected text lists y before z.
  small_forest f({{"z", "0"}, {"y", "a & b"}});
  EXPECT_EQ(text_of([&](std::ostream& os) { f.t.wood->Put_basic_doc(os, 1); }),
            "y = a and b;\nz = 0;\n");
  // A forest without equations writes nothing.
  small_forest empty({});
  EXPECT_EQ(text_of([&](std::ostream& os) { empty.t.wood->Put_basic_doc(os, 0); }), "");
}

TEST(EquationWriters, EsterelPresentStatementsInParallel) {
  // The present statements are joined by "||"; the constant 0 becomes "not tick" and the constant
  // 1 becomes "tick".
  small_forest f({{"y", "a & !b"}, {"z", "0"}, {"o", "1"}});
  EXPECT_EQ(text_of([&](std::ostream& os) { f.t.wood->Put_esterel(os, 0); }),
            "  present [a and not b] then\n    emit y\n  end present\n"
            "  ||\n"
            "  present [not tick] then\n    emit z\n  end present\n"
            "  ||\n"
            "  present [tick] then\n    emit o\n  end present\n");
  // A single equation gets no "||" separator.
  small_forest one({{"y", "!c"}});
  EXPECT_EQ(text_of([&](std::ostream& os) { one.t.wood->Put_esterel(os, 0); }),
            "  present [not c] then\n    emit y\n  end present\n");
}

TEST(EquationWriters, TreeOfConstants) {
  // The constant 1 is the terminal alone (node 0, index -1); the constant 0 is the same terminal
  // wrapped in not(...).
  small_forest f({{"y", "1"}, {"z", "0"}});
  EXPECT_EQ(text_of([&](std::ostream& os) { f.e("y").put_tree(os); }),
            "y=\n1 (node: 0,index: -1)\n");
  EXPECT_EQ(text_of([&](std::ostream& os) { f.e("z").put_tree(os); }),
            "z=\nnot(\n     1 (node: 0,index: -1)\n   )\n");
  EXPECT_TRUE(f.no_mark_left());
}

// ---------------------------------------------------------------------------
// Netlists

TEST(EquationWriters, DocNetlistOfAProduct) {
  // The product is the node "a ? b : !1": with a = 1 the value is b, with a = 0 it is !TRUE, that
  // is false, so the sum of products equals a & b.
  small_forest f({{"y", "a & b"}});
  EXPECT_EQ(text_of([&](std::ostream& os) { f.e("y").put_doc(os, "node"); }),
            f.expect("   node_{b}:= b;\n   node_{1}:= TRUE;\n"
                     "   node_{y}:= a & node_{b} | !a & !node_{1};\n   y= node_{y}"));
}

TEST(EquationWriters, DocNetlistOfSmallRightMembers) {
  // Constants and a bare variable need no node; only the negation names b's node, through its
  // complement.
  small_forest f({{"y", "1"}, {"z", "0"}, {"o", "b"}, {"c", "!b"}});
  auto doc = [&](const std::string& v) {
    return text_of([&](std::ostream& os) { f.e(v).put_doc(os, "n"); });
  };
  EXPECT_EQ(doc("y"), "   y= true;");
  EXPECT_EQ(doc("z"), "   z= false;");
  EXPECT_EQ(doc("o"), "   o= b;");
  EXPECT_EQ(doc("c"), f.expect("   n_{b}:= b;\n   c= !n_{b}"));
  // An equation with no right member writes only the "not defined!" marker.
  Bddexpression loose(f.t.wood);
  EXPECT_EQ(text_of([&](std::ostream& os) { loose.put_doc(os, "n"); }), "   not defined!");
}

TEST(EquationWriters, BlifTablesOfAProduct) {
  small_forest f({{"y", "a & b"}});
  // The node's table has two rows: "11-" for a and its then child both 1, and "0-0" for a at 0 and
  // the terminal at 0, since the else edge is complemented.
  EXPECT_EQ(text_of([&](std::ostream& os) { f.e("y").put_blif(os, "node"); }),
            f.expect(".names b node_{b}\n1 1\n\n"
                     ".names node_{1}\n1\n\n"
                     ".names a node_{b} node_{1} node_{y}\n11- 1\n0-0 1\n\n"
                     ".names node_{y} y\n1 1\n"));
}

TEST(EquationWriters, BlifOfSmallRightMembers) {
  small_forest f({{"y", "1"}, {"z", "0"}, {"o", "b"}, {"c", "!b"}});
  auto blif = [&](const std::string& v) {
    return text_of([&](std::ostream& os) { f.e(v).put_blif(os, "n"); });
  };
  // z = 0 reuses the terminal's table and maps it through "0 1", the complement of the true
  // constant.
  EXPECT_EQ(blif("y"), f.expect(".names n_{1}\n1\n\n.names n_{1} y\n1 1\n"));
  EXPECT_EQ(blif("z"), f.expect(".names n_{1}\n1\n\n.names n_{1} z\n0 1\n"));
  EXPECT_EQ(blif("o"), ".names b o\n1 1\n");
  EXPECT_EQ(blif("c"), f.expect(".names b n_{b}\n1 1\n\n.names n_{b} c\n0 1\n"));
}

// y and z share the node of c and the terminal: their tables come once, with
// y (earlier by index); a masked-out equation leaves an empty line.
TEST(EquationWriters, ForestBlifWritesSharedNodesOnce) {
  // Both right members have the node of c as then child and the terminal as else child.
  small_forest f({{"y", "a & c"}, {"z", "b & c"}});
  std::string y = ".names c node_{c}\n1 1\n\n.names node_{1}\n1\n\n"
                  ".names a node_{c} node_{1} node_{y}\n11- 1\n0-0 1\n\n"
                  ".names node_{y} y\n1 1\n\n";
  std::string z = ".names b node_{c} node_{1} node_{z}\n11- 1\n0-0 1\n\n"
                  ".names node_{z} z\n1 1\n\n";
  std::string whole = text_of([&](std::ostream& os) { f.t.wood->Put_blif(os, "node"); });
  EXPECT_EQ(whole, f.expect(y + z));
  // A second write gives the same text, which holds only if the first write cleared its marks.
  EXPECT_EQ(text_of([&](std::ostream& os) { f.t.wood->Put_blif(os, "node"); }), whole);
  // With y masked out, the tables of c and of the terminal are written with z instead.
  std::vector<int> mask(6, 0);
  mask[f.t.index("z")] = 1;
  EXPECT_EQ(text_of([&](std::ostream& os) { f.t.wood->Put_blif(os, "node", mask.data()); }),
            f.expect("\n.names c node_{c}\n1 1\n\n.names node_{1}\n1\n\n"
                     ".names b node_{c} node_{1} node_{z}\n11- 1\n0-0 1\n\n"
                     ".names node_{z} z\n1 1\n\n"));
  EXPECT_TRUE(f.no_mark_left());
}

// "node_3" makes "node" unusable, while "node0_x" leaves "node0" usable; "nodes" and "a" interfere
// with nothing.
TEST(EquationWriters, NodePrefixAvoidsVariableNames) {
  forest_fixture t;
  t.vars({"a", "node_3", "node0_x", "nodes"});
  EXPECT_EQ(free_node_prefix(*t.m(), "node"), "node0");
  EXPECT_EQ(free_node_prefix(*t.m(), "n"), "n");
  // A name of the form "node0_" followed by digits now rules out "node0" as well, so the next
  // prefix is "node1".
  t.wood->New_var_last("node0_12");
  EXPECT_EQ(free_node_prefix(*t.m(), "node"), "node1");
}

TEST(EquationWriters, CStatementsOfAProduct) {
  small_forest f({{"y", "a & b"}, {"o", "a & b"}});
  // The node statements are the same for y and o, since both have the right member a & b; "!0"
  // stands for true.
  std::string nodes = "  M_def_node[{b}]= M_b;\n   M_def_node[{1}]= !0;\n"
                      "  M_def_node[{y}]= M_a && M_def_node[{b}] || !M_a && !M_def_node[{1}];\n";
  // The prefix "M_" goes before every variable name, including y and the inputs a and b.
  EXPECT_EQ(text_of([&](std::ostream& os) { f.e("y").put_c(os, "M_def_node", outputs, "M_", ""); }),
            f.expect(nodes + "   M_y= M_def_node[{y}];"));
  EXPECT_EQ(text_of([&](std::ostream& os) { f.e("o").put_c(os, "M_def_node", outputs, "M_", ""); }),
            f.expect(nodes + "  *M_o= M_def_node[{y}];"));
  // With the default prefix and suffix, variables keep their plain names.
  EXPECT_EQ(text_of([&](std::ostream& os) { f.e("o").put_c(os, "A", outputs); }),
            f.expect("  A[{b}]= b;\n   A[{1}]= !0;\n"
                     "  A[{y}]= a && A[{b}] || !a && !A[{1}];\n  *o= A[{y}];"));
}

TEST(EquationWriters, CStatementsOfSmallRightMembers) {
  small_forest f({{"y", "1"}, {"z", "0"}, {"o", "b"}, {"c", "!b"}});
  auto c = [&](const std::string& v) {
    return text_of([&](std::ostream& os) { f.e(v).put_c(os, "A", outputs, "p", "s"); });
  };
  // Prefix "p" and suffix "s" wrap each variable name: y becomes pys and b becomes pbs.
  EXPECT_EQ(c("y"), f.expect("   A[{1}]= !0;\n   pys= A[{1}];"));
  EXPECT_EQ(c("z"), f.expect("   A[{1}]= !0;\n   pzs= !A[{1}];"));
  // A right member that is a bare variable needs no node, even for an output.
  EXPECT_EQ(c("o"), "  *pos= pbs;");
  EXPECT_EQ(c("c"), f.expect("  A[{b}]= pbs;\n   pcs= !A[{b}];"));
}

// The C and sketch writers declare their node array before the equations:
// its size, counted beforehand, is the number of elements that the writing
// then numbers, whatever the right members share or leave out.
TEST(EquationWriters, NodeCountKnownBeforeTheWriting) {
  // Four forests: two equations sharing one right member, only small right members, chained
  // equations reading one another, and a single output.
  const std::vector<std::vector<std::pair<std::string, std::string>>> forests{
      {{"y", "a & b"}, {"o", "a & b"}},
      {{"y", "1"}, {"z", "0"}, {"o", "b"}, {"c", "!b"}},
      {{"y", "a | (b & c)"}, {"z", "y & !c"}, {"o", "z | a"}},
      {{"o", "a"}},
  };
  // Every entry set except index 5, which is o.
  const int mask[6] = {1, 1, 1, 1, 1, 0};
  for (size_t k = 0; k < forests.size(); ++k) {
    SCOPED_TRACE(k);
    // Built empty and filled afterwards, since these tests need no ids.
    small_forest f({});
    for (const auto& eq : forests[k]) f.t.eq(eq.first, eq.second);
    const Bddexpressionwood& w = *f.t.wood;
    equation_nodes c_nodes(equation_nodes::dense);
    text_of([&](std::ostream& os) { w.Put_c(os, "A", outputs, "M_", "", &c_nodes); });
    // The count computed before writing must match the number of nodes the C writing numbered.
    EXPECT_EQ(w.C_node_count(), c_nodes.count());
    equation_nodes sketch_nodes(equation_nodes::dense);
    text_of([&](std::ostream& os) {
      w.Put_ino_grafcet(os, "A", outputs, "M_", "", mask, &sketch_nodes);
    });
    // The sketch writer must number the same nodes as the C writer, because both declare their
    // node array from the same count.
    EXPECT_EQ(w.C_node_count(), sketch_nodes.count());
  }
}

TEST(EquationWriters, ArduinoOutputBlocks) {
  small_forest f({{"o", "a & b"}, {"y", "!c"}, {"z", "b"}});
  // All three variables are outputs, but the mask marks only o.
  std::list<std::string> outs{"o", "y", "z"};
  std::vector<int> mask(6, 0);
  // In the expected text, the unmasked outputs y and z each get a single if-block calling y() or
  // z(), while the masked o gets both o_true() and o_false() branches; y and z come before o.
  mask[f.t.index("o")] = 1;
  std::string text = text_of([&](std::ostream& os) {
    f.t.wood->Put_ino_grafcet(os, "A", outs, "", "", mask.data());
  });
  f.ids["c"] = f.t.m()->Bdd_var_by_name("c").node()->global_id;
  EXPECT_EQ(text, f.expect("  A[{c}]= c;\n  if(!A[{c}])\n  {\n     y();\n  }\n\n"
                           "  if(b)\n  {\n     z();\n  }\n\n"
                           "  A[{b}]= b;\n   A[{1}]= !0;\n"
                           "  A[{o}]= a && A[{b}] || !a && !A[{1}];\n"
                           "  if(A[{o}])\n  {\n     o_true();\n  }\n  else\n  {\n"
                           "     o_false();\n  }\n\n"));
  // A name that only begins like an output's is not an output.
  small_forest g({{"y", "b"}});
  // y is not an output here, so it is written as a plain assignment with the "M_" prefix.
  std::list<std::string> longer{"yy"};
  EXPECT_EQ(text_of([&](std::ostream& os) {
              g.e("y").put_ino_grafcet(os, "A", longer, "M_", "", mask.data());
            }),
            "   M_y= M_b;");
}

// Dense numbering: the nodes written are numbered 0, 1, ... in the order in
// which they are first named, and the count sizes the node array.
TEST(EquationWriters, DenseNodeNumbers) {
  small_forest f({{"y", "a & c"}, {"z", "b & c"}});
  // Numbers nodes by first naming instead of by global id.
  equation_nodes dense(equation_nodes::dense);
  std::string text =
      text_of([&](std::ostream& os) { f.t.wood->Put_c(os, "A", {}, "", "", &dense); });
  // c's node is named first, so it is A[0]; it is shared by y and z and numbered once, which
  // brings the count to 4.
  EXPECT_EQ(text, "  A[0]= c;\n   A[1]= !0;\n  A[2]= a && A[0] || !a && !A[1];\n   y= A[2];\n"
                  "  A[3]= b && A[0] || !b && !A[1];\n   z= A[3];\n");
  EXPECT_EQ(dense.count(), 4);
}

TEST(EquationWriters, VhdlStatements) {
  // The VHDL writer turns the constant 1 into '1'.
  small_forest f({{"y", "a & b"}, {"z", "0"}, {"c", "b"}, {"o", "!b"}});
  auto vhdl = [&](const std::string& v) {
    return text_of([&](std::ostream& os) { f.e(v).put_vhdl(os, "A", outputs); });
  };
  EXPECT_EQ(vhdl("y"), f.expect("      A({b}) <= b;\n      A({1}) <= '1';\n"
                                "      A({y}) <= (a and A({b})) or (not a and not A({1}));\n"
                                "      y <= A({y});"));
  EXPECT_EQ(vhdl("z"), f.expect("      A({1}) <= '1';\n      z <= not A({1});"));
  // c copies b directly, so it needs no node.
  EXPECT_EQ(vhdl("c"), "      c <= b;");
  // o is an output: only b's node is written here, and o itself is evaluated in the process.
  EXPECT_EQ(vhdl("o"), f.expect("      A({b}) <= b;\n      -- final output evaluation of o in process"));
}

// The process block; the inputs' nodes are loaded on the rising edge and
// never assigned again; inner nodes read the loaded values.
TEST(EquationWriters, VhdlProcessAndSampledInputs) {
  // The inputs are a and b; the reset statement "X1 <= '1'" and the clock statement "X1 <= X1next"
  // go into the reset branch and the falling-edge branch.
  small_forest f({{"o", "a"}, {"y", "a & b"}});
  std::string text = text_of([&](std::ostream& os) {
    f.t.wood->Put_vhdl(os, "A", {"a", "b"}, outputs, {"X1 <= '1'"}, {"X1 <= X1next"});
  });
  // o is reset to '0' and assigned on the falling edge from the sampled value of a.
  EXPECT_EQ(text, f.expect("process (reset,clk)\nbegin\n  if (reset = '0') then \n"
                           "    o <= '0';\n    X1 <= '1';\n"
                           "      A({a}) <= '0';\n      A({b}) <= '0';\n"
                           "  elsif ( clk'event and clk='1') then \n"
                           "      A({a}) <= a;\n      A({b}) <= b;\n"
                           "  elsif ( clk'event and clk='0') then \n"
                           "      o <= A({a});\n    X1 <= X1next;\n   end if;\nend process;\n\n"
                           "-- actualisation\n"
                           "      A({1}) <= '1';\n"
                           "      A({y}) <= (A({a}) and A({b})) or (not A({a}) and not A({1}));\n"
                           "      y <= A({y});\n"
                           "      -- final output evaluation of o in process\n"));
  // A variable that copies an input reads its sampled value too, never the
  // port, which may have changed since the rising edge.
  small_forest copy({{"c", "b"}});
  EXPECT_EQ(text_of([&](std::ostream& os) {
              copy.t.wood->Put_vhdl(os, "A", {"b"}, {}, {}, {});
            }),
            copy.expect("process (reset,clk)\nbegin\n  if (reset = '0') then \n"
                        "      A({b}) <= '0';\n"
                        "  elsif ( clk'event and clk='1') then \n"
                        "      A({b}) <= b;\n"
                        "  elsif ( clk'event and clk='0') then \n   end if;\nend process;\n\n"
                        "-- actualisation\n      c <= A({b});\n"));
  // An empty forest still writes the process skeleton and the actualisation header.
  small_forest empty({});
  EXPECT_EQ(text_of([&](std::ostream& os) { empty.t.wood->Put_vhdl(os, "A", {}, {}, {}, {}); }),
            "process (reset,clk)\nbegin\n  if (reset = '0') then \n"
            "  elsif ( clk'event and clk='1') then \n"
            "  elsif ( clk'event and clk='0') then \n   end if;\nend process;\n\n"
            "-- actualisation\n");
  EXPECT_TRUE(f.no_mark_left());
}

TEST(EquationWriters, NothingWithoutManagerOrMembers) {
  // A forest with a null manager writes nothing with any writer.
  Bddexpressionwood bare(static_cast<bddpp_manager*>(nullptr));
  EXPECT_EQ(text_of([&](std::ostream& os) {
              bare.Put_blif(os, "n");
              bare.Put_doc(os, "n");
              bare.Put_c(os, "A", outputs);
              bare.Put_vhdl(os, "A", {"a"}, outputs, {}, {});
            }),
            "");
  small_forest f({});
  // Unlike put_doc above, each of these writers writes nothing at all for an equation without a
  // right member.
  Bddexpression loose(f.t.wood);
  EXPECT_EQ(text_of([&](std::ostream& os) {
              loose.put_basic_doc(os, 0);
              loose.put_blif(os, "n");
              loose.put_c(os, "A", outputs);
              loose.put_vhdl(os, "A", outputs);
              loose.put_esterel(os, 0);
              loose.put_tree(os);
            }),
            "");
}

}  // namespace
