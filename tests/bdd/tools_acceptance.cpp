// The printers' texts read by real tools: BLIF models (two-level tables and
// node netlists) read by berkeley-abc and yosys and proved equal by abc's
// cec to a reference table; the VHDL node netlist analysed and simulated by
// ghdl; the C node netlist compiled by cc and run over its truth table.
// A case whose tool is missing is skipped.
//
// Tools run in a scratch directory through the tests' program runner
// (tests/support/process.h).
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bdd_test_util.h"
#include "tests/support/process.h"

namespace {

#define REQUIRE_TOOL(variable, name)      \
  std::string variable = find_tool(name); \
  if (variable.empty()) GTEST_SKIP() << name << " not found"

// ---------------------------------------------------------------------------
// The functions under test

const int input_count = 5;
const char* const input_names[input_count] = {"a", "b", "c", "d", "e"};

// Functions of a, b, c, d, e: the worked example, a parity, a consensus, the
// constants, a negated variable and random formulas.
class tools_test : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : input_names) x.push_back(m.New_var_last(name));
    bdd parity = m.Bdd_zero();
    for (const bdd& v : x) parity = m.Bdd_xor(parity, v);
    functions = {
        m.Bdd_or(m.Bdd_and(x[0], m.Bdd_not(x[1])), x[2]),
        parity,
        m.Bdd_or(m.Bdd_or(m.Bdd_and(x[0], x[1]), m.Bdd_and(m.Bdd_not(x[0]), x[2])),
                 m.Bdd_and(x[1], x[2])),
        m.Bdd_zero(),
        m.Bdd_one(),
        m.Bdd_not(x[1]),
    };
    std::mt19937 rng(2024);
    for (int k = 0; k < 6; ++k)
      functions.push_back(build_formula(m, make_random_formula(rng, input_count, 12)).back());
  }

  // "0"/"1" per assignment, assignment k giving bit i of k to input i.
  std::string truth_table(const bdd& f) const {
    std::string table;
    for (unsigned long k = 0; k < (1ul << input_count); ++k) table += evaluate(f, k) ? '1' : '0';
    return table;
  }

  std::string inputs(const char* separator) const {
    std::string text;
    for (int i = 0; i < input_count; ++i)
      text += (i ? separator : "") + std::string(input_names[i]);
    return text;
  }

  std::string outputs(const char* letter) const {
    std::string text;
    for (std::size_t k = 0; k < functions.size(); ++k)
      text += " " + std::string(letter) + std::to_string(k);
    return text;
  }

  // Each function four times: BLIF_print tables (methods 0 and 2), a
  // PLA_print_pref_suff table in BLIF strings (method 1), and the node
  // netlist, whose marks are cleared once for the file so that shared nodes
  // are defined once.
  std::string blif_model() {
    std::ostringstream os;
    os << ".model printed\n.inputs " << inputs(" ") << "\n.outputs" << outputs("s") << outputs("p")
       << outputs("q") << outputs("n") << "\n";
    for (std::size_t k = 0; k < functions.size(); ++k) {
      m.BLIF_print(os, m.New_var_last("s" + std::to_string(k)), functions[k], 0);
      m.BLIF_print(os, m.New_var_last("q" + std::to_string(k)), functions[k], 2);
      m.PLA_print_pref_suff(os, m.New_var_last("p" + std::to_string(k)), functions[k], "", "",
                            ".names ", "\n", "\n", "\n", "", 1);
    }
    m.Bdd_global_clear_marks();
    for (std::size_t k = 0; k < functions.size(); ++k) {
      const bdd& f = functions[k];
      m.Print_node_for_eval_BLIF("", "", "N", os, f.node());
      os << ".names N_" << f.node()->global_id << " n" << k << "\n"
         << (f.link_type() == 1 ? "1 1" : "0 1") << "\n";
    }
    os << ".end\n";
    return os.str();
  }

  // The same outputs, one row per minterm.
  std::string reference_model() const {
    std::ostringstream os;
    os << ".model printed\n.inputs " << inputs(" ") << "\n.outputs" << outputs("s") << outputs("p")
       << outputs("q") << outputs("n") << "\n";
    for (const char* letter : {"s", "p", "q", "n"})
      for (std::size_t k = 0; k < functions.size(); ++k) {
        // A table with inputs needs a row: the constant 0 is written bare.
        std::string table = truth_table(functions[k]);
        if (table.find('1') == std::string::npos)
          os << ".names " << letter << k << "\n";
        else
          os << ".names " << inputs(" ") << " " << letter << k << "\n";
        for (std::size_t row = 0; row < table.size(); ++row) {
          if (table[row] != '1') continue;
          for (int i = 0; i < input_count; ++i) os << ((row >> i) & 1);
          os << " 1\n";
        }
      }
    os << ".end\n";
    return os.str();
  }

  // ---------------------------------------------------------------------------
  // VHDL and C

  // An entity whose outputs are the functions, computed by the node netlist
  // loaded from the inputs.
  std::string vhdl_entity() {
    std::ostringstream os;
    os << "library ieee;\nuse ieee.std_logic_1164.all;\n\n"
       << "entity printed is\n  port (" << inputs(", ") << " : in std_logic;\n        y : out "
       << "std_logic_vector(0 to " << functions.size() - 1 << "));\nend printed;\n\n"
       << "architecture nodes of printed is\n  signal s : std_logic_vector(0 to "
       << m.Bdd_total_size() - 1 << ");\nbegin\n  process (" << inputs(", ") << ", s)\n  begin\n";
    m.Bdd_global_clear_marks();
    for (int i = 0; i < input_count; ++i)
      m.Print_node_for_eval_VHDL_input("", "", "s", os, input_names[i]);
    for (const bdd& f : functions) m.Print_node_for_eval_VHDL("", "", "s", os, f.node());
    for (std::size_t k = 0; k < functions.size(); ++k)
      os << "      y(" << k << ") <= " << functions[k].vhdl_node_name("s") << ";\n";
    os << "  end process;\nend nodes;\n";
    return os.str();
  }

  // A test bench that applies every assignment and asserts the outputs.
  std::string vhdl_bench() const {
    std::ostringstream os;
    os << "library ieee;\nuse ieee.std_logic_1164.all;\n\nentity bench is\nend bench;\n\n"
       << "architecture run of bench is\n  signal " << inputs(", ") << " : std_logic;\n"
       << "  signal y : std_logic_vector(0 to " << functions.size() - 1 << ");\nbegin\n"
       << "  unit : entity work.printed port map (" << inputs(", ") << ", y);\n"
       << "  process\n  begin\n";
    for (unsigned long row = 0; row < (1ul << input_count); ++row) {
      os << "    ";
      for (int i = 0; i < input_count; ++i)
        os << input_names[i] << " <= '" << ((row >> i) & 1) << "'; ";
      os << "wait for 1 ns;\n    assert y = \"";
      for (const bdd& f : functions) os << (evaluate(f, row) ? '1' : '0');
      os << "\" report \"row " << row << "\" severity failure;\n";
    }
    os << "    wait;\n  end process;\nend run;\n";
    return os.str();
  }

  // A C program printing the truth table of every function, one line each,
  // computed by the node netlist in the array N.
  std::string c_program() {
    std::ostringstream os;
    os << "#include <stdio.h>\n\nstatic void evaluate(int " << inputs(", int ")
       << ", int* y) {\n  int N[" << m.Bdd_total_size() << "];\n";
    m.Bdd_global_clear_marks();
    for (const bdd& f : functions)
      m.Print_node_for_eval(" || ", " && ", "!", "", "", "", "0", ";", "N", os, f.node());
    for (std::size_t k = 0; k < functions.size(); ++k)
      os << "  y[" << k << "] = " << (functions[k].link_type() == 1 ? "" : "!") << "N["
         << functions[k].node()->global_id << "];\n";
    os << "}\n\nint main(void) {\n  int y[" << functions.size() << "];\n"
       << "  for (unsigned k = 0; k < " << functions.size() << "; ++k) {\n"
       << "    for (unsigned row = 0; row < " << (1u << input_count) << "; ++row) {\n"
       << "      evaluate(";
    for (int i = 0; i < input_count; ++i) os << (i ? ", " : "") << "(row >> " << i << ") & 1";
    os << ", y);\n      putchar(y[k] ? '1' : '0');\n    }\n    putchar('\\n');\n  }\n"
       << "  return 0;\n}\n";
    return os.str();
  }

  bddpp_manager m;
  std::vector<bdd> x;
  std::vector<bdd> functions;
};

}  // namespace

