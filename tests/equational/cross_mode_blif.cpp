// The .blif of the equational mode and the .blif of the default mode, made
// by the tovk command from the same chart, both turned into Verilog by
// yosys and run by iverilog's simulator on the same 1,000 random input
// vectors: on every chart where the two modes must agree (the example
// charts and the no-input and no-output charts of the code tests), the two
// netlists give the same trace of outputs and step activities.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "code_harnesses.h"
#include "code_model.h"
#include "equational/b_automaton.h"
#include "tests/equational/modes_agree.h"
#include "tests/equational/separate_loops.h"
#include "tests/equational/separate_loops_inputs.h"
#include "tests/support/process.h"

namespace {

const int random_reactions = 1000;

std::vector<std::string> chart_paths() {
  return paths_ending_with({TOVK_EXAMPLES_DIR, TOVK_CODE_CHARTS_DIR}, ".gt");
}

// Whether the command compiles the chart in both modes and they must agree.
bool comparable(const std::string& path) {
  std::unique_ptr<tpen_fichier> parsed = read_chart(path);
  tpen_BDD_fichier encoded(parsed.get());
  return modes_must_agree(encoded) && equational_refusal(encoded).empty();
}

// The chart's netlist of one mode, clocked, through yosys and iverilog
// (with the testbench tb.v); false, and a failure, when a tool fails.
bool build_netlist(const scratch_dir& dir, const std::string& blif, const std::string& mode) {
  dir.write(mode + ".blif", clocked_blif(blif));
  for (const std::vector<std::string>& step : std::vector<std::vector<std::string>>{
           {find_tool("yosys"), "-q", "-p",
            "read_blif " + mode + ".blif; write_verilog -noattr " + mode + ".v"},
           {find_tool("iverilog"), "-o", mode + ".vvp", mode + ".v", "tb.v"}}) {
    const command_result r = run_program(dir, step, "", 120);
    if (r.status != 0 || !r.err.empty()) {
      ADD_FAILURE() << step[0] << " on the " << mode << " netlist: " << r.err << r.out;
      return false;
    }
  }
  return true;
}

// The built netlist run on the sequence of inputs.mem.
trace_lines run_netlist(const scratch_dir& dir, const std::string& mode, std::size_t reactions) {
  const command_result r = run_program(
      dir, {find_tool("vvp"), "-n", mode + ".vvp", "+reactions=" + std::to_string(reactions)}, "",
      120);
  EXPECT_EQ(r.status, 0) << mode << ": " << r.err;
  return trace_of(r.out);
}

trace_lines netlist_trace(const scratch_dir& dir, const std::string& blif,
                          const std::string& mode, std::size_t reactions) {
  if (!build_netlist(dir, blif, mode)) return {};
  return run_netlist(dir, mode, reactions);
}

class CrossModeBlif : public ::testing::TestWithParam<std::string> {};

TEST_P(CrossModeBlif, BothNetlistsGiveTheSameTraces) {
  for (const char* tool : {"yosys", "iverilog", "vvp"})
    if (find_tool(tool).empty()) GTEST_SKIP() << tool << " is not installed";
  const std::string path = GetParam();
  const std::string file = path.substr(path.rfind('/') + 1);
  const std::string base = file.substr(0, file.size() - 3);
  const compiled_chart model(path);
  const input_sequence sequence = random_sequence(model, {}, random_reactions, 20261214);

  scratch_dir dir;
  dir.write(base + ".gt", read_file(path));
  dir.write("tb.v", verilog_testbench(names_of(model)));
  dir.write("inputs.mem", sequence_memory(sequence));
  command_result r = run_tovk(dir, {base, "-blif"});
  ASSERT_EQ(r.status, 0) << r.err;
  const trace_lines by_default =
      netlist_trace(dir, dir.read(base + ".blif"), "default", sequence.size());
  r = run_tovk(dir, {base, "-equational", "-blif"});
  ASSERT_EQ(r.status, 0) << r.err;
  const trace_lines equational =
      netlist_trace(dir, dir.read(base + ".blif"), "equational", sequence.size());

  ASSERT_EQ(by_default.size(), sequence.size() + 1);
  EXPECT_EQ(trace_difference(by_default, equational, sequence), "");
}

std::vector<std::string> comparable_charts() {
  std::vector<std::string> paths;
  for (const std::string& path : chart_paths())
    if (comparable(path)) paths.push_back(path);
  return paths;
}

INSTANTIATE_TEST_SUITE_P(EveryChartWhereTheModesAgree, CrossModeBlif,
                         ::testing::ValuesIn(comparable_charts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           const std::string file = info.param.substr(info.param.rfind('/') + 1);
                           return file.substr(0, file.size() - 3);
                         });

// The charts of 13 and 64 separate loops (separate_loops.h), whose search
// the default mode cannot finish: the equational netlist against the
// default mode's netlist of the one-loop chart, run on each input column.
TEST(CrossModeBlifLoops, SeparateLoopsGiveTheOneLoopTraceLoopByLoop) {
  for (const char* tool : {"yosys", "iverilog", "vvp"})
    if (find_tool(tool).empty()) GTEST_SKIP() << tool << " is not installed";
  const std::size_t reactions = 200;
  scratch_dir single;
  single.write("loops1.gt", separate_loops_chart(1));
  single.write("tb.v", verilog_testbench({"loops1", {"i0"}, {"o0"}, {"1", "2"}, {false}}));
  command_result r = run_tovk(single, {"loops1", "-blif"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(build_netlist(single, single.read("loops1.blif"), "default"));
  for (int k : {13, 64}) {
    const chart_names names = separate_loops_names(k);
    const input_sequence sequence = random_loop_inputs(reactions, k, 20261216 + k);
    std::vector<trace_lines> loops;
    for (int j = 0; j < k; ++j) {
      single.write("inputs.mem", sequence_memory(input_column(sequence, j)));
      loops.push_back(run_netlist(single, "default", reactions));
    }
    const trace_lines expected = side_by_side_trace(loops);
    ASSERT_EQ(expected.size(), reactions + 1) << k << " loops";

    scratch_dir dir;
    dir.write(names.module + ".gt", separate_loops_chart(k));
    dir.write("tb.v", verilog_testbench(names));
    dir.write("inputs.mem", sequence_memory(sequence));
    r = run_tovk(dir, {names.module, "-equational", "-blif"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(trace_difference(expected,
                               netlist_trace(dir, dir.read(names.module + ".blif"), "equational",
                                             reactions),
                               sequence),
              "")
        << k << " loops";
  }
}

// The comparison must not shrink unnoticed: the six example charts that
// compile in the equational mode and the no-input and no-output charts.
TEST(CrossModeBlifCharts, AreTheExpectedOnes) {
  std::vector<std::string> names;
  for (const std::string& path : comparable_charts())
    names.push_back(path.substr(path.rfind('/') + 1));
  EXPECT_EQ(names, (std::vector<std::string>{"choice.gt", "cycle2.gt", "machines.gt",
                                             "parallel.gt", "sequence.gt", "unstable.gt",
                                             "noinput.gt", "nooutput.gt"}));
}

}  // namespace
