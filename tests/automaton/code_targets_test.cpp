// The code targets of every example chart, built and run by the real tools:
// the .c with cc, the .ino with avr-gcc and natively, both .vhd variants
// with ghdl, the .blif turned into Verilog by yosys and run by iverilog.
// Each is run on a seeded random sequence of reactions that keeps to the
// chart's assertions and, for the charts with a trace worked out by hand,
// on that sequence too; every run must give the trace of the automaton
// computed in this process, which must itself give the hand-worked trace.
//
// A chart's files are made and built once per optimisation level; a tool
// that is not installed leaves its target out (the test says so on its
// output) without failing.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "code_harnesses.h"
#include "code_model.h"
#include "tests/support/process.h"
#include "writers_test_util.h"

namespace {

const int random_reactions = 1000;

// ---------------------------------------------------------------------------
// The charts

struct chart_case {
  std::string path;                 // the .gt file
  std::vector<std::string> inputs;  // a sequence worked out by hand, digits in input order
  trace_lines trace;                // and its trace
};

std::string base_name(const std::string& path)
{
  const std::string file = path.substr(path.rfind('/') + 1);
  return file.substr(0, file.size() - 3);
}

// How a failed case names its chart.
void PrintTo(const chart_case& c, std::ostream* os)
{
  *os << c.path;
}

// The traces worked out by hand from each chart's rules: receptivities read
// with the inputs of the reaction, transitions fired as long as they can, a
// "bool" output on while a step that acts on it is active after the
// reaction, an "event" output emitted when its step is entered (even when
// it is left in the same reaction).
const std::map<std::string, std::pair<std::vector<std::string>, trace_lines>> hand_worked = {
    // b; lamp; steps 1 2
    {"cycle2",
     {{"1", "1", "0", "0", "1"},
      {"S=10", "O=1 S=01", "O=1 S=01", "O=0 S=10", "O=0 S=10", "O=1 S=01"}}},
    // low high (never both); pump; steps 1 2
    {"tank",
     {{"10", "00", "01", "01", "10"},
      {"S=10", "O=1 S=01", "O=1 S=01", "O=0 S=10", "O=0 S=10", "O=1 S=01"}}},
    // up down go; motor_down motor_up cycles warning; steps 1 2 3.  The
    // sixth reaction goes from 3 through 1 to 2.
    {"sequence",
     {{"100", "101", "000", "010", "010", "101", "110", "101", "111"},
      {"S=100", "O=0000 S=100", "O=1000 S=010", "O=1001 S=010", "O=0110 S=001", "O=0100 S=001",
       "O=1000 S=010", "O=0110 S=001", "O=1000 S=010", "O=0110 S=001"}}},
    // go ready; passed run; steps 1 2 3.  Step 2 is crossed in the first
    // reaction and entered again from 3 in the second.
    {"unstable",
     {{"11", "10", "00", "01", "00", "10", "11"},
      {"S=100", "O=11 S=001", "O=10 S=010", "O=00 S=010", "O=01 S=001", "O=00 S=100", "O=10 S=010",
       "O=01 S=001"}}},
    // go full hot; fill heat ready; steps 1 2 3 4 5 6
    {"parallel",
     {{"100", "110", "111", "000", "111", "100", "011", "101", "010"},
      {"S=100000", "O=110 S=010100", "O=010 S=001100", "O=001 S=000001", "O=000 S=100000",
       "O=001 S=000001", "O=000 S=000001", "O=000 S=100000", "O=100 S=010010", "O=001 S=100000"}}},
    // left right done; go_left go_right arrived; steps 1 2 3 4
    {"choice",
     {{"000", "110", "001", "010", "001", "001", "100"},
      {"S=1000", "O=000 S=1000", "O=100 S=0100", "O=001 S=0001", "O=010 S=0010", "O=001 S=0001",
       "O=000 S=0001", "O=100 S=0100"}}},
    // a b c; o1 o2, o1 declared twice (its two actions OR-ed); steps 1 2
    {"twice",
     {{"000", "110", "101", "100", "011"},
      {"S=10", "O=01 S=10", "O=10 S=01", "O=10 S=01", "O=00 S=01", "O=01 S=10"}}},
    // no input; passed done; steps 1 2 3
    {"noinput", {{"", ""}, {"S=100", "O=11 S=001", "O=01 S=001"}}},
    // a e; no output; steps 1 2
    {"nooutput",
     {{"10", "11", "10", "00", "01"},
      {"S=10", "O= S=10", "O= S=01", "O= S=01", "O= S=10", "O= S=10"}}},
};

// The paths of the charts of the directory, in name order.
std::vector<std::string> gt_files(const std::string& directory)
{
  std::vector<std::string> paths;
  for (const std::string& file : files_ending_with(directory, ".gt"))
    paths.push_back(directory + "/" + file);
  return paths;
}

// Every example chart, then the charts of these tests (no input, no output).
std::vector<chart_case> chart_cases()
{
  std::vector<chart_case> cases;
  std::vector<std::string> paths = gt_files(TOVK_EXAMPLES_DIR);
  for (const std::string& path : gt_files(TOVK_CODE_CHARTS_DIR)) paths.push_back(path);
  for (const std::string& path : paths) {
    chart_case c{path, {}, {}};
    const auto hand = hand_worked.find(base_name(path));
    if (hand != hand_worked.end()) c.inputs = hand->second.first, c.trace = hand->second.second;
    cases.push_back(c);
  }
  return cases;
}

// ---------------------------------------------------------------------------
// Tools

// The extensions of the files that an option of the command writes.
std::vector<std::string> files_of(const std::string& option)
{
  if (option == "-c") return {".c", ".h"};
  if (option == "-ino") return {".ino"};
  if (option == "-blif") return {".blif"};
  if (option == "-vhdl" || option == "-altera") return {".vhd"};
  return {};
}

// One target's code, built, and the way to run it on the sequence files of
// the work directory.
struct target_program {
  std::string name;
  std::function<trace_lines(std::size_t reactions)> run;
};

// The code of one chart at one optimisation level, made by the command and
// built by the tools in a scratch directory of its own.
class chart_build {
 public:
  chart_build(const chart_case& c, int level, const compiled_chart& model)
      : base(base_name(c.path)), level(level), names(names_of(model))
  {
    dir.write(base + ".gt", read_file(c.path));
  }

