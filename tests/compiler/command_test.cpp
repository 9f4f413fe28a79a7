// The encoding inside the tovk command: it comes right after parsing, so a
// text that does not parse ends the run before the chart checks.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/process.h"

namespace {

// Runs tovk on `chart_text` saved as x.gt in a fresh directory, without a
// display.
command_result run_tovk_on(const std::string& chart_text)
{
  const scratch_dir dir;
  dir.write("x.gt", chart_text);
  return run_tovk(dir, {"x"});
}

// No initial step, and a receptivity naming an undeclared input.
const char* const chart_with_two_faults =
    "Name: M\n"
    "Input: \"a\" : bool EndInput:\n"
    "Output: EndOutput:\n"
    "Step: NS: 1 4 2 NS: 2 4 6 EndStep:\n"
    "Transition: 1 4 4 FR: (0) TO: (1) : \"a and b\" EndTransition:\n"
    "Link: EndLinkTable:\n"
    "Assertion: EndAssertion:\n";

TEST(EncodingInTheCommand, RefusesATextBeforeCheckingTheChart)
{
  const command_result outcome = run_tovk_on(chart_with_two_faults);
  EXPECT_EQ(outcome.status, 1);
  const std::string message =
      "ERROR: the receptivity :\"a and b\" has an uncorrect syntax!\n"
      "  --> break compilation processing ...\n\n";
  ASSERT_GE(outcome.err.size(), message.size()) << outcome.err;
  EXPECT_EQ(outcome.err.substr(outcome.err.size() - message.size()), message);
  EXPECT_EQ(outcome.err.find("No initial step"), std::string::npos);
}

}  // namespace
