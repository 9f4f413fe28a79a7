// The library generators of the equational automaton on every chart that
// compiles in this mode (the example charts and the code charts of the
// default mode's tests), checked by the real tools:
//   - the SystemC modules of all charts, built by g++ with libsystemc into
//     one simulation that drives them over random inputs;
//   - the C# classes of all charts, built by mcs into one program with a
//     driver per class, run by mono;
//   - the LaTeX article of each chart, compiled by pdflatex.
// Each run must give the trace of the automaton evaluated from its BDDs;
// on the charts where the two modes agree, that trace is also the trace of
// the default mode's C target, built by cc and run on the same inputs.
// A missing tool skips its check, saying so.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "code_harnesses.h"
#include "code_model.h"
#include "equational/b_automaton_writing.h"
#include "equational_chart.h"
#include "built_automaton.h"
#include "tests/support/process.h"

namespace {

const int reactions = 200;

uint32_t seed_of(const std::string& name) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return hash;
}

std::string base_name(const std::string& path) {
  const std::string file = path.substr(path.rfind('/') + 1);
  return file.substr(0, file.size() - 3);
}

// One chart that compiles in the equational mode: its automaton, the
// default mode's compilation (for the names, the input sequences that keep
// to the assertions, and the C target), and the trace that every generated
// program must print.
struct prepared_chart {
  explicit prepared_chart(const std::string& path)
      : name(base_name(path)), equations(path), fba(path) {
    names = names_of(fba);
    sequence = random_sequence(fba, {}, reactions, seed_of(name));
    expected = equations.trace(names.inputs, names.actions, names.steps, sequence);
  }
  std::string name;
  equational_chart equations;
  compiled_chart fba;
  chart_names names;
  input_sequence sequence;
  trace_lines expected;
};

std::vector<std::unique_ptr<prepared_chart>>& charts() {
  static std::vector<std::unique_ptr<prepared_chart>> all;
  if (all.empty()) {
    for (const std::string& path : paths_ending_with({TOVK_EXAMPLES_DIR, TOVK_CODE_CHARTS_DIR}, ".gt"))
      if (equational_chart(path).compiles()) all.emplace_back(new prepared_chart(path));
  }
  return all;
}

trace_lines lines_starting(const std::string& output, const std::string& head) {
  trace_lines lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(head, 0) == 0) lines.push_back(line.substr(head.size()));
  return lines;
}

template <class T>
size_t position_of(const std::vector<T>& list, const T& item) {
  return static_cast<size_t>(std::find(list.begin(), list.end(), item) - list.begin());
}

// A step that must succeed; its output when it fails.
bool step(const scratch_dir& dir, const std::string& what, const std::vector<std::string>& argv) {
  const command_result r = run_program(dir, argv, "", 300, error_stream::merged_into_out);
  EXPECT_EQ(r.status, 0) << what << ":\n" << r.out.substr(0, 6000);
  return r.status == 0;
}

// ---------------------------------------------------------------------------
// SystemC: sc_main instantiates every chart's module, "c<k>_dut", with its
// own input and output signals and the shared reset and clock.  It resets
// them, prints each state, then per reaction sets every chart's inputs
// together with the falling edge of the clock (a module that also reacted
// on that edge would show it), raises the clock and prints each chart's
// outputs and state, every line headed by "c<k> ".

