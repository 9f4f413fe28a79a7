// The writers of the equational mode on the example charts: the .doc and
// the .blif, the latter read by berkeley-abc and yosys with one latch per
// step.
#include <gtest/gtest.h>

#include <regex>

#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

// The example charts that compile in this mode, with their step counts.
const std::vector<std::pair<std::string, int>> charts{
    {"choice", 4}, {"cycle2", 2}, {"parallel", 6}, {"sequence", 3}, {"unstable", 3}};

int count_of(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

TEST(EquationalWriters, DocAndBlifOfEveryExample) {
  const std::string abc = find_tool("berkeley-abc"), yosys = find_tool("yosys");
  for (const auto& chart : charts) {
    scratch_dir dir;
    dir.write(chart.first + ".gt", read_file(std::string(TOVK_EXAMPLES_DIR) + "/" +
                                             chart.first + ".gt"));
    command_result r = run_tovk(dir, {chart.first, "-equational", "-doc", "-blif"});
    ASSERT_EQ(r.status, 0) << chart.first << r.err;
    const std::string doc = dir.read(chart.first + ".doc");
    EXPECT_EQ(doc.rfind("module: ", 0), 0u) << doc;
    EXPECT_EQ(count_of(doc, "valeur initiale: "), chart.second);
    EXPECT_NE(doc.find("\nEquation(s):\n"), std::string::npos);
    const std::string blif = dir.read(chart.first + ".blif");
    EXPECT_EQ(count_of(blif, "\n.latch "), chart.second);
    EXPECT_TRUE(blif.size() > 8 && blif.compare(blif.size() - 8, 8, "\n\n.end\n\n") == 0);
    if (!abc.empty()) {
      command_result a = run_tool(dir, abc, {"-c", "read_blif " + chart.first + ".blif; print_stats"});
      EXPECT_EQ(a.status, 0) << a.out;
      EXPECT_TRUE(std::regex_search(a.out, std::regex("lat = +" + std::to_string(chart.second) + " ")))
          << chart.first << a.out;
    }
    if (!yosys.empty()) {
      command_result y =
          run_tool(dir, yosys, {"-p", "read_blif " + chart.first + ".blif; hierarchy -check"});
      EXPECT_EQ(y.status, 0) << chart.first << y.out;
      EXPECT_EQ(y.out.find("ERROR"), std::string::npos) << y.out;
    }
  }
}

}  // namespace
