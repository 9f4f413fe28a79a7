// The whole compilation fed with mutated example charts, some of them with
// assertions that no input satisfies, under a time and a memory limit: every
// run must end by itself with status 0 or 1 (2 for a fatal error of the
// chart scanner), never hang, abort or exceed the memory limit.
#include "tests/support/files.h"
#include "tests/support/mutations.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

const long memory_limit_mb = 768;
const int time_limit_seconds = 30;
// Runs per example chart: fewer in the sanitizer build, where each run of
// the command costs several times more.
#if defined(__SANITIZE_ADDRESS__)
const int runs_per_chart = 3;
#else
const int runs_per_chart = 8;
#endif

// The name of the chart's first input, or "x".
std::string first_input(const std::string& chart)
{
  const std::size_t section = chart.find("Input:");
  const std::size_t open = chart.find('"', section == std::string::npos ? 0 : section);
  const std::size_t close = open == std::string::npos ? open : chart.find('"', open + 1);
  if (close == std::string::npos) return "x";
  return chart.substr(open + 1, close - open - 1);
}

// The chart with one or two assertions, satisfiable or not, in place of its
// (empty) assertion table.
std::string with_assertions(const std::string& chart, std::mt19937& random)
{
  const std::string a = first_input(chart);
  const std::vector<std::string> pool = {
      "\"\"", "\"0\"", "\"1\"", "\"[0 xor 0]\"", "\"" + a + " and not " + a + "\"",
      "\"" + a + "\"", "\"not " + a + "\"", "\"not (" + a + " or not " + a + ")\""};
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  std::string assertions = "Assertion:\n  " + pool[pick(random)];
  if (random() % 2) assertions += ",\n  " + pool[pick(random)];
  std::string text = chart;
  const std::size_t at = text.find("Assertion:");
  if (at != std::string::npos) text.replace(at, 10, assertions + "\n");
  return text;
}

std::vector<std::string> random_options(std::mt19937& random)
{
  const char* const words[] = {"-c",    "-blif", "-vhdl",    "-intern", "-lustre", "-doc",
                               "-simul", "-step", "-explain", "-O2",     "-ino",    "-qud"};
  std::vector<std::string> options{"x"};
  for (const char* word : words)
    if (random() % 4 == 0) options.push_back(word);
  return options;
}

}  // namespace

TEST(CompileFuzz, MutatedChartsEndWithinTimeAndMemory)
{
  std::mt19937 random(20261214);
  const scratch_dir dir;
  int compiled = 0, refused = 0;
  for (const std::string& name : files_ending_with(TOVK_EXAMPLES_DIR, ".gt")) {
    const std::string original = read_file(std::string(TOVK_EXAMPLES_DIR) + "/" + name);
    for (int run = 0; run < runs_per_chart; ++run) {
      // Run 0 adds assertions to the whole chart, so that they reach the
      // compiler; run 1 compiles the chart as it is; the others change it.
      std::string text = run % 2 == 0 ? with_assertions(original, random) : original;
      const int changes = run < 2 ? 0 : 1 + run % 3;
      for (int i = 0; i < changes; ++i) text = mutate(text, random);
      dir.write("x.gt", text);
      const command_result r =
          run_tovk(dir, random_options(random), "", time_limit_seconds, memory_limit_mb);
      ASSERT_FALSE(r.timed_out) << name << " run " << run << "\n" << text;
      ASSERT_TRUE(r.status == 0 || r.status == 1 || r.status == 2)
          << name << " run " << run << ": status " << r.status << "\n"
          << r.err << "\n" << text;
      (r.status == 0 ? compiled : refused)++;
    }
  }
  EXPECT_GT(compiled, 0);
  EXPECT_GT(refused, 0);
}
