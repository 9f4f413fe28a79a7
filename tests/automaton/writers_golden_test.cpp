// The texts of small automata in every target, against files worked out by
// hand:
//   two_steps   X1next = not a, X2next = a, o = X2next (the example chart)
//   constants   a constant next state, emissions 1, 0 and a state variable
//   bare        no input, no action, next states a variable and a negation
// Their functions have one cover each, so every optimisation level gives
// the same text.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "tests/support/files.h"
#include "writers_test_util.h"

namespace {

struct automaton_case {
  const char* name;
  std::function<std::unique_ptr<FBA>()> build;
};

const std::vector<automaton_case> golden_automata = {
    {"two_steps", two_steps},
    {"constants", constants_automaton},
    {"bare", bare_automaton},
};

class golden : public ::testing::TestWithParam<std::tuple<automaton_case, writer_case>> {};

TEST_P(golden, TextAtEveryLevel)
{
  const automaton_case& automaton = std::get<0>(GetParam());
  const writer_case& target = std::get<1>(GetParam());
  const std::string expected = read_file(std::string(TOVK_GOLDEN_DIR) + "/" + automaton.name +
                                         "." + target.extension);
  ASSERT_FALSE(expected.empty());
  const std::unique_ptr<FBA> fba = automaton.build();
  for (int level : {0, 1, 2}) EXPECT_EQ(written(*fba, target.put, level), expected) << level;
}

INSTANTIATE_TEST_SUITE_P(
    Writers, golden, ::testing::Combine(::testing::ValuesIn(golden_automata),
                                        ::testing::ValuesIn(text_writers)),
    [](const ::testing::TestParamInfo<std::tuple<automaton_case, writer_case>>& info) {
      return std::string(std::get<0>(info.param).name) + "_" +
             std::get<1>(info.param).extension;
    });

}  // namespace
