// Per-node netlists in C (with and without arrays, with a line head), NuSMV,
// VHDL (nodes and input loads) and BLIF.
#include <sstream>

#include "bdd_test_util.h"

namespace {

// Variables a, b, c (global ids 2, 3, 4) and f = a or not b: node 5 of a
// whose then child is the terminal and whose else edge is complemented
// towards b's variable node 3.
class netlist_test : public abc_test {
 protected:
  void SetUp() override {
    ASSERT_EQ(f.node()->global_id, 5);
    ASSERT_EQ(f.node()->else_link_type, -1);
  }

  // What the printer writes with the marks cleared first.
  template <class Printer>
  std::string printed(Printer print) {
    std::ostringstream os;
    m.Bdd_global_clear_marks();
    print(os);
    return os.str();
  }

  std::string c_form(bdd_node* node) {
    return printed([&](std::ostream& os) {
      std::ostream& returned =
          m.Print_node_for_eval(" || ", " && ", "!", "", "", "", "0", ";", "N", os, node);
      EXPECT_EQ(&returned, &os);
    });
  }
  std::string c_head_form(bdd_node* node) {
    return printed([&](std::ostream& os) {
      m.Print_node_for_eval(" || ", " && ", "!", "", "", "", "0", ";", "\t", "N", os, node);
    });
  }
  std::string arrayless(bdd_node* node) {
    return printed([&](std::ostream& os) {
      std::ostream& returned =
          m.Print_node_for_eval_arrayless(" || ", " && ", "!", "", "", "", "0", ";", "N", os, node);
      EXPECT_EQ(&returned, &os);
    });
  }
  std::string arrayless_head(bdd_node* node) {
    return printed([&](std::ostream& os) {
      m.Print_node_for_eval_arrayless(" or ", " and ", "not(", ")", "I.", "_v", "false", ".", "--",
                                      "N", os, node);
    });
  }
  std::string nusmv(bdd_node* node) {
    return printed(
        [&](std::ostream& os) { m.Print_node_for_eval_NUSMV("", "", "    ", "n", os, node); });
  }
  std::string vhdl(bdd_node* node) {
    return printed([&](std::ostream& os) { m.Print_node_for_eval_VHDL("", "", "s", os, node); });
  }
  std::string blif(bdd_node* node) {
    return printed([&](std::ostream& os) { m.Print_node_for_eval_BLIF("", "", "N", os, node); });
  }

  bdd f = m.Bdd_or(a, m.Bdd_not(b));
};

}  // namespace

TEST_F(netlist_test, every_form_of_one_diagram) {
  EXPECT_EQ(c_form(f.node()),
            "   N[1]= !0;\n"
            "  N[3]= b;\n"
            "  N[5]= a && N[1] || !a && !N[3];\n");
  EXPECT_EQ(c_head_form(f.node()),
            "\tN[1]= !0;\n"
            "\tN[3]= b;\n"
            "\tN[5]= a && N[1] || !a && !N[3];\n");
  EXPECT_EQ(arrayless(f.node()),
            "   N_1= !0;\n"
            "  N_3= b;\n"
            "  N_5= a && N_1 || !a && !N_3;\n");
  EXPECT_EQ(arrayless_head(f.node()),
            "--N_1= not(false).\n"
            "--N_3= I.b_v.\n"
            "--N_5= I.a_v and N_1 or not(I.a_v) and not(N_3).\n");
  EXPECT_EQ(nusmv(f.node()),
            "    n_1:= TRUE;\n"
            "    n_3:= b;\n"
            "    n_5:= a & n_1 | !a & !n_3;\n");
  EXPECT_EQ(vhdl(f.node()),
            "      s(1) <= '1';\n"
            "      s(3) <= b;\n"
            "      s(5) <= (a and s(1)) or (not a and not s(3));\n");
  EXPECT_EQ(blif(f.node()),
            ".names N_1\n1\n\n"
            ".names b N_3\n1 1\n\n"
            ".names a N_1 N_3 N_5\n11- 1\n0-0 1\n\n");
}