  // At -O0 every target is built and run: the .c, the sketch, both .vhd
  // variants and the .blif.  At the other levels the command still writes
  // every target and the Altera .vhd is analysed, but only the .c is built
  // and run: every writer prints the covers of the level alike.
  std::vector<target_program> build()
  {
    std::vector<target_program> programs;
    if (level == 0) {
      if (!generate({"-c", "-ino", "-vhdl", "-blif"}, "plain.vhd") ||
          !generate({"-altera"}, "altera.vhd"))
        return programs;
      add(programs, build_c());
      add(programs, build_sketch());
      add(programs, build_vhdl(false));
      add(programs, build_vhdl(true));
      add(programs, build_blif());
    } else {
      if (!generate({"-c", "-ino", "-altera", "-blif"}, "altera.vhd")) return programs;
      add(programs, build_c());
      analyse_vhdl("altera", {});
    }
    return programs;
  }

  void write_sequence(const input_sequence& sequence) const
  {
    dir.write("inputs.txt", sequence_text(sequence));
    dir.write("inputs.mem", sequence_memory(sequence));
  }

  // Tools that were missing, for the test's output.
  std::set<std::string> missing;

 private:
  using optional_program = std::pair<bool, target_program>;

  static void add(std::vector<target_program>& programs, const optional_program& p)
  {
    if (p.first) programs.push_back(p.second);
  }

  std::string where() const { return base + " -O" + std::to_string(level); }

  // The program's path, or the empty text after noting it as missing.
  std::string tool(const std::string& name)
  {
    const std::string path = find_tool(name);
    if (path.empty()) missing.insert(name);
    return path;
  }

  // Runs a build step: a non-zero status fails the check, and so does any
  // message when the step must be quiet.
  bool step(const std::string& what, const std::vector<std::string>& argv, bool quiet = true)
  {
    const command_result r = run_program(dir, argv, "", 120);
    if (r.status != 0) {
      ADD_FAILURE() << what << " of " << where() << " failed:\n" << r.err << r.out;
      return false;
    }
    if (quiet && !r.err.empty())
      ADD_FAILURE() << what << " of " << where() << " warned:\n" << r.err;
    return true;
  }

