// The texts of the equational mode's C, Arduino and VHDL targets, made by
// the command: their skeletons on small charts, the node array sized by the
// nodes written, the VHDL design reading its inputs once per reaction, and
// the charts whose names a target's language cannot take.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <set>

#include "equational/b_automaton_writing.h"
#include "tests/compiler/compiler_test_util.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

using files = std::set<std::string>;

// A chart named m: `declarations` are its inputs and outputs, then its
// steps and transitions.
std::string chart(const std::string& declarations, const std::string& steps,
                  const std::string& transitions) {
  return "Name: m\n" + declarations + "Step:\n" + steps + "EndStep:\nTransition:\n" + transitions +
         "EndTransition:\nLink: EndLinkTable:\nAssertion: EndAssertion:\n";
}

// Two steps in a cycle on `a`; step 2 acts on the output o.
std::string two_steps(const std::string& declarations, const std::string& action) {
  return chart(declarations, "  IS: 1 4 2\n  NS: 2 4 6 Action: " + action + " EndAction:\n",
               "  1 4 4 FR: (0) TO: (1) : \"a\",\n  2 4 8 FR: (1) TO: (0) : \"not a\"\n");
}

const std::string a_and_o = "Input: \"a\" : bool EndInput: Output: \"o\" : bool EndOutput:\n";

// Writes the chart as m.gt and runs the command on it in the equational mode.
command_result equational(const scratch_dir& dir, const std::string& gt,
                          std::vector<std::string> options) {
  dir.write("m.gt", gt);
  options.insert(options.begin(), {"m", "-equational"});
  return run_tovk(dir, options);
}

// The numbers k of the elements "<array><open>k<close>" that the text
// assigns, with the number of assignments of each.
std::map<long, int> assigned_elements(const std::string& text, const std::string& pattern) {
  std::map<long, int> count;
  const std::regex element(pattern);
  for (std::sregex_iterator it(text.begin(), text.end(), element), end; it != end; ++it)
    ++count[std::stol((*it)[1])];
  return count;
}

// Each of the elements 0 .. size - 1 is assigned once, and no other.
void expect_dense(const std::map<long, int>& assigned, long size, const std::string& what) {
  EXPECT_EQ(static_cast<long>(assigned.size()), size) << what;
  long expected = 0;
  for (const auto& element : assigned) {
    EXPECT_EQ(element.first, expected++) << what;
    EXPECT_EQ(element.second, 1) << what << ": element " << element.first;
  }
}

TEST(EquationalCodeTexts, CSkeleton) {
  scratch_dir dir;
  ASSERT_EQ(equational(dir, two_steps(a_and_o, "0 \"N\" : \"1\""), {"-c"}).status, 0);
  EXPECT_EQ(dir.read("m.h"),
            "extern void m_reset_automaton(int m_a, int *m_o);\n\n"
            "extern void m_automaton(int m_a, int *m_o);\n\n");
  const std::string c = dir.read("m.c");
  EXPECT_EQ(c.rfind("int m_X1,\n    m_X2,\n    m_X1next,\n    m_X2next;\n\n"
                    "void m_reset_automaton(int m_a, int *m_o)\n{\n  m_X1= !0;\n  m_X2= 0;\n}\n\n"
                    "void m_automaton(int m_a, int *m_o)\n{\n"
                    "  int m_X1_Reset, m_X1_Set, m_RE1, m_FE1, m_ZX1, m_RTL1, m_X2_Reset, m_X2_Set,"
                    " m_RE2, m_FE2, m_ZX2, m_RTL2",
                    0),
            0u)
      << c;
  EXPECT_NE(c.find("  *m_o= "), std::string::npos);
  EXPECT_NE(c.find("\n\n  /* internal transitions */\n  m_X1= m_X1next;\n  m_X2= m_X2next;\n\n}\n\n"),
            std::string::npos)
      << c;
  // The array holds the nodes written, numbered from 0.
  std::smatch size;
  ASSERT_TRUE(std::regex_search(c, size, std::regex("\n  int m_def_node\\[([0-9]+)\\];\n"
                                                    "  /\\* internal definitions \\*/\n")))
      << c;
  expect_dense(assigned_elements(c, "m_def_node\\[([0-9]+)\\]= "), std::stol(size[1]), "m.c");
}

