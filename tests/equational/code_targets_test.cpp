// The equational mode's code targets against the default mode's C, run by
// the real tools: on every chart where the two modes must agree (see
// modes_agree_test.cpp), the equational .c (cc), the sketch (avr-gcc for
// the ATmega328P, and natively with its hooks and callbacks) and both .vhd
// variants (ghdl) give the same trace as the default mode's .c on the same
// 1,000 random reactions, drawn so that they keep to the chart's
// assertions.  Each chart's files are made and built once, and every
// program runs the whole sequence in one go.
//
// A tool that is not installed leaves its target out (the test says so on
// its output) without failing.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "compiler/tovk_encoded_chart.h"
#include "tests/equational/modes_agree.h"
#include "tests/equational/separate_loops.h"
#include "tests/equational/separate_loops_inputs.h"
#include "tests/automaton/code_harnesses.h"
#include "tests/automaton/code_model.h"
#include "tests/support/process.h"

namespace {

const int random_reactions = 1000;

// The charts where the modes are not compared, and why.
const std::map<std::string, std::string> outside = {
    {"tank",
     "its loop of transitions is broken only by its assertion, which the equational mode does "
     "not use: the run stops with \"possibly unstable\""},
    {"twice", "it declares the output o1 twice, which the equational mode refuses"},
};

std::string base_name(const std::string& path) {
  const std::string file = path.substr(path.rfind('/') + 1);
  return file.substr(0, file.size() - 3);
}

// The example charts, then the charts of the default mode's code tests (no
// input, no output).
std::vector<std::string> chart_paths() {
  return paths_ending_with({TOVK_EXAMPLES_DIR, TOVK_CODE_CHARTS_DIR}, ".gt");
}

std::vector<std::string> compared_charts() {
  std::vector<std::string> paths;
  for (const std::string& path : chart_paths())
    if (!outside.count(base_name(path))) paths.push_back(path);
  return paths;
}

// The chart's inputs and outputs in declaration order, which the
// equational mode keeps (the default mode puts the event inputs last).
void declared_names(const std::string& path, std::vector<std::string>& inputs,
                    std::vector<std::string>& outputs) {
  std::unique_ptr<tpen_fichier> chart = read_chart(path);
  ASSERT_FALSE(::testing::Test::HasFailure()) << path;
  tpen_BDD_fichier encoded(chart.get());
  for (int i = 0; i < encoded.nbr_inputs(); ++i) inputs.push_back(encoded.nom_input(i));
  for (int k = 0; k < encoded.nbr_outputs(); ++k) outputs.push_back(encoded.nom_output(k));
}

// The sequence with its inputs in the order `to`, from the order `from`.
input_sequence reordered(const input_sequence& sequence, const std::vector<std::string>& from,
                         const std::vector<std::string>& to) {
  input_sequence result;
  for (const input_values& values : sequence) {
    input_values row;
    for (const std::string& name : to)
      row.push_back(values[std::find(from.begin(), from.end(), name) - from.begin()]);
    result.push_back(row);
  }
  return result;
}

// One chart's files, made by the command in a scratch directory, built and
// run there.
class chart_programs {
 public:
  chart_programs(const std::string& path, const chart_names& names)
      : base(base_name(path)), names(names) {
    dir.write(base + ".gt", read_file(path));
  }
  // The chart `base` given as text.
  chart_programs(const std::string& base, const std::string& text, const chart_names& names)
      : base(base), names(names) {
    dir.write(base + ".gt", text);
  }

  std::set<std::string> missing;

  // The command with the options; false (and a failure) when it fails.
  bool generate(const std::vector<std::string>& options) {
    std::vector<std::string> args{base};
    args.insert(args.end(), options.begin(), options.end());
    const command_result r = run_tovk(dir, args);
    EXPECT_EQ(r.status, 0) << "tovk " << base << ": " << r.err;
    return r.status == 0;
  }

  void keep(const std::string& file, const std::string& copy) const {
    dir.write(copy, dir.read(file));
  }
  void write(const std::string& file, const std::string& text) const { dir.write(file, text); }

  std::string tool(const std::string& name) {
    const std::string path = find_tool(name);
    if (path.empty()) missing.insert(name);
    return path;
  }