TEST_F(tools_test, blif_read_by_abc_and_proved_equal_to_the_reference) {
  REQUIRE_TOOL(abc, "berkeley-abc");
  scratch_dir dir;
  dir.write("printed.blif", blif_model());
  dir.write("reference.blif", reference_model());

  command_result stats = run_tool(dir, abc, {"-c", "read_blif printed.blif; print_stats"});
  EXPECT_EQ(stats.status, 0) << stats.out;
  std::ostringstream io;
  io << "i/o =    " << input_count << "/   " << 4 * functions.size();
  EXPECT_NE(stats.out.find(io.str()), std::string::npos) << stats.out;

  command_result cec = run_tool(dir, abc, {"-c", "cec printed.blif reference.blif"});
  EXPECT_EQ(cec.status, 0) << cec.out;
  EXPECT_NE(cec.out.find("Networks are equivalent"), std::string::npos) << cec.out;
}

// The check has teeth: a reference with one row less is told apart.
TEST_F(tools_test, abc_tells_a_wrong_reference_apart) {
  REQUIRE_TOOL(abc, "berkeley-abc");
  scratch_dir dir;
  dir.write("printed.blif", blif_model());
  std::string reference = reference_model();
  std::size_t row = reference.find(" 1\n");
  reference.erase(reference.rfind('\n', row) + 1, row + 3 - (reference.rfind('\n', row) + 1));
  dir.write("reference.blif", reference);
  command_result cec = run_tool(dir, abc, {"-c", "cec printed.blif reference.blif"});
  EXPECT_NE(cec.out.find("Networks are NOT EQUIVALENT"), std::string::npos) << cec.out;
}