TEST_F(netlist_test, regular_else_edges_and_decorations) {
  // a or b: the else edge towards b is regular; its node is 6.
  bdd g = m.Bdd_or(a, b);
  ASSERT_EQ(g.node()->else_link_type, 1);
  EXPECT_EQ(c_form(g.node()),
            "   N[1]= !0;\n"
            "  N[3]= b;\n"
            "  N[6]= a && N[1] || !a && N[3];\n");
  EXPECT_EQ(blif(g.node()),
            ".names N_1\n1\n\n"
            ".names b N_3\n1 1\n\n"
            ".names a N_1 N_3 N_6\n11- 1\n0-1 1\n\n");
  EXPECT_EQ(nusmv(g.node()),
            "    n_1:= TRUE;\n"
            "    n_3:= b;\n"
            "    n_6:= a & n_1 | !a & n_3;\n");
  EXPECT_EQ(vhdl(g.node()),
            "      s(1) <= '1';\n"
            "      s(3) <= b;\n"
            "      s(6) <= (a and s(1)) or (not a and s(3));\n");

  std::ostringstream decorated;
  m.Bdd_global_clear_marks();
  m.Print_node_for_eval_NUSMV("in.", "_x", "", "P", decorated, f.node());
  m.Print_node_for_eval_VHDL("i_", "_v", "s", decorated, f.node());  // all marked: nothing
  m.Bdd_global_clear_marks();
  m.Print_node_for_eval_VHDL("i_", "_v", "s", decorated, b.node());
  m.Print_node_for_eval_BLIF("i_", "_v", "N", decorated, f.node());
  EXPECT_EQ(decorated.str(),
            "P_1:= TRUE;\n"
            "P_3:= in.b_x;\n"
            "P_5:= in.a_x & P_1 | !in.a_x & !P_3;\n"
            "      s(3) <= i_b_v;\n"
            ".names N_1\n1\n\n"
            ".names i_a_v N_1 N_3 N_5\n11- 1\n0-0 1\n\n");
}

TEST_F(netlist_test, walk_edge_cases) {
  // Null and marked nodes write nothing; marks stay set after a walk.
  EXPECT_EQ(c_form(nullptr), "");
  c_form(f.node());
  std::ostringstream again;
  m.Print_node_for_eval(" || ", " && ", "!", "", "", "", "0", ";", "N", again, f.node());
  EXPECT_EQ(again.str(), "");
  // Both constants are the terminal (the caller negates the signal of 0).
  EXPECT_EQ(c_form(one.node()), "   N[1]= !0;\n");
  EXPECT_EQ(c_form(zero.node()), "   N[1]= !0;\n");
  // A plain variable: its definition alone, no terminal.
  EXPECT_EQ(c_form(b.node()), "  N[3]= b;\n");
  EXPECT_EQ(blif(b.node()), ".names b N_3\n1 1\n\n");
  // Two diagrams that share nodes, without clearing in between: each shared
  // node is defined once.
  bdd h = m.Bdd_and(b, c);
  ASSERT_EQ(h.node()->global_id, 6);
  std::ostringstream shared;
  m.Bdd_global_clear_marks();
  m.Print_node_for_eval(" || ", " && ", "!", "", "", "", "0", ";", "N", shared, f.node());
  m.Print_node_for_eval(" || ", " && ", "!", "", "", "", "0", ";", "N", shared, h.node());
  EXPECT_EQ(shared.str(),
            "   N[1]= !0;\n"
            "  N[3]= b;\n"
            "  N[5]= a && N[1] || !a && !N[3];\n"
            "  N[4]= c;\n"
            "  N[6]= b && N[4] || !b && !N[1];\n");
}

TEST_F(netlist_test, vhdl_inputs) {
  // An input load marks the variable node: the walk uses the input signal.
  std::ostringstream loaded;
  m.Bdd_global_clear_marks();
  m.Print_node_for_eval_VHDL_input("", "_in", "s", loaded, "b");
  m.Print_node_for_eval_VHDL_input("", "_in", "s", loaded, "nothing");
  m.Print_node_for_eval_VHDL("", "", "s", loaded, f.node());
  EXPECT_EQ(loaded.str(),
            "      s(3) <= b_in;\n"
            "      s(1) <= '1';\n"
            "      s(5) <= (a and s(1)) or (not a and not s(3));\n");
  // A reset load does not.
  std::ostringstream reset;
  m.Bdd_global_clear_marks();
  m.Print_node_for_eval_VHDL_reset_input("s", reset, "b");
  m.Print_node_for_eval_VHDL_reset_input("s", reset, "nothing");
  m.Print_node_for_eval_VHDL("", "", "s", reset, f.node());
  EXPECT_EQ(reset.str(),
            "      s(3) <= '0';\n"
            "      s(1) <= '1';\n"
            "      s(3) <= b;\n"
            "      s(5) <= (a and s(1)) or (not a and not s(3));\n");
  // Names as they are now, after a renaming.
  m.Rename_var("bee", "b");
  std::ostringstream renamed;
  m.Print_node_for_eval_VHDL_input("p.", "", "s", renamed, "bee");
  m.Print_node_for_eval_VHDL_input("p.", "", "s", renamed, "b");
  EXPECT_EQ(renamed.str(), "      s(3) <= p.bee;\n");
}

TEST_F(netlist_test, vhdl_node_names) {
  EXPECT_EQ(zero.vhdl_node_name("s"), "not s(1)");
  EXPECT_EQ(one.vhdl_node_name("s"), "s(1)");
  EXPECT_EQ(f.vhdl_node_name("sig"), "sig(5)");
  EXPECT_EQ(m.Bdd_not(f).vhdl_node_name("s"), "not s(5)");
  capture_stderr err;
  EXPECT_EQ(bdd().vhdl_node_name("s"), "");
  EXPECT_EQ(err.text(), "Error in bdd::vhdl_node_name(): bdd not initialized!\n");
}
