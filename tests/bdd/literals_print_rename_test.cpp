// Literal arrays, the indented structure print and variable renaming.
#include <sstream>

#include "bdd_test_util.h"

// A cube is written as one literal per variable position: 0 for a negated variable, 1 for a plain
// one, 2 for an absent one, so (not a) and b gives {0, 1, 2}; Literals_to_bdd rebuilds the same
// cube from that array.
TEST_F(abc_test, cubes_and_literal_arrays) {
  bdd cube = m.Bdd_and(m.Bdd_not(a), b);
  int literals[3] = {9, 9, 9};
  m.Bdd_to_literals(cube, literals);
  EXPECT_EQ(std::vector<int>(literals, literals + 3), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(m.Literals_to_bdd(literals), cube);

  struct cube_case {
    bdd f;
    std::vector<int> literals;
  };
  const cube_case cases[] = {
      {zero, {2, 2, 2}},
      {a, {1, 2, 2}},
      {m.Bdd_not(c), {2, 2, 0}},
      {m.Bdd_and(a, m.Bdd_not(b)), {1, 0, 2}},
      {m.Bdd_and(m.Bdd_and(a, b), c), {1, 1, 1}},
      {m.Bdd_and(m.Bdd_not(a), m.Bdd_not(c)), {0, 2, 0}},
  };
  // Each case overwrites all three entries, so no value from the previous case carries over.
  for (const cube_case& t : cases) {
    m.Bdd_to_literals(t.f, literals);
    EXPECT_EQ(std::vector<int>(literals, literals + 3), t.literals);
    // The constant 0 also yields {2, 2, 2}, which reads back as the constant 1, so the round trip
    // is checked only for non-zero cubes.
    if (!m.Bdd_is_zero_tautologic(t.f)) {
      EXPECT_EQ(m.Literals_to_bdd(literals), t.f);
    }
  }
  int other_values[3] = {2, 5, -1};  // anything but 0 and 1 is absent
  // 2, 5 and -1 all count as absent, so no literal is kept and the cube is the constant 1.
  EXPECT_EQ(m.Literals_to_bdd(other_values), one);
}

TEST_F(abc_test, present_variables) {
  int flags[3] = {7, 7, 7};
  // Every entry is overwritten: 1 if the variable appears in the diagram, 0 if not, so the
  // constant 1 clears all three.
  m.Present_variables(one, flags);
  EXPECT_EQ(std::vector<int>(flags, flags + 3), (std::vector<int>{0, 0, 0}));
  m.Present_variables(m.Bdd_or(a, c), flags);
  EXPECT_EQ(std::vector<int>(flags, flags + 3), (std::vector<int>{1, 0, 1}));
}

TEST_F(abc_test, literals_of_a_missing_node_or_of_the_constant_1) {
  int literals[3] = {9, 9, 9};
  {
    capture_stderr err;
    // The leading 1 is the link sign; with a null node a warning is written and every position is
    // set to absent (2).
    m.Bdd_node_to_literals(1, nullptr, literals);
    EXPECT_EQ(err.text(),
              "Warning: bddpp_manager::Bdd_node_to_literals() call with a NULL bdd node !\n");
  }
  EXPECT_EQ(std::vector<int>(literals, literals + 3), (std::vector<int>{2, 2, 2}));
}

// Each printed node carries its preorder number as "node" and its variable position as "index",
// with -1 for the terminal; a complemented edge wraps its target in not(...), and a node met again
// is given only by its number.
TEST_F(abc_test, indented_structure_print) {
  struct print_case {
    const char* what;
    bdd f;
    const char* text;
  };
  bdd bc = m.Bdd_and(b, c);
  const print_case cases[] = {
      {"a and b", m.Bdd_and(a, b),
       "if a (node: 0,index: 0)\n"
       "  b (node: 1,index: 1)\n"
       "else (not a)\n"
       "  not(\n"
       "      1 (node: 2,index: -1)\n"
       "     )\n"},
      {"a variable", b, "b (node: 0,index: 1)\n"},
      {"a negated variable", m.Bdd_not(b),
       "not(\n"
       "     b (node: 0,index: 1)\n"
       "   )\n"},
      {"the constant 1", one, "1 (node: 0,index: -1)\n"},
      // (b and c) is shared by both branches: written once, then named.
      {"a xnor (b and c)", m.Bdd_xnor(a, bc),
       "if a (node: 0,index: 0)\n"
       "  if b (node: 1,index: 1)\n"
       "    c (node: 2,index: 2)\n"
       "  else (not b)\n"
       "    not(\n"
       "        1 (node: 3,index: -1)\n"
       "       )\n"
       "else (not a)\n"
       "  not(\n"
       "      already found node: 1\n"
       "     )\n"},
  };
  for (const print_case& t : cases) {
    std::ostringstream os;
    m.Print_bdd_structure(os, t.f);
    EXPECT_EQ(os.str(), t.text) << t.what;
  }
  std::ostringstream os;
  // Chars writes the character count times; a negative count writes nothing, so only the three
  // stars remain.
  m.Chars('*', 3, os);
  m.Chars('*', -2, os);
  EXPECT_EQ(os.str(), "***");

  capture_stderr err;
  // The FILE* form prints no diagram and only writes a message to stderr.
  m.Print_bdd_structure(stdout, a);
  EXPECT_EQ(err.text(), "bddpp_manager::Print_bdd_structure(FILE * file,bdd f) A FAIRE\n");
  std::ostringstream nothing;
  m.Print_bdd_structure(nothing, bdd());  // only the numbering's warning
  EXPECT_EQ(nothing.str(), "");
}

TEST_F(abc_test, renaming_changes_printed_names_only) {
  // Rename_var takes the new name first and the old one second; only the printed name changes,
  // while lookups by name and variable creation still use the original name.
  m.Rename_var("b2", "b");
  EXPECT_EQ(m.Name_var_by_index(1), "b2");
  EXPECT_EQ(m.Index_var_by_name("b2"), -1);
  EXPECT_EQ(m.Index_var_by_name("b"), 1);
  EXPECT_EQ(m.New_var_last("b"), b);  // creation still knows the old name

  capture_stderr err;
  // Renaming is refused when the new name is already a printed name, or when the old name is not
  // among the printed names.
  m.Rename_var("a", "c");  // a exists
  m.Rename_var("z", "b");  // b is no longer a printed name
  EXPECT_EQ(err.text(),
            "in bdd_manager::Rename_var(): WARNING a ALREADY DEFINED !\n"
            "renaming process aborted ...\n"
            "in bdd_manager::Rename_var(): WARNING b NOT FOUND !\n"
            "renaming process aborted ...\n");
  EXPECT_EQ(m.Name_var_by_id(2), "c");

  bddpp_manager empty;
  capture_stderr err2;
  empty.Rename_var("x", "y");
  EXPECT_EQ(err2.text(),
            "in bdd_manager::Rename_var(): WARNING y NOT FOUND !\nrenaming process aborted ...\n");
}

TEST(bddpp_manager, renaming_all_names) {
  bddpp_manager m;
  m.New_var_last("_x");
  m.New_var_last("y_z");
  m.New_var_last("");
  m.New_var_last("a.b.c");
  // A leading underscore is replaced by 'v' ("_x" becomes "v_x"), and the empty name is left as it
  // is; Replace_char_in_all_names then replaces every '.' in every name.
  m.No_begin_underscore_name();
  m.Replace_char_in_all_names('.', '_');
  EXPECT_EQ(m.var_names[0], "v_x");
  EXPECT_EQ(m.var_names[1], "y_z");
  EXPECT_EQ(m.var_names[2], "");
  EXPECT_EQ(m.var_names[3], "a_b_c");
  // In a fresh manager ids and positions coincide, so index 1 and id 2 address the second and
  // third variables.
  m.Change_name_by_index(1, "p");
  m.Change_name_by_id(2, "q");
  EXPECT_EQ(m.Name_var_by_id(1), "p");
  EXPECT_EQ(m.Name_var_by_id(2), "q");

  capture_stderr err;
  // With four variables, index 4 and id -1 are both out of range: each writes a message and
  // renames nothing.
  m.Change_name_by_index(4, "r");
  m.Change_name_by_id(-1, "r");
  EXPECT_EQ(err.text(),
            "calling bddpp_manager::Change_name_by_index() with index= 4 :out of range!\n"
            "calling bddpp_manager::Change_name_by_id() with id= -1 :out of range!\n");
}
