// Every example chart is encoded and compiled situation by situation.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "compiler_test_util.h"
#include "grafcet/parse_gt.h"
#include "tests/support/files.h"

namespace {

using situations = std::set<std::set<int>>;

// Parses one file of TOVK_EXAMPLES_DIR with the gt lexer and parser, discarding the parse log. A
// nonzero status only marks the test as failed: the parser's result is still handed back, and the
// caller asserts that it is not null.
std::unique_ptr<tpen_fichier> read_example(const std::string& file_name)
{
  std::ifstream in(std::string(TOVK_EXAMPLES_DIR) + "/" + file_name);
  std::ostringstream log;
  gtFlexLexer lexer(&in, &log);
  class_gt_parser parser;
  parser.lexer = &lexer;
  const int status = parser.parse(log, 0);
  std::unique_ptr<tpen_fichier> chart(parser.result);
  EXPECT_EQ(status, 0) << file_name;
  return chart;
}

// The situations reachable from the initial one, each computed without
// failure.
situations reachable(tpen_BDD_fichier& f)
{
  // Breadth-first search over situations (sets of step indices): `seen` lets each situation be
  // queued and expanded once. A failing PFI_symbolique call or named errors only mark the test as
  // failed, and the search goes on with whatever evolutions came back.
  std::set<int> initial;
  lis_Xtheta(f, initial);
  situations seen{initial};
  std::list<std::set<int>> to_visit{initial};
  const std::set<int> none;
  while (!to_visit.empty()) {
    const std::set<int> X = to_visit.front();
    to_visit.pop_front();
    std::list<trans_instantanee> evolutions;
    std::set<int> errors;
    std::ostringstream log;
    EXPECT_EQ(PFI_symbolique(f, X, none, none, &evolutions, &errors, false, log), 0);
    EXPECT_TRUE(errors.empty());
    for (const trans_instantanee& e : evolutions)
      if (seen.insert(e.situation_finale).second) to_visit.push_back(e.situation_finale);
  }
  return seen;
}

TEST(Examples, EveryChartEncodesAndCompiles)
{
  // Exact reachable situations for the named examples, as sets of step indices. Any other .gt file
  // in the directory only has to parse and compute without failure.
  const std::map<std::string, situations> expected = {
      {"choice.gt", {{0}, {1}, {2}, {3}}},
      {"cycle2.gt", {{0}, {1}}},
      {"parallel.gt", {{0}, {1, 3}, {2, 3}, {1, 4}, {5}}},
      {"sequence.gt", {{0}, {1}, {2}}},
      {"tank.gt", {{0}, {1}}},
      {"unstable.gt", {{0}, {1}, {2}}},
  };
  int charts = 0;
  for (const std::string& name : files_ending_with(TOVK_EXAMPLES_DIR, ".gt")) {
    SCOPED_TRACE(name);
    std::unique_ptr<tpen_fichier> parsed = read_example(name);
    ASSERT_TRUE(parsed);
    tpen_BDD_fichier f(parsed.get());
    const situations found = reachable(f);
    auto known = expected.find(name);
    if (known != expected.end()) {
      EXPECT_EQ(found, known->second);
    }
    ++charts;
  }
  // Needs at least as many charts as named examples, so an empty listing of the directory fails.
  EXPECT_GE(charts, static_cast<int>(expected.size()));
}

}  // namespace