std::string systemc_testbench(const std::vector<std::unique_ptr<prepared_chart>>& all) {
  std::ostringstream s;
  for (const auto& c : all) s << "#include \"" << c->equations.module() << ".cpp\"\n";
  s << "\nint sc_main(int, char*[])\n{\n"
    << "  sc_signal<bool> reset, clk;\n";
  for (size_t k = 0; k < all.size(); ++k) {
    const b_automaton_writing w(all[k]->equations.automaton());
    const std::string c = "c" + std::to_string(k);
    s << "  sc_signal<bool> " << c << "_in[" << w.inputs.size() + 1 << "], " << c << "_out["
      << w.outputs.size() + 1 << "];\n"
      << "  " << all[k]->equations.module() << " " << c << "_dut(\"" << c << "_dut\");\n";
    for (size_t i = 0; i < w.inputs.size(); ++i)
      s << "  " << c << "_dut." << w.inputs[i] << "(" << c << "_in[" << i << "]);\n";
    for (size_t o = 0; o < w.outputs.size(); ++o)
      s << "  " << c << "_dut." << w.outputs[o] << "(" << c << "_out[" << o << "]);\n";
    s << "  " << c << "_dut.reset(reset);\n"
      << "  " << c << "_dut.clk(clk);\n"
      << "  static const char* const " << c << "_rows[] = {";
    for (const input_values& row : all[k]->sequence) {
      s << "\"";
      for (int v : row) s << v;
      s << "\", ";
    }
    s << "nullptr};\n"
      << "  (void)" << c << "_rows;\n";
  }
  // The state and output printers of every chart.
  auto print = [&](bool outputs) {
    std::ostringstream p;
    for (size_t k = 0; k < all.size(); ++k) {
      const b_automaton_writing w(all[k]->equations.automaton());
      const chart_names& names = all[k]->names;
      const std::string c = "c" + std::to_string(k);
      p << "    std::cout << \"" << c << " \"";
      if (outputs) {
        p << " << \"O=\"";
        for (const std::string& action : names.actions)
          p << " << " << c << "_out[" << position_of(w.outputs, action) << "].read()";
        p << " << \" \"";
      }
      p << " << \"S=\"";
      for (const std::string& step : names.steps) p << " << " << c << "_dut.X" << step << ".read()";
      p << " << \"\\n\";\n";
    }
    return p.str();
  };
  s << "  reset = true;\n"
    << "  sc_start(1, SC_NS);\n"
    << "  {\n" << print(false) << "  }\n"
    << "  reset = false;\n"
    << "  sc_start(1, SC_NS);\n"
    << "  for (int r = 0; r < " << reactions << "; ++r) {\n"
    << "    clk = false;\n";
  for (size_t k = 0; k < all.size(); ++k) {
    const b_automaton_writing w(all[k]->equations.automaton());
    const chart_names& names = all[k]->names;
    const std::string c = "c" + std::to_string(k);
    for (size_t i = 0; i < names.inputs.size(); ++i)
      s << "    " << c << "_in[" << position_of(w.inputs, names.inputs[i]) << "] = " << c
        << "_rows[r][" << i << "] == '1';\n";
  }
  s << "    sc_start(1, SC_NS);\n"
    << "    clk = true;\n"
    << "    sc_start(1, SC_NS);\n"
    << print(true) << "  }\n"
    << "  return 0;\n"
    << "}\n";
  return s.str();
}

TEST(EquationalGenerators, SystemcModulesRunLikeTheEquations) {
  const std::string gxx = find_tool("g++");
  if (gxx.empty()) GTEST_SKIP() << "g++ is not installed: the SystemC modules are not checked";
  if (read_file("/usr/include/systemc.h").empty())
    GTEST_SKIP() << "libsystemc-dev is not installed (no /usr/include/systemc.h): the SystemC "
                    "modules are not checked";
  scratch_dir dir;
  // The sums of products of each cover method, in turn.
  for (size_t k = 0; k < charts().size(); ++k) {
    const prepared_chart* c = charts()[k].get();
    std::ostringstream body, header;
    ASSERT_EQ(SYSTEMC_put(c->equations.automaton(), body, header, static_cast<int>(k % 3),
                          c->equations.module()),
              "");
    dir.write(c->equations.module() + ".cpp", body.str());
    dir.write(c->equations.module() + ".h", header.str());
  }
  dir.write("testbench.cpp", systemc_testbench(charts()));
  // Warnings are errors, but for the sums of products, written without
  // brackets around their products.
  ASSERT_TRUE(step(dir, "g++ with SystemC",
                   {gxx, "-std=c++17", "-O0", "-Wall", "-Wno-parentheses", "-Werror", "-o", "run_systemc",
                    "testbench.cpp", "-lsystemc"}));
  const command_result r = run_program(dir, {dir.file("run_systemc")}, "", 120);
  ASSERT_EQ(r.status, 0) << r.err;
  for (size_t k = 0; k < charts().size(); ++k) {
    const prepared_chart& c = *charts()[k];
    EXPECT_EQ(trace_difference(c.expected, lines_starting(r.out, "c" + std::to_string(k) + " "),
                               c.sequence),
              "")
        << "SystemC module of " << c.name;
  }
}