  std::string work(const std::string& file) const { return dir.work() + "/" + file; }

  trace_lines run(const std::vector<std::string>& argv) const
  {
    const command_result r = run_program(dir, argv, "", 120);
    EXPECT_EQ(r.status, 0) << argv[0] << " of " << where() << ": " << r.err;
    return trace_of(r.out);
  }

  // The command writes the targets of the options at the level; its .vhd
  // is kept under another name, since both variants write the same file.
  bool generate(std::vector<std::string> options, const std::string& vhd_copy)
  {
    options.insert(options.begin(), base);
    options.push_back("-O" + std::to_string(level));
    const command_result r = run_tovk(dir, options);
    if (r.status != 0) {
      ADD_FAILURE() << "tovk " << where() << " failed: " << r.err;
      return false;
    }
    for (const std::string& option : options)
      for (const std::string& extension : files_of(option))
        EXPECT_NE(dir.read(base + extension), "") << base + extension << " at -O" << level;
    dir.write(vhd_copy, dir.read(base + ".vhd"));
    return true;
  }

  // cc -std=c99 -Wall -Wextra, with the header included before the source
  // so that its declarations are checked against the definitions.  Two
  // warnings come from the generated style itself: the reset function takes
  // the reaction's parameters without using them, and a sum of products is
  // written without parentheses, C's precedence reading it right.
  optional_program build_c()
  {
    const std::string cc = tool("cc");
    if (cc.empty()) return {};
    dir.write("harness.c", c_harness(names));
    if (!step("cc",
              {cc, "-std=c99", "-Wall", "-Wextra", "-Wno-unused-parameter", "-Wno-parentheses",
               "-Werror", "-include", base + ".h", "-o", "run_c", "harness.c", base + ".c"}))
      return {};
    const std::string program = work("run_c");
    return {true, {"C", [this, program](std::size_t) { return run({program, "inputs.txt"}); }}};
  }

  // avr-gcc for the ATmega328P, bare and, when the Arduino core is
  // installed, as the Arduino IDE builds a sketch (Arduino.h first, whose
  // own headers warn); then, to be run, the native build with the hooks
  // and callbacks.
  optional_program build_sketch()
  {
    const std::string avr = tool("avr-gcc");
    if (!avr.empty()) {
      step("avr-gcc", {avr, "-x", "c++", "-mmcu=atmega328p", "-Wall", "-Wextra", "-Wno-parentheses",
                       "-c", base + ".ino", "-o", "sketch_avr.o"});
      const std::vector<std::string> arduino =
          arduino_build_command(avr, base + ".ino", "sketch_arduino.o");
      if (!arduino.empty()) step("avr-gcc with Arduino.h", arduino, false);
    }
    const std::string cxx = tool("c++");
    if (cxx.empty()) return {};
    dir.write("harness_ino.cpp", sketch_harness(names));
    if (!step("c++", {cxx, "-Wall", "-Wextra", "-Wno-parentheses", "-Werror", "-x", "c++",
                      base + ".ino", "-x", "c++", "harness_ino.cpp", "-o", "run_ino"}))
      return {};
    const std::string program = work("run_ino");
    return {true, {"Arduino", [this, program](std::size_t) {
                     return run({program, "inputs.txt"});
                   }}};
  }

  // ghdl -a of a variant's design, with the other files given, in a work
  // library of its own.
  bool analyse_vhdl(const std::string& variant, const std::vector<std::string>& others)
  {
    const std::string ghdl = tool("ghdl");
    if (ghdl.empty()) return false;
    dir.make_dir(variant);
    std::vector<std::string> argv{ghdl, "-a", "--workdir=" + variant, variant + ".vhd"};
    argv.insert(argv.end(), others.begin(), others.end());
    return step("ghdl -a", argv);
  }