// No input and no output: empty parameter lists.  One step: its register
// and its equations alone.
TEST(EquationalCodeTexts, NoInputNoOutput) {
  scratch_dir dir;
  const std::string gt = chart("Input: EndInput: Output: EndOutput:\n", "  IS: 1 4 2\n  NS: 2 4 6\n",
                               "  1 4 4 FR: (0) TO: (1) : \"1\"\n");
  ASSERT_EQ(equational(dir, gt, {"-c", "-ino", "-vhdl"}).status, 0);
  EXPECT_EQ(dir.read("m.h"), "extern void m_reset_automaton();\n\nextern void m_automaton();\n\n");
  const std::string ino = dir.read("m.ino");
  EXPECT_EQ(ino.rfind("extern void my_setup(void);\nextern void my_before(void);\n"
                      "extern void my_after(void);\n\nint m_X1,\n    m_X2;\n\n",
                      0),
            0u)
      << ino;
  EXPECT_NE(ino.find("  /* inputs reading */\n\n"), std::string::npos) << ino;
  const std::string vhd = dir.read("m.vhd");
  EXPECT_NE(vhd.find("entity m is\n  port( reset, clk: in bit\n     );\nend m;\n"),
            std::string::npos)
      << vhd;
}

TEST(EquationalCodeTexts, SketchCallbacks) {
  scratch_dir dir;
  const std::string gt = two_steps(
      "Input: \"a\" : bool EndInput: Output: \"o\" : bool \"p\" : event EndOutput:\n",
      "0 \"N\" : \"1\" 1 \"P\" : \"1\"");
  ASSERT_EQ(equational(dir, gt, {"-ino"}).status, 0);
  const std::string ino = dir.read("m.ino");
  EXPECT_NE(ino.find("extern int a(void);\nextern void o_true(void);\nextern void o_false(void);\n"
                     "extern void p(void);\n\n"),
            std::string::npos)
      << ino;
  EXPECT_NE(ino.find("  {\n     o_true();\n  }\n  else\n  {\n     o_false();\n  }\n"),
            std::string::npos);
  EXPECT_NE(ino.find("  {\n     p();\n  }\n"), std::string::npos);
  EXPECT_NE(ino.find("  /* inputs reading */\n  m_a=a();\n\n"), std::string::npos);
  std::smatch size;
  ASSERT_TRUE(std::regex_search(ino, size, std::regex("\n  int m_def_node\\[([0-9]+)\\];\n\n")));
  expect_dense(assigned_elements(ino, "m_def_node\\[([0-9]+)\\]= "), std::stol(size[1]), "m.ino");
}

// Both variants: the port list, the node vector sized by the nodes
// written, each of its elements driven once, and the inputs read only
// through their sampled elements after the process.
TEST(EquationalCodeTexts, VhdlDesign) {
  for (const bool altera : {false, true}) {
    scratch_dir dir;
    const std::string T = altera ? "std_logic" : "bit";
    const std::string gt = chart(
        "Input: \"a\" : bool \"b\" : bool EndInput: Output: \"o\" : bool EndOutput:\n",
        "  IS: 1 4 2\n  NS: 2 4 6 Action: 0 \"N\" : \"b\" EndAction:\n",
        "  1 4 4 FR: (0) TO: (1) : \"a and b\",\n  2 4 8 FR: (1) TO: (0) : \"not a\"\n");
    ASSERT_EQ(equational(dir, gt, {altera ? "-altera" : "-vhdl"}).status, 0);
    const std::string vhd = dir.read("m.vhd");
    EXPECT_EQ(vhd.rfind(std::string("-- VHDL generation from m\n\n") +
                            (altera ? "LIBRARY ieee;\nUSE ieee.std_logic_1164.all;\n" : "") +
                            "entity m is\n  port(a, b,  reset, clk: in " + T + ";\n       o: out " +
                            T + ");\nend m;\n\narchitecture m_a of m is\n",
                        0),
              0u)
        << vhd;
    std::smatch size;
    ASSERT_TRUE(std::regex_search(
        vhd, size, std::regex("TYPE array_m_node IS ARRAY \\(([0-9]+) downto 0\\) OF " + T + " ;")));
    // The reset lines of the process drive the sampled elements too, in
    // the same process as their loading: they are left out of the count.
    const std::string after_reset = vhd.substr(vhd.find("  elsif ( clk'event and clk='1') then"));
    expect_dense(assigned_elements(after_reset, "m_node\\(([0-9]+)\\) <= "),
                 std::stol(size[1]) + 1, "m.vhd");
    EXPECT_NE(vhd.find("    o <= '0';\n      X1 <= '1';\n      X2 <= '0';\n"), std::string::npos);
    const std::string actualisation = vhd.substr(vhd.find("-- actualisation\n"));
    EXPECT_FALSE(std::regex_search(actualisation, std::regex("[ (]a[);]|[ (]b[);]")))
        << actualisation;
  }
}