TEST_F(tools_test, blif_read_by_yosys) {
  REQUIRE_TOOL(yosys, "yosys");
  scratch_dir dir;
  dir.write("printed.blif", blif_model());
  command_result result =
      run_tool(dir, yosys, {"-p", "read_blif printed.blif; hierarchy -check; stat"});
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_NE(result.out.find("Number of cells:"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("ERROR"), std::string::npos) << result.out;
}

TEST_F(tools_test, vhdl_node_netlist_analysed_and_simulated_by_ghdl) {
  REQUIRE_TOOL(ghdl, "ghdl");
  scratch_dir dir;
  dir.write("printed.vhd", vhdl_entity());
  dir.write("bench.vhd", vhdl_bench());
  command_result analysed = run_tool(dir, ghdl, {"-a", "printed.vhd"});
  ASSERT_EQ(analysed.status, 0) << analysed.out << vhdl_entity();
  command_result bench = run_tool(dir, ghdl, {"-a", "bench.vhd"});
  ASSERT_EQ(bench.status, 0) << bench.out;
  command_result simulated = run_tool(dir, ghdl, {"--elab-run", "bench"});
  EXPECT_EQ(simulated.status, 0) << simulated.out;
}

TEST_F(tools_test, c_node_netlist_compiled_and_run_over_its_truth_table) {
  REQUIRE_TOOL(cc, "cc");
  scratch_dir dir;
  std::string program = c_program();
  dir.write("printed.c", program);
  // The one warning allowed is gcc's advice to bracket "x && t || !x && e",
  // whose precedence is the one meant.
  command_result compiled = run_tool(
      dir, cc, {"-Wall", "-Wextra", "-Werror", "-Wno-parentheses", "-o", "printed", "printed.c"});
  ASSERT_EQ(compiled.status, 0) << compiled.out << program;
  command_result ran = run_tool(dir, dir.file("printed"), {});
  ASSERT_EQ(ran.status, 0) << ran.out;
  std::string expected;
  for (const bdd& f : functions) expected += truth_table(f) + "\n";
  EXPECT_EQ(ran.out, expected);
}