  // A build step: fails the check on a non-zero status, and on any message
  // when it must be quiet.
  bool step(const std::string& what, const std::vector<std::string>& argv, bool quiet = true) {
    const command_result r = run_program(dir, argv, "", 120);
    if (r.status != 0) {
      ADD_FAILURE() << what << " of " << base << " failed:\n" << r.err << r.out;
      return false;
    }
    if (quiet && !r.err.empty()) ADD_FAILURE() << what << " of " << base << " warned:\n" << r.err;
    return true;
  }

  // The C files as .c and .h under `stem`, with the harness, built by cc.
  // The flags that the default mode's code tests also take: the reset
  // function does not read its parameters and sums of products are written
  // without parentheses; besides, the reaction computes every signal of the
  // equations, of which some (a step's entry or exit without action on it)
  // no other equation reads.
  trace_lines c_trace(const std::string& stem, const chart_names& c_names,
                      const std::string& inputs_file) {
    if (!build_c(stem, c_names)) return {};
    return c_run(stem, inputs_file);
  }
  // The build alone (false when cc is missing or fails), and a run of it.
  bool build_c(const std::string& stem, const chart_names& c_names) {
    const std::string cc = tool("cc");
    if (cc.empty()) return false;
    write(stem + "_harness.c", "#include \"" + stem + ".h\"\n" + c_harness(c_names));
    return step("cc " + stem, {cc, "-std=c99", "-Wall", "-Wextra", "-Wno-unused-parameter",
                               "-Wno-parentheses", "-Wno-unused-but-set-variable", "-Werror", "-o",
                               stem + "_run", stem + "_harness.c", stem + ".c"});
  }
  trace_lines c_run(const std::string& stem, const std::string& inputs_file) const {
    return run({dir.file(stem + "_run"), inputs_file});
  }

  // avr-gcc for the ATmega328P, bare and as the Arduino IDE builds a sketch
  // when the Arduino core is installed; then the native build with the
  // hooks and callbacks, run.
  trace_lines sketch_trace() {
    const std::string avr = tool("avr-gcc");
    if (!avr.empty()) {
      step("avr-gcc", {avr, "-x", "c++", "-mmcu=atmega328p", "-Os", "-Wall", "-Wextra",
                       "-Wno-parentheses", "-Wno-unused-but-set-variable", "-c", base + ".ino",
                       "-o", "sketch_avr.o"});
      const std::vector<std::string> arduino =
          arduino_build_command(avr, base + ".ino", "sketch_arduino.o");
      if (!arduino.empty()) step("avr-gcc with Arduino.h", arduino, false);
    }
    const std::string cxx = tool("c++");
    if (cxx.empty()) return {};
    write("harness_ino.cpp", sketch_harness(names));
    if (!step("c++", {cxx, "-Wall", "-Wextra", "-Wno-parentheses", "-Wno-unused-but-set-variable",
                      "-Werror", "-x", "c++", base + ".ino", "-x", "c++", "harness_ino.cpp", "-o",
                      "run_ino"}))
      return {};
    return run({dir.file("run_ino"), "inputs.txt"});
  }

  // ghdl -a, -e and -r of a variant kept as `variant`.vhd, with its
  // testbench; the states come from the VCD dump.
  trace_lines vhdl_trace_of(const std::string& variant, bool altera) {
    const std::string ghdl = tool("ghdl");
    if (ghdl.empty()) return {};
    const std::string testbench = "tb_" + variant + ".vhd", library = "--workdir=" + variant;
    write(testbench, vhdl_testbench(names, altera, ""));
    dir.make_dir(variant);
    if (!step("ghdl -a " + variant, {ghdl, "-a", library, variant + ".vhd", testbench}) ||
        !step("ghdl -e " + variant, {ghdl, "-e", library, "tovk_tb"}))
      return {};
    const command_result r =
        run_program(dir, {ghdl, "-r", library, "tovk_tb", "--vcd=" + variant + ".vcd"}, "", 120);
    EXPECT_EQ(r.status, 0) << "ghdl -r " << variant << " of " << base << ": " << r.err;
    std::string error;
    const trace_lines trace = vhdl_trace(r.out, dir.read(variant + ".vcd"), names, error);
    EXPECT_EQ(error, "") << variant << ".vcd of " << base;
    return trace;
  }

 private:
  trace_lines run(const std::vector<std::string>& argv) const {
    const command_result r = run_program(dir, argv, "", 120);
    EXPECT_EQ(r.status, 0) << argv[0] << " of " << base << ": " << r.err;
    return trace_of(r.out);
  }

