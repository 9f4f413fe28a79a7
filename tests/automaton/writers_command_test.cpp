// The default-mode targets through the tovk command: every example chart
// written in every text and netlist target at every level, its .sc nets
// sound, its .blif read by berkeley-abc and yosys with one latch per step
// (skipped when the tool is missing), and the two-step example's texts.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <sstream>

#include "driver/tovk_targets.h"
#include "tests/support/process.h"
#include "writers_test_util.h"

namespace {

// The targets of the text and netlist writers (those of the target table
// without identifier rules) and their files.
std::vector<const target_row*> text_targets()
{
  std::vector<const target_row*> rows;
  for (const target_row& row : standard_targets())
    if (row.extension && row.names == code_names::none) rows.push_back(&row);
  return rows;
}

// The names of the example charts, without ".gt", in name order.
std::vector<std::string> example_charts()
{
  std::vector<std::string> names;
  for (const std::string& file : files_ending_with(TOVK_EXAMPLES_DIR, ".gt"))
    names.push_back(file.substr(0, file.size() - 3));
  return names;
}

std::string example_text(const std::string& chart)
{
  return read_file(std::string(TOVK_EXAMPLES_DIR) + "/" + chart + ".gt");
}

// The words of a text, blanks and line ends apart.
std::vector<std::string> words_in(const std::string& text)
{
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The number of steps of a chart: its "IS:" and "NS:" words.
int steps_of(const std::string& chart_text)
{
  int steps = 0;
  for (const std::string& word : words_in(chart_text)) steps += word == "IS:" || word == "NS:";
  return steps;
}

// The number after "lat =" in abc's statistics line; -1 without one.
int abc_latches(const std::string& output)
{
  const std::vector<std::string> words = words_in(output);
  for (std::size_t k = 0; k + 2 < words.size(); ++k)
    if (words[k] == "lat" && words[k + 1] == "=") return std::stoi(words[k + 2]);
  return -1;
}

// The flip-flop cells in yosys' statistics: the counts of the cell types
// ending in "ff" ($ff, $dff, $_DFF_P_, ...).
int yosys_flip_flops(const std::string& output)
{
  int count = 0;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> words = words_in(line);
    if (words.size() != 2 || words[0][0] != '$') continue;
    std::string type = words[0];
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (type.find("ff") != std::string::npos) count += std::stoi(words[1]);
  }
  return count;
}

// Every example chart compiled once per level with every target, for the
// whole suite.
class example_targets : public ::testing::Test {
 protected:
  struct compiled {
    std::unique_ptr<scratch_dir> dir;
    command_result result;
  };

  static void SetUpTestSuite()
  {
    for (const std::string& chart : example_charts()) {
      for (const std::string level : {"-O0", "-O1", "-O2"}) {
        compiled c{std::make_unique<scratch_dir>(), {}};
        c.dir->write(chart + ".gt", example_text(chart));
        std::vector<std::string> args = {chart, level};
        for (const target_row* row : text_targets()) args.push_back(row->word);
        c.result = run_tovk(*c.dir, args);
        runs[{chart, level}] = std::move(c);
      }
    }
  }
  static void TearDownTestSuite() { runs.clear(); }

  static std::map<std::pair<std::string, std::string>, compiled> runs;
};

std::map<std::pair<std::string, std::string>, example_targets::compiled> example_targets::runs;

}  // namespace

TEST_F(example_targets, EveryTargetIsWritten)
{
  ASSERT_FALSE(runs.empty());
  for (const auto& [key, run] : runs) {
    const std::string& chart = key.first;
    EXPECT_EQ(run.result.status, 0) << chart << key.second << ": " << run.result.err;
    EXPECT_EQ(run.result.out, "BLIF_PUT terminated ...\n") << chart << key.second;
    for (const target_row* row : text_targets())
      EXPECT_FALSE(run.dir->read(chart + row->extension).empty()) << chart << row->extension;
  }
}

TEST_F(example_targets, EveryScNetIsSound)
{
  for (const auto& [key, run] : runs) {
    const std::string text = run.dir->read(key.first + ".sc");
    EXPECT_EQ(sc_problems(text), std::vector<std::string>{}) << key.first << key.second;
    EXPECT_NE(text.find("\nregisters: " + std::to_string(steps_of(example_text(key.first))) +
                        "\n"),
              std::string::npos)
        << key.first;
  }
}

TEST_F(example_targets, BlifIsReadByAbc)
{
  const std::string abc = find_tool("berkeley-abc");
  if (abc.empty()) GTEST_SKIP() << "berkeley-abc not found";
  for (const auto& [key, run] : runs) {
    scratch_dir dir;
    dir.write("x.blif", run.dir->read(key.first + ".blif"));
    const command_result r = run_tool(dir, abc, {"-c", "read_blif x.blif; print_stats"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(abc_latches(r.out), steps_of(example_text(key.first))) << key.first << r.out;
  }
}

TEST_F(example_targets, BlifIsReadByYosys)
{
  const std::string yosys = find_tool("yosys");
  if (yosys.empty()) GTEST_SKIP() << "yosys not found";
  for (const auto& [key, run] : runs) {
    if (key.second != "-O0") continue;  // the same netlist shape at every level
    scratch_dir dir;
    dir.write("x.blif", run.dir->read(key.first + ".blif"));
    const command_result r =
        run_tool(dir, yosys, {"-p", "read_blif x.blif; hierarchy -check; stat"});
    EXPECT_EQ(r.status, 0) << key.first << ": " << r.out;
    EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
    EXPECT_EQ(yosys_flip_flops(r.out), steps_of(example_text(key.first)))
        << key.first << ": " << r.out;
  }
}

// The example chart cycle2 is the two-step automaton: b leads from step 1
// to step 2, not b back, and the lamp is lit in step 2.
TEST_F(example_targets, TwoStepExampleTexts)
{
  const auto found = runs.find({"cycle2", "-O0"});
  ASSERT_NE(found, runs.end());
  const scratch_dir& dir = *found->second.dir;
  EXPECT_EQ(dir.read("cycle2.pn"),
            "module cycle2:\nInput: b;\nOutput: lamp;\n\nMealy Machine\nRegister:\n"
            "  X1: 1: X1next,\n  X2: 0: X2next;\n\n"
            "  X1next= not b;\n  X2next= b;\n\n  lamp= X2next;\n\nend\n\n");
  EXPECT_EQ(dir.read("cycle2.blif"),
            ".model cycle2\n.inputs b\n.outputs lamp\n"
            ".latch X1next X1 1\n.latch X2next X2 0\n\n"
            ".names  b X1next\n0 1\n.names  b X2next\n1 1\n\n"
            ".names  X2next lamp\n1 1\n\n.end\n\n");
  EXPECT_EQ(dir.read("cycle2.qd"),
            "state X1, X2;\ninputs b;\nlocals X1next, X2next, lamp;\n\n"
            "initial X1 and not X2;\n\ntransition\nX1'= X1next;\nX2'= X2next;\n\n"
            "definitions\nX1next= not b;\nX2next= b;\n\nlamp= X2next;\n\n");
}