  // ghdl -a, -e and -r, with the testbench.
  optional_program build_vhdl(bool altera)
  {
    const std::string variant = altera ? "altera" : "plain";
    const std::string testbench = "tb_" + variant + ".vhd";
    dir.write(testbench, vhdl_testbench(names, altera));
    if (!analyse_vhdl(variant, {testbench})) return {};
    const std::string ghdl = find_tool("ghdl"), library = "--workdir=" + variant;
    if (!step("ghdl -e", {ghdl, "-e", library, "tovk_tb"})) return {};
    auto simulate = [this, ghdl, library, variant](std::size_t) {
      const command_result r =
          run_program(dir, {ghdl, "-r", library, "tovk_tb", "--vcd=" + variant + ".vcd"}, "", 120);
      EXPECT_EQ(r.status, 0) << "ghdl -r of " << where() << ": " << r.err;
      std::string error;
      const trace_lines trace = vhdl_trace(r.out, dir.read(variant + ".vcd"), names, error);
      EXPECT_EQ(error, "") << variant << ".vcd of " << where();
      return trace;
    };
    return {true, {"VHDL " + variant, simulate}};
  }

  // yosys reads the BLIF model, clocked, and writes it in Verilog; iverilog
  // compiles it with the testbench and vvp runs it.
  optional_program build_blif()
  {
    const std::string yosys = tool("yosys"), iverilog = tool("iverilog"), vvp = tool("vvp");
    if (yosys.empty() || iverilog.empty() || vvp.empty()) return {};
    dir.write("clocked.blif", clocked_blif(dir.read(base + ".blif")));
    dir.write("tb.v", verilog_testbench(names));
    if (!step("yosys",
              {yosys, "-q", "-p", "read_blif clocked.blif; write_verilog -noattr netlist.v"}) ||
        !step("iverilog", {iverilog, "-o", "run_v", "netlist.v", "tb.v"}))
      return {};
    auto simulate = [this, vvp](std::size_t reactions) {
      return run({vvp, "-n", "run_v", "+reactions=" + std::to_string(reactions)});
    };
    return {true, {"BLIF", simulate}};
  }

  scratch_dir dir;
  std::string base;
  int level;
  chart_names names;
};

class GeneratedCode : public ::testing::TestWithParam<std::tuple<chart_case, int>> {};

}  // namespace

// One sequence per chart and level, run once by every program: the
// hand-worked reactions first (when the chart has them), then random ones
// from the state they reach.
TEST_P(GeneratedCode, GivesTheAutomatonsTraces)
{
  const chart_case& chart = std::get<0>(GetParam());
  const int level = std::get<1>(GetParam());
  const compiled_chart model(chart.path);

  const input_sequence hand = sequence_of(chart.inputs);
  const input_sequence sequence =
      random_sequence(model, hand, random_reactions, seed_of(base_name(chart.path)));
  ASSERT_EQ(sequence.size(), hand.size() + random_reactions);
  const trace_lines expected = model.trace(level, sequence);
  if (!chart.trace.empty()) {
    const trace_lines start(expected.begin(), expected.begin() + chart.trace.size());
    EXPECT_EQ(trace_difference(chart.trace, start, hand), "")
        << "the automaton, on the hand-worked sequence";
  }

  chart_build build(chart, level, model);
  std::vector<target_program> programs = build.build();
  for (const std::string& tool : build.missing)
    std::cout << "note: " << tool << " is not installed; its target is not checked" << std::endl;
  build.write_sequence(sequence);
  for (target_program& program : programs)
    EXPECT_EQ(trace_difference(expected, program.run(sequence.size()), sequence), "")
        << program.name;
}

// A hand-worked trace whose chart is renamed or removed would silently stop
// being checked.
TEST(GeneratedCode, EveryHandWorkedTraceHasItsChart)
{
  std::set<std::string> charts;
  for (const chart_case& c : chart_cases()) charts.insert(base_name(c.path));
  for (const auto& hand : hand_worked) EXPECT_EQ(charts.count(hand.first), 1u) << hand.first;
}

// The example charts at every optimisation level; the charts of these
// tests, whose functions have one cover only, at -O0.
std::vector<std::tuple<chart_case, int>> chart_levels()
{
  std::vector<std::tuple<chart_case, int>> cases;
  for (const chart_case& c : chart_cases()) {
    const bool example = c.path.rfind(TOVK_EXAMPLES_DIR, 0) == 0;
    for (int level = 0; level <= (example ? 2 : 0); ++level) cases.emplace_back(c, level);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryChart, GeneratedCode, ::testing::ValuesIn(chart_levels()),
                         [](const ::testing::TestParamInfo<std::tuple<chart_case, int>>& info) {
                           return base_name(std::get<0>(info.param).path) + "_O" +
                                  std::to_string(std::get<1>(info.param));
                         });