  scratch_dir dir;
  std::string base;
  chart_names names;
};

class EquationalCode : public ::testing::TestWithParam<std::string> {};

TEST_P(EquationalCode, GivesTheDefaultModesTraces) {
  const std::string& path = GetParam();
  const std::string base = base_name(path);
  const compiled_chart model(path);
  const chart_names names = names_of(model);
  const input_sequence sequence = random_sequence(model, {}, random_reactions, seed_of(base));
  ASSERT_EQ(sequence.size(), static_cast<size_t>(random_reactions));

  chart_programs programs(path, names);
  programs.write("inputs.txt", sequence_text(sequence));

  // The reference: the default mode's C, which its own tests hold to the
  // automaton's trace.
  ASSERT_TRUE(programs.generate({"-c"}));
  programs.keep(base + ".c", "default.c");
  programs.keep(base + ".h", "default.h");
  const trace_lines expected = programs.c_trace("default", names, "inputs.txt");
  if (programs.missing.count("cc")) {
    std::cout << "note: cc is not installed; nothing is compared" << std::endl;
    return;
  }
  ASSERT_EQ(trace_difference(model.trace(0, sequence), expected, sequence), "")
      << "the default mode's C";

  ASSERT_TRUE(programs.generate({"-equational", "-c", "-ino", "-vhdl"}));
  programs.keep(base + ".c", "equational.c");
  programs.keep(base + ".h", "equational.h");
  programs.keep(base + ".vhd", "plain.vhd");
  ASSERT_TRUE(programs.generate({"-equational", "-altera"}));
  programs.keep(base + ".vhd", "altera.vhd");

  // The reaction function takes the inputs in declaration order; the
  // sketch and the design name them.
  chart_names declared = names;
  std::vector<std::string> outputs;
  declared.inputs.clear();
  declared_names(path, declared.inputs, outputs);
  ASSERT_EQ(outputs, names.actions);
  programs.write("declared.txt", sequence_text(reordered(sequence, names.inputs, declared.inputs)));
  EXPECT_EQ(trace_difference(expected, programs.c_trace("equational", declared, "declared.txt"),
                             sequence),
            "")
      << "C";
  const trace_lines sketch = programs.sketch_trace();
  if (!programs.missing.count("c++")) {
    EXPECT_EQ(trace_difference(expected, sketch, sequence), "") << "Arduino";
  }
  for (bool altera : {false, true}) {
    const trace_lines vhdl = programs.vhdl_trace_of(altera ? "altera" : "plain", altera);
    if (!programs.missing.count("ghdl")) {
      EXPECT_EQ(trace_difference(expected, vhdl, sequence), "")
          << (altera ? "VHDL altera" : "VHDL plain");
    }
  }
  for (const std::string& tool : programs.missing)
    std::cout << "note: " << tool << " is not installed; its target is not checked" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(EveryChart, EquationalCode, ::testing::ValuesIn(compared_charts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return base_name(info.param);
                         });

// Action conditions over the automaton's variables.  Two separate cycles,
// steps 1 and 2 on a, steps 3 and 4 on b; o, on step 1, reads "X4next and
// not X4" (step 4 entered in this reaction), p, on step 4, reads "not o".
// After a reaction step 2 is active when a is, step 4 when b is, so
//   o = not a and b and not X4        p = b and (a or X4)
// which gives, from the initial situation {1, 3}, on the inputs a b:
//   01: o=1 (4 entered), p=0             then {1, 4}
//   01: o=0 (4 was active), p=1          then {1, 4}
//   11: o=0 (1 left), p=1                then {2, 4}
//   00: both 0 (4 left)                  then {1, 3}
//   11: o=0, p=1 (a)                     then {2, 4}
//   00: both 0                           then {1, 3}
//   01: o=1, p=0                         then {1, 4}
// The C, the sketch and the VHDL design each give that trace.
TEST(EquationalCode, ConditionsReadNextStatesAndOutputs) {
  const std::string gt =
      "Name: m\nInput:\n  \"a\" : bool\n  \"b\" : bool\nEndInput:\n"
      "Output:\n  \"o\" : bool\n  \"p\" : bool\nEndOutput:\nStep:\n"
      "  IS: 1 0 0\n    Action:\n      0 \"N\" : \"X4next and not X4\"\n    EndAction:\n"
      "  NS: 2 0 1\n  IS: 3 1 0\n"
      "  NS: 4 1 1\n    Action:\n      1 \"N\" : \"not o\"\n    EndAction:\nEndStep:\n"
      "Transition:\n  1 0 0 FR: (0) TO: (1) : \"a\",\n  2 0 1 FR: (1) TO: (0) : \"not a\",\n"
      "  3 1 0 FR: (2) TO: (3) : \"b\",\n  4 1 1 FR: (3) TO: (2) : \"not b\"\nEndTransition:\n"
      "Link:\nEndLinkTable:\nAssertion:\nEndAssertion:\n";
  const chart_names names{"m", {"a", "b"}, {"o", "p"}, {"1", "2", "3", "4"}, {false, false}};
  const input_sequence sequence = sequence_of({"01", "01", "11", "00", "11", "00", "01"});
  const trace_lines expected{"S=1010",      "O=10 S=1001", "O=01 S=1001", "O=01 S=0101",
                             "O=00 S=1010", "O=01 S=0101", "O=00 S=1010", "O=10 S=1001"};
  chart_programs programs("m", gt, names);
  programs.write("inputs.txt", sequence_text(sequence));
  ASSERT_TRUE(programs.generate({"-equational", "-c", "-ino", "-vhdl"}));
  const trace_lines c = programs.c_trace("m", names, "inputs.txt");
  if (!programs.missing.count("cc")) {
    EXPECT_EQ(trace_difference(expected, c, sequence), "") << "C";
  }
  const trace_lines sketch = programs.sketch_trace();
  if (!programs.missing.count("c++")) {
    EXPECT_EQ(trace_difference(expected, sketch, sequence), "") << "Arduino";
  }
  programs.keep("m.vhd", "plain.vhd");
  const trace_lines vhdl = programs.vhdl_trace_of("plain", false);
  if (!programs.missing.count("ghdl")) {
    EXPECT_EQ(trace_difference(expected, vhdl, sequence), "") << "VHDL";
  }
  for (const std::string& tool : programs.missing)
    std::cout << "note: " << tool << " is not installed; its target is not checked" << std::endl;
}

// Charts of 13 and 64 separate loops (separate_loops.h), whose search the
// default mode cannot finish: their equational C gives, on random inputs,
// the default mode's C of the one-loop chart run on each input column.
TEST(EquationalCode, SeparateLoopsGiveTheDefaultModesTracesLoopByLoop) {
  const int reactions = 300;
  const chart_names one{"loops1", {"i0"}, {"o0"}, {"1", "2"}, {false}};
  chart_programs single("loops1", separate_loops_chart(1), one);
  ASSERT_TRUE(single.generate({"-c"}));
  if (!single.build_c("loops1", one)) {
    if (single.missing.count("cc")) std::cout << "note: cc is not installed; nothing is compared";
    return;
  }
  for (int k : {13, 64}) {
    const chart_names names = separate_loops_names(k);
    const input_sequence sequence = random_loop_inputs(reactions, k, 20261215 + k);

    std::vector<trace_lines> loops;
    for (int j = 0; j < k; ++j) {
      single.write("column.txt", sequence_text(input_column(sequence, j)));
      loops.push_back(single.c_run("loops1", "column.txt"));
    }
    const trace_lines expected = side_by_side_trace(loops);
    ASSERT_EQ(expected.size(), static_cast<size_t>(reactions + 1)) << k << " loops";

    chart_programs programs(names.module, separate_loops_chart(k), names);
    programs.write("inputs.txt", sequence_text(sequence));
    ASSERT_TRUE(programs.generate({"-equational", "-c"}));
    EXPECT_EQ(trace_difference(expected, programs.c_trace(names.module, names, "inputs.txt"),
                               sequence),
              "")
        << k << " loops";
  }
}

// The charts left out exist, and the ones the brief's conditions name are
// compared: one without input, one without output, one with two initial
// steps.
TEST(EquationalCode, ComparedChartsCoverTheEdgeCases) {
  std::set<std::string> all, compared;
  for (const std::string& path : chart_paths()) all.insert(base_name(path));
  for (const std::string& path : compared_charts()) compared.insert(base_name(path));
  for (const auto& left_out : outside) EXPECT_EQ(all.count(left_out.first), 1u) << left_out.first;
  for (const char* chart : {"noinput", "nooutput", "machines"})
    EXPECT_EQ(compared.count(chart), 1u) << chart;
}

}  // namespace