// ---------------------------------------------------------------------------
// C#: the driver of each class (code_harnesses.h) made into the class
// TovkRun_<k> whose Run reads the chart's sequence, and one Main that runs
// them in turn, each after a line "== <k>".

TEST(EquationalGenerators, CsharpClassesRunLikeTheEquations) {
  const std::string mcs = find_tool("mcs"), mono = find_tool("mono");
  if (mcs.empty() || mono.empty())
    GTEST_SKIP() << "mcs or mono is not installed: the C# classes are not checked";
  scratch_dir dir;
  // Warnings are errors, but for a field or a local that nothing reads (a
  // register of a chart whose next states depend on the inputs only, the
  // edge of a step that no receptivity reads).
  std::vector<std::string> argv{mcs, "-warnaserror+", "-nowarn:414,219", "-out:run.exe"};
  std::ostringstream main;
  main << "public class TovkMain\n{\n  public static int Main()\n  {\n";
  for (size_t k = 0; k < charts().size(); ++k) {
    const prepared_chart& c = *charts()[k];
    const std::string K = std::to_string(k);
    std::ostringstream code;
    ASSERT_EQ(CSHARP_put(c.equations.automaton(), code, 0, c.equations.module()), "");
    dir.write(c.name + ".cs", code.str());
    std::string driver = csharp_driver(c.names);
    driver.replace(driver.find("class TovkRun"), 13, "class TovkRun_" + K);
    driver.replace(driver.find("int Main("), 9, "int Run(");
    dir.write("driver_" + K + ".cs", driver);
    dir.write("inputs_" + K + ".txt", sequence_text(c.sequence));
    argv.push_back(c.name + ".cs");
    argv.push_back("driver_" + K + ".cs");
    main << "    System.Console.WriteLine(\"== " << K << "\");\n"
         << "    TovkRun_" << K << ".Run(new string[] {\"inputs_" << K << ".txt\"});\n";
  }
  main << "    return 0;\n  }\n}\n";
  dir.write("main.cs", main.str());
  argv.push_back("main.cs");
  ASSERT_TRUE(step(dir, "mcs", argv));
  const command_result r = run_program(dir, {mono, "run.exe"}, "", 120);
  ASSERT_EQ(r.status, 0) << r.err;
  std::map<size_t, std::string> output_of;
  std::istringstream in(r.out);
  size_t current = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("== ", 0) == 0)
      current = std::stoul(line.substr(3));
    else
      output_of[current] += line + "\n";
  }
  for (size_t k = 0; k < charts().size(); ++k) {
    const prepared_chart& c = *charts()[k];
    trace_lines trace = lines_starting(output_of[k], "");
    EXPECT_EQ(trace_difference(c.expected, trace, c.sequence), "") << "C# class of " << c.name;
  }
}

// ---------------------------------------------------------------------------

