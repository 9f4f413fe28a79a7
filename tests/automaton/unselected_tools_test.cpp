// The writers that no option selects, on every example chart, checked by
// the real tools: the chart-level VHDL (both variants) analysed, elaborated
// and simulated by ghdl with a testbench; the C# class compiled by mcs with
// a driver and run by mono; the LaTeX article compiled by pdflatex.  The
// chart-level VHDL and the C# class must give the trace of the chart's C
// target (built by cc and run on the same inputs).  A missing tool skips
// the check, saying so.
#include <gtest/gtest.h>

#include <sstream>

#include "automaton/FBA_code_names.h"
#include "code_harnesses.h"
#include "code_model.h"
#include "tests/support/process.h"

namespace {

const int random_reactions = 300;

std::vector<std::string> chart_paths()
{
  return paths_ending_with({TOVK_EXAMPLES_DIR, TOVK_CODE_CHARTS_DIR}, ".gt");
}

std::string base_name(const std::string& path)
{
  const std::string file = path.substr(path.rfind('/') + 1);
  return file.substr(0, file.size() - 3);
}

// The trace of a design whose reset already performs the first reaction
// without emitting: the state after that reaction, then the others.
trace_lines after_first_reaction(const trace_lines& trace)
{
  if (trace.size() < 2) return {};
  trace_lines shown{"S=" + trace[1].substr(trace[1].find("S=") + 2)};
  shown.insert(shown.end(), trace.begin() + 2, trace.end());
  return shown;
}

// One chart: its model, its sequence, and a scratch directory that holds
// the generated files and the sequence.
class UnselectedWriters : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override
  {
    model.reset(new compiled_chart(GetParam()));
    names = names_of(*model);
    sequence = random_sequence(*model, {}, random_reactions, seed_of(base_name(GetParam())));
    dir.write("inputs.txt", sequence_text(sequence));
  }

  // A step that must succeed.
  bool step(const std::string& what, const std::vector<std::string>& argv)
  {
    const command_result r = run_program(dir, argv, "", 120, error_stream::merged_into_out);
    EXPECT_EQ(r.status, 0) << what << " of " << base_name(GetParam()) << ":\n" << r.out;
    return r.status == 0;
  }

  // The trace of the chart's C target, checked against the model's.
  trace_lines c_trace()
  {
    const std::string cc = find_tool("cc");
    if (cc.empty()) {
      std::cout << "note: cc is not installed; the model's trace stands for the C target's\n";
      return model->trace(0, sequence);
    }
    std::ostringstream c, h;
    model->automaton().c_put(c, h, 0);
    dir.write("chart.c", c.str());
    dir.write("chart.h", h.str());
    dir.write("harness.c", c_harness(names));
    if (!step("cc", {cc, "-std=c99", "-o", "run_c", "-include", "chart.h", "harness.c", "chart.c"}))
      return {};
    const command_result r = run_program(dir, {dir.file("run_c"), "inputs.txt"});
    const trace_lines trace = trace_of(r.out);
    EXPECT_EQ(trace_difference(model->trace(0, sequence), trace, sequence), "") << "C target";
    return trace;
  }

  std::unique_ptr<compiled_chart> model;
  chart_names names;
  input_sequence sequence;
  scratch_dir dir;
};

}  // namespace

TEST_P(UnselectedWriters, ChartVhdlSimulatesLikeTheCTarget)
{
  const std::string ghdl = find_tool("ghdl");
  if (ghdl.empty()) GTEST_SKIP() << "ghdl is not installed: the chart-level VHDL is not checked";
  ASSERT_EQ(chart_vhdl_names_refusal(model->automaton()), "");
  const trace_lines expected = after_first_reaction(c_trace());
  ASSERT_FALSE(expected.empty());

  for (bool altera : {false, true}) {
    const std::string variant = altera ? "altera" : "plain";
    std::ostringstream design;
    model->automaton().VHDL_grafcet_put(design, altera, 0);
    dir.write(variant + ".vhd", design.str());
    dir.write("tb_" + variant + ".vhd", chart_vhdl_testbench(names, altera));
    dir.make_dir(variant);
    const std::string library = "--workdir=" + variant;
    if (!step("ghdl -a", {ghdl, "-a", library, variant + ".vhd", "tb_" + variant + ".vhd"}) ||
        !step("ghdl -e", {ghdl, "-e", library, "tovk_tb"}))
      continue;
    const command_result r =
        run_program(dir, {ghdl, "-r", library, "tovk_tb", "--vcd=" + variant + ".vcd"}, "", 120);
    ASSERT_EQ(r.status, 0) << r.err;

    std::vector<std::string> outputs;
    for (const std::string& line : trace_of(r.out)) outputs.push_back(line);
    std::string error;
    const std::vector<std::string> states =
        vcd_states(dir.read(variant + ".vcd"), names, chart_vhdl_instants(outputs.size()), error);
    EXPECT_EQ(error, "") << variant;
    trace_lines trace{"S=" + states[0]};
    for (std::size_t k = 0; k < outputs.size(); ++k)
      trace.push_back(outputs[k] + " S=" + states[k + 1]);
    const input_sequence reactions(sequence.begin() + 1, sequence.end());
    EXPECT_EQ(trace_difference(expected, trace, reactions), "") << "chart-level VHDL " << variant;
  }
}

TEST_P(UnselectedWriters, CsharpClassRunsLikeTheCTarget)
{
  const std::string mcs = find_tool("mcs"), mono = find_tool("mono");
  if (mcs.empty() || mono.empty())
    GTEST_SKIP() << "mcs or mono is not installed: the C# class is not checked";
  ASSERT_EQ(csharp_names_refusal(model->automaton()), "");
  const trace_lines expected = c_trace();
  ASSERT_FALSE(expected.empty());
  for (int level = 0; level <= 2; ++level) {
    std::ostringstream code;
    model->automaton().CSHARP_put(code, level);
    dir.write("automaton.cs", code.str());
    dir.write("driver.cs", csharp_driver(names));
    // Warnings are errors, but for a state field that nothing reads (a
    // chart whose next states depend on the inputs only): the class must
    // compile cleanly.
    if (!step("mcs", {mcs, "-warnaserror+", "-nowarn:414", "-out:run.exe", "automaton.cs",
                      "driver.cs"}))
      return;
    const command_result r = run_program(dir, {mono, "run.exe", "inputs.txt"}, "", 120);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(trace_difference(model->trace(level, sequence), trace_of(r.out), sequence), "")
        << "C# class at level " << level;
    if (level == 0) {
      EXPECT_EQ(trace_difference(expected, trace_of(r.out), sequence), "") << "C# and C";
    }
  }
}

TEST_P(UnselectedWriters, LatexArticleCompiles)
{
  const std::string pdflatex = find_tool("pdflatex");
  if (pdflatex.empty()) GTEST_SKIP() << "pdflatex is not installed: the LaTeX article is not checked";
  std::ostringstream article;
  model->automaton().LATEX_put(article, 0);
  dir.write("article.tex", article.str());
  ASSERT_TRUE(step("pdflatex",
                   {pdflatex, "-interaction=nonstopmode", "-halt-on-error", "article.tex"}));
  EXPECT_TRUE(dir.exists("article.pdf"));
}

INSTANTIATE_TEST_SUITE_P(EveryChart, UnselectedWriters, ::testing::ValuesIn(chart_paths()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return base_name(info.param);
                         });
