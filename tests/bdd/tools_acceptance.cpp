// The printers' texts read by real tools: BLIF models (two-level tables and
// node netlists) read by berkeley-abc and yosys and proved equal by abc's
// cec to a reference table; the VHDL node netlist analysed and simulated by
// ghdl; the C node netlist compiled by cc and run over its truth table.
// A case whose tool is missing is skipped.
//
// Tools run in a fresh mkdtemp directory, started with fork and execv on an
// argument vector (no shell), their output collected in a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bdd_test_util.h"

namespace {

// ---------------------------------------------------------------------------
// Running tools

// The full path of an executable found on PATH, or "".
std::string find_tool(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// A fresh private directory, removed with its files.
class temp_dir {
 public:
  temp_dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovk_bdd_tools.XXXXXX");
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) path_ = buffer.data();
  }
  ~temp_dir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;

  bool ok() const { return !path_.empty(); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(file(name)) << text;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct run_result {
  int status;          // exit status, or -1 when the tool did not end normally
  std::string output;  // standard output and error together
};

// Runs the tool with the arguments in the directory.
run_result run_tool(const temp_dir& dir, const std::string& tool,
                    const std::vector<std::string>& arguments) {
  std::string log = dir.file("tool.out");
  std::vector<char*> argv;
  std::vector<std::string> words = {tool};
  words.insert(words.end(), arguments.begin(), arguments.end());
  for (std::string& word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int in = open("/dev/null", O_RDONLY);
    if (out < 0 || in < 0 || chdir(dir.path().c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    execv(tool.c_str(), argv.data());
    _exit(127);
  }
  run_result result{-1, ""};
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return result;
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  std::ifstream in(log);
  std::ostringstream text;
  text << in.rdbuf();
  result.output = text.str();
  return result;
}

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
  temp_dir dir;
  ASSERT_TRUE(dir.ok());
  dir.write("printed.blif", blif_model());
  dir.write("reference.blif", reference_model());

  run_result stats = run_tool(dir, abc, {"-c", "read_blif printed.blif; print_stats"});
  EXPECT_EQ(stats.status, 0) << stats.output;
  std::ostringstream io;
  io << "i/o =    " << input_count << "/   " << 4 * functions.size();
  EXPECT_NE(stats.output.find(io.str()), std::string::npos) << stats.output;

  run_result cec = run_tool(dir, abc, {"-c", "cec printed.blif reference.blif"});
  EXPECT_EQ(cec.status, 0) << cec.output;
  EXPECT_NE(cec.output.find("Networks are equivalent"), std::string::npos) << cec.output;
}

// The check has teeth: a reference with one row less is told apart.
TEST_F(tools_test, abc_tells_a_wrong_reference_apart) {
  REQUIRE_TOOL(abc, "berkeley-abc");
  temp_dir dir;
  ASSERT_TRUE(dir.ok());
  dir.write("printed.blif", blif_model());
  std::string reference = reference_model();
  std::size_t row = reference.find(" 1\n");
  reference.erase(reference.rfind('\n', row) + 1, row + 3 - (reference.rfind('\n', row) + 1));
  dir.write("reference.blif", reference);
  run_result cec = run_tool(dir, abc, {"-c", "cec printed.blif reference.blif"});
  EXPECT_NE(cec.output.find("Networks are NOT EQUIVALENT"), std::string::npos) << cec.output;
}

TEST_F(tools_test, blif_read_by_yosys) {
  REQUIRE_TOOL(yosys, "yosys");
  temp_dir dir;
  ASSERT_TRUE(dir.ok());
  dir.write("printed.blif", blif_model());
  run_result result =
      run_tool(dir, yosys, {"-p", "read_blif printed.blif; hierarchy -check; stat"});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("Number of cells:"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("ERROR"), std::string::npos) << result.output;
}

TEST_F(tools_test, vhdl_node_netlist_analysed_and_simulated_by_ghdl) {
  REQUIRE_TOOL(ghdl, "ghdl");
  temp_dir dir;
  ASSERT_TRUE(dir.ok());
  dir.write("printed.vhd", vhdl_entity());
  dir.write("bench.vhd", vhdl_bench());
  run_result analysed = run_tool(dir, ghdl, {"-a", "printed.vhd"});
  ASSERT_EQ(analysed.status, 0) << analysed.output << vhdl_entity();
  run_result bench = run_tool(dir, ghdl, {"-a", "bench.vhd"});
  ASSERT_EQ(bench.status, 0) << bench.output;
  run_result simulated = run_tool(dir, ghdl, {"--elab-run", "bench"});
  EXPECT_EQ(simulated.status, 0) << simulated.output;
}

TEST_F(tools_test, c_node_netlist_compiled_and_run_over_its_truth_table) {
  REQUIRE_TOOL(cc, "cc");
  temp_dir dir;
  ASSERT_TRUE(dir.ok());
  std::string program = c_program();
  dir.write("printed.c", program);
  // The one warning allowed is gcc's advice to bracket "x && t || !x && e",
  // whose precedence is the one meant.
  run_result compiled = run_tool(
      dir, cc, {"-Wall", "-Wextra", "-Werror", "-Wno-parentheses", "-o", "printed", "printed.c"});
  ASSERT_EQ(compiled.status, 0) << compiled.output << program;
  run_result ran = run_tool(dir, dir.file("printed"), {});
  ASSERT_EQ(ran.status, 0) << ran.output;
  std::string expected;
  for (const bdd& f : functions) expected += truth_table(f) + "\n";
  EXPECT_EQ(ran.output, expected);
}
