// Every file that the tovk command writes for the example charts, byte for
// byte: every target at every optimisation level with the -explain log, the
// .log of a run without target, and the variants (-step, -simul, -altera,
// -noarrange) with every target.  The expected files are in golden/<run>/;
// the only text that may differ is the CPU time of the .log.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "driver/tovk_targets.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

// The option word of every target of the table that writes a file.
std::vector<std::string> every_target()
{
  std::vector<std::string> words;
  for (const target_row& row : standard_targets())
    if (row.extension) words.push_back(row.word);
  return words;
}

struct golden_run {
  std::string name;  // the folder of golden/ that holds its files
  std::vector<std::string> options;
  bool with_targets;
};

// The run's name in the test listing.
void PrintTo(const golden_run& run, std::ostream* out) { *out << run.name; }

const std::vector<golden_run> golden_runs = {
    {"O0", {"-O0", "-explain"}, true},
    {"O1", {"-O1", "-explain"}, true},
    {"O2", {"-O2", "-explain"}, true},
    {"log-alone", {}, false},
    {"variants", {"-O2", "-step", "-simul", "-altera", "-noarrange"}, true},
};

// The text with the figure of its "CPU computing time: " line replaced by
// "#", the one part of a run that changes from one run to the next.
std::string without_cpu_time(std::string text)
{
  const std::string label = "CPU computing time: ";
  for (std::size_t at = text.find(label); at != std::string::npos;
       at = text.find(label, at + 1)) {
    const std::size_t figure = at + label.size();
    const std::size_t end = text.find(' ', figure);
    if (end == std::string::npos) break;
    text.replace(figure, end - figure, "#");
  }
  return text;
}

// The line number and both lines of the first difference, for the message.
std::string first_difference(const std::string& expected, const std::string& actual)
{
  std::size_t line = 1, start = 0, k = 0;
  while (k < expected.size() && k < actual.size() && expected[k] == actual[k]) {
    if (expected[k] == '\n') {
      ++line;
      start = k + 1;
    }
    ++k;
  }
  auto line_of = [start](const std::string& text) {
    const std::size_t end = text.find('\n', start);
    return start > text.size() ? std::string() : text.substr(start, end - start);
  };
  return "line " + std::to_string(line) + ": expected \"" + line_of(expected) +
         "\", written \"" + line_of(actual) + "\"";
}

class outputs_golden : public ::testing::TestWithParam<golden_run> {};

TEST_P(outputs_golden, EveryFileOfEveryExampleChartIsUnchanged)
{
  const golden_run& run = GetParam();
  const std::string golden = std::string(TOVK_GOLDEN_DIR) + "/" + run.name;
  std::set<std::string> expected_files;
  for (const std::string& f : files_ending_with(golden, "")) expected_files.insert(f);
  ASSERT_FALSE(expected_files.empty()) << golden;

  std::set<std::string> written_files;
  const std::vector<std::string> charts = files_ending_with(TOVK_EXAMPLES_DIR, ".gt");
  ASSERT_FALSE(charts.empty());
  for (const std::string& file : charts) {
    const std::string chart = file.substr(0, file.size() - 3);
    SCOPED_TRACE(run.name + " " + chart);
    scratch_dir dir;
    dir.write(file, read_file(std::string(TOVK_EXAMPLES_DIR) + "/" + file));
    std::vector<std::string> args = {chart};
    args.insert(args.end(), run.options.begin(), run.options.end());
    if (run.with_targets) {
      const std::vector<std::string> targets = every_target();
      args.insert(args.end(), targets.begin(), targets.end());
    }
    const command_result r = run_tovk(dir, args);
    EXPECT_EQ(r.status, 0) << r.err;
    for (const std::string& written : dir.entries()) {
      if (written == file) continue;
      written_files.insert(written);
      const std::string expected = without_cpu_time(read_file(golden + "/" + written));
      const std::string actual = without_cpu_time(dir.read(written));
      EXPECT_TRUE(expected == actual) << written << ", " << first_difference(expected, actual);
    }
  }
  EXPECT_EQ(written_files, expected_files);
}

INSTANTIATE_TEST_SUITE_P(EveryRun, outputs_golden, ::testing::ValuesIn(golden_runs),
                         [](const ::testing::TestParamInfo<golden_run>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