TEST(EquationalGenerators, LatexArticlesCompile) {
  const std::string pdflatex = find_tool("pdflatex");
  if (pdflatex.empty())
    GTEST_SKIP() << "pdflatex is not installed: the LaTeX articles are not checked";
  for (const auto& c : charts()) {
    scratch_dir dir;
    std::ostringstream article;
    LATEX_put(c->equations.automaton(), article, 1, c->equations.module());
    dir.write("article.tex", article.str());
    ASSERT_TRUE(step(dir, "pdflatex of " + c->name,
                     {pdflatex, "-interaction=nonstopmode", "-halt-on-error", "article.tex"}));
    EXPECT_TRUE(dir.exists("article.pdf")) << c->name;
  }
  // Every character that LaTeX treats specially, in the title, the lists
  // and the formulas.
  const std::vector<std::string> odd{"a_b_c", "x#1", "50%", "R&D", "{b}", "~t", "^u",
                                     "v\\w", "m<n>", "p|q", "$d", "s t"};
  // An automaton without any name: LaTeX refuses an empty list.
  built_automaton nothing({}, {}, {}, {});
  scratch_dir empty;
  std::ostringstream blank;
  LATEX_put(nothing.sorted(), blank, 0, "m");
  empty.write("article.tex", blank.str());
  EXPECT_TRUE(step(empty, "pdflatex of an automaton without names",
                   {pdflatex, "-interaction=nonstopmode", "-halt-on-error", "article.tex"}));

  built_automaton h({odd.begin(), odd.begin() + 6}, {odd.begin() + 6, odd.end()}, {"1"}, {1});
  for (size_t k = 6; k < odd.size(); ++k)
    h.eq(odd[k], [&](bddpp_manager& m) {
      return m.Bdd_or(m.Bdd_and(m.Bdd_var_by_name(odd[k - 6]), m.Bdd_var_by_name("X1")),
                      m.Bdd_not(m.Bdd_var_by_name(odd[(k + 1) % 6])));
    });
  h.eq("X1next", [&](bddpp_manager& m) { return m.Bdd_var_by_name("a_b_c"); });
  scratch_dir dir;
  std::ostringstream article;
  LATEX_put(h.sorted(), article, 0, "my_module#2");
  dir.write("article.tex", article.str());
  ASSERT_TRUE(step(dir, "pdflatex of odd names",
                   {pdflatex, "-interaction=nonstopmode", "-halt-on-error", "article.tex"}));
  // The names print as themselves (an escaped underscore is drawn as a
  // rule, which pdftotext does not read back).
  const std::string pdftotext = find_tool("pdftotext");
  if (pdftotext.empty()) return;
  ASSERT_TRUE(step(dir, "pdftotext", {pdftotext, "article.pdf", "article.txt"}));
  const std::string text = dir.read("article.txt");
  for (const char* shown : {"module#2", "x#1", "50%", "R&D", "{b}", "v\\w", "m<n>", "p|q", "$d"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

// The reference of the two runs above is the default mode's C target on
// the charts where the modes agree.
TEST(EquationalGenerators, EquationsRunLikeTheDefaultModesC) {
  const std::string cc = find_tool("cc");
  if (cc.empty()) GTEST_SKIP() << "cc is not installed: the default mode's C is not run";
  int compared = 0;
  for (const auto& c : charts()) {
    if (!c->equations.modes_must_agree()) continue;
    ++compared;
    scratch_dir dir;
    std::ostringstream source, header;
    c->fba.automaton().c_put(source, header, 0);
    dir.write("chart.c", source.str());
    dir.write("chart.h", header.str());
    dir.write("harness.c", c_harness(c->names));
    dir.write("inputs.txt", sequence_text(c->sequence));
    ASSERT_TRUE(step(dir, "cc of " + c->name,
                     {cc, "-std=c99", "-o", "run_c", "-include", "chart.h", "harness.c", "chart.c"}));
    const command_result r = run_program(dir, {dir.file("run_c"), "inputs.txt"});
    EXPECT_EQ(trace_difference(c->expected, lines_starting(r.out, ""), c->sequence), "")
        << "default mode's C of " << c->name;
  }
  EXPECT_GE(compared, 4);
}

TEST(EquationalGenerators, EveryChartThatCompilesIsChecked) {
  EXPECT_GE(charts().size(), 7u);
}

}  // namespace