// A chart whose names a target's language cannot take: the target is
// refused with status 1 and leaves no file; the other targets are written.
TEST(EquationalCodeTexts, NamesTheLanguageCannotTake) {
  struct {
    std::string declarations, option;
    std::vector<std::string> refused_files;
    std::string message;
  } cases[] = {
      {"Input: \"a\" : bool \"int\" : bool EndInput: Output: \"o\" : bool EndOutput:\n", "-ino",
       {"m.ino"},
       "ERROR: cannot write the Arduino (.ino) target: the input \"int\" gives the identifier "
       "\"int\", a reserved word of C++"},
      {"Input: \"a\" : bool \"def_node\" : bool EndInput: Output: \"o\" : bool EndOutput:\n", "-c",
       {"m.c", "m.h"},
       "ERROR: cannot write the C (.c and .h) target: the input \"def_node\" gives the identifier "
       "\"m_def_node\", which C cannot tell from \"m_def_node\", given by the module name \"m\""},
      {"Input: \"a\" : bool \"x1\" : bool EndInput: Output: \"o\" : bool EndOutput:\n", "-vhdl",
       {"m.vhd"},
       "ERROR: cannot write the VHDL (.vhd) target: the step \"1\" gives the identifier \"X1\", "
       "which VHDL cannot tell from \"x1\", given by the input \"x1\""},
      {"Input: \"a\" : bool \"Reset\" : bool EndInput: Output: \"o\" : bool EndOutput:\n",
       "-altera", {"m.vhd"},
       "ERROR: cannot write the VHDL (.vhd) target: the reset port gives the identifier "
       "\"reset\", which VHDL cannot tell from \"Reset\", given by the input \"Reset\""},
      {"Input: \"a\" : bool EndInput: Output: \"signal\" : bool EndOutput:\n", "-vhdl", {"m.vhd"},
       "ERROR: cannot write the VHDL (.vhd) target: the output \"signal\" gives the identifier "
       "\"signal\", a reserved word of VHDL"},
      {"Input: \"a\" : bool EndInput: Output: \"loop\" : event EndOutput:\n", "-ino", {"m.ino"},
       "ERROR: cannot write the Arduino (.ino) target: the output \"loop\" gives the identifier "
       "\"loop\", the name of a function of the sketch itself"},
  };
  for (const auto& c : cases) {
    scratch_dir dir;
    const command_result r =
        equational(dir, two_steps(c.declarations, "0 \"N\" : \"1\""), {c.option, "-blif"});
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_EQ(r.err, c.message + "\n");
    files expected{"m.gt", "m.log", "m.blif"};
    EXPECT_EQ(dir.entries(), expected) << c.message;
  }
  // The same names in the targets whose languages take them.
  scratch_dir dir;
  const std::string gt = two_steps(
      "Input: \"a\" : bool \"x1\" : bool EndInput: Output: \"o\" : bool EndOutput:\n",
      "0 \"N\" : \"1\"");
  EXPECT_EQ(equational(dir, gt, {"-c", "-ino"}).status, 0);
}

// A variable of the equations that is none of the automaton's names would
// be read by the code and declared nowhere: every code target refuses it.
TEST(EquationalCodeTexts, VariableDeclaredNowhere) {
  test_chart chart;
  chart.input("a").output("o", "bool").step(1, etape_IS);
  std::unique_ptr<tpen_BDD_fichier> encoded = encode(chart);
  std::ostringstream log;
  std::unique_ptr<b_automaton> a(genere_systeme_equationnel(*encoded, log));
  EXPECT_EQ(C_names_refusal(*a, "m"), "");
  EXPECT_EQ(INO_names_refusal(*a, "m", {}), "");
  EXPECT_EQ(VHDL_names_refusal(*a, "m"), "");
  a->wood_associee()->New_var_last("stray");
  const std::string why = " target: the variable \"stray\" of the equations gives the identifier "
                          "\"stray\", which the code would declare nowhere";
  EXPECT_EQ(C_names_refusal(*a, "m"), "ERROR: cannot write the C (.c and .h)" + why);
  EXPECT_EQ(INO_names_refusal(*a, "m", {}), "ERROR: cannot write the Arduino (.ino)" + why);
  EXPECT_EQ(VHDL_names_refusal(*a, "m"), "ERROR: cannot write the VHDL (.vhd)" + why);
  // Names are read as the manager holds them now, not as they were created:
  // the stray variable renamed after an output is declared, the input
  // renamed to a new name is not.
  bddpp_manager& m = *a->manager_associe();
  m.Change_name_by_id(m.name_to_id.at("stray"), "o");
  EXPECT_EQ(C_names_refusal(*a, "m"), "");
  m.Change_name_by_id(m.name_to_id.at("a"), "gone");
  EXPECT_EQ(C_names_refusal(*a, "m"),
            "ERROR: cannot write the C (.c and .h) target: the variable \"gone\" of the equations "
            "gives the identifier \"gone\", which the code would declare nowhere");
}

}  // namespace
