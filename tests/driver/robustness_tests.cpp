// The tovk command on charts and situations that must not end in a hang, a
// crash or a half-written file: for each, the message, the status and the
// exact set of files left in the folder.
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using files = std::set<std::string>;

const std::string break_line = "\n    --> break compilation processing ...\n";

// Module M, inputs a and b (bool), output o (bool), steps 1 (initial) and
// 2 setting o, transitions 1 (1 -> 2 on a) and 2 (2 -> 1 on not a), then the
// given assertion lines.  `links1` and `links2` are the step lists of the
// two transitions.
std::string chart(const std::string& assertions, const std::string& outputs = "\"o\" : bool",
                  const std::string& links1 = "FR: (0) TO: (1)",
                  const std::string& links2 = "FR: (1) TO: (0)")
{
  return "Name: M\n"
         "Input: \"a\" : bool \"b\" : bool EndInput:\n"
         "Output: " + outputs + " EndOutput:\n"
         "Step:\n"
         "  IS: 1 10 10\n"
         "  NS: 2 10 30 Action: 0 \"N\" : \"1\" EndAction:\n"
         "EndStep:\n"
         "Transition:\n"
         "  1 10 20 " + links1 + " : \"a\",\n"
         "  2 10 40 " + links2 + " : \"not a\"\n"
         "EndTransition:\n"
         "Link: EndLinkTable:\n"
         "Assertion:\n" + assertions + "EndAssertion:\n";
}

}  // namespace

// Assertions that no input satisfies are refused before the search, which
// would have nothing to work on: the message quotes the assertion that is
// false by itself, or else all of them.  The time limit makes a hang fail.
TEST(Robustness, RefusesAssertionsThatNoInputSatisfies)
{
  const struct {
    const char* assertions;
    const char* message;
  } cases[] = {
      {"\"\"\n", "ERROR: no input satisfies the assertion \"\" !!!"},
      {"\"0\"\n", "ERROR: no input satisfies the assertion \"0\" !!!"},
      {"\"a and not a\"\n", "ERROR: no input satisfies the assertion \"a and not a\" !!!"},
      {"\"[0 xor 0]\"\n", "ERROR: no input satisfies the assertion \"[0 xor 0]\" !!!"},
      {"\"a or b\",\n\"0\"\n", "ERROR: no input satisfies the assertion \"0\" !!!"},
      {"\"a\",\n\"b\",\n\"not a or not b\"\n",
       "ERROR: no input satisfies the assertions \"a\", \"b\", \"not a or not b\" together !!!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assertions);
    const scratch_dir dir;
    dir.write("x.gt", chart(c.assertions));
    const command_result r = run_tovk(dir, {"x", "-c", "-blif"}, "", 20);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.message + break_line);
    EXPECT_EQ(dir.entries(), (files{"x.gt", "x.log"}));
    // The chart dump is in the .log; the compilation did not start.
    EXPECT_NE(dir.read("x.log").find("NB ASSERTIONS"), std::string::npos);
    EXPECT_EQ(dir.read("x.log").find("COMPILATION EFFECTIVE"), std::string::npos);
  }
}

TEST(Robustness, CompilesUnderAssertionsThatSomeInputSatisfies)
{
  const scratch_dir dir;
  dir.write("x.gt", chart("\"a\",\n\"not a or not b\"\n"));
  const command_result r = run_tovk(dir, {"x", "-blif"}, "", 20);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.entries(), (files{"x.blif", "x.gt", "x.log"}));
}

// Under -simul, a declared output named like one of the step exports would
// merge with it: refused, naming it; without -simul the name is free.
TEST(Robustness, RefusesAnOutputNamedLikeAStepExportUnderSimul)
{
  for (const char* name : {"EXPORTED_ZX1", "EXPORTED_RE2"}) {
    SCOPED_TRACE(name);
    const scratch_dir dir;
    dir.write("x.gt", chart("", "\"o\" : bool \"" + std::string(name) + "\" : event"));
    const command_result refused = run_tovk(dir, {"x", "-simul", "-c"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "ERROR: the output \"" + std::string(name) +
                               "\" has the name of a step export of -simul !!!" + break_line);
    EXPECT_EQ(dir.entries(), (files{"x.gt", "x.log"}));

    const command_result plain = run_tovk(dir, {"x", "-c"});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(dir.entries(), (files{"x.c", "x.gt", "x.h", "x.log"}));
  }
  // Names that only look alike are not refused.
  const scratch_dir dir;
  dir.write("x.gt", chart("", "\"o\" : bool \"EXPORTED_ZX3\" : bool \"exported_zx1\" : bool"));
  const command_result r = run_tovk(dir, {"x", "-simul", "-c"});
  EXPECT_EQ(r.status, 0) << r.err;
}

// A step position of an FR: or TO: list that names no step: the arc is
// dropped and the run goes on, with one warning line per arc on the error
// stream and in the .log.
TEST(Robustness, WarnsOfAStepPositionThatNamesNoStep)
{
  const scratch_dir dir;
  dir.write("x.gt", chart("", "\"o\" : bool", "FR: (0, 2) TO: (1)", "FR: (1) TO: (0, 7)"));
  const command_result r = run_tovk(dir, {"x", "-c"});
  const std::string warnings =
      "Warning: transition t1: position 2 of its FR: list names no step (the chart has 2 "
      "steps): that arc is dropped\n"
      "Warning: transition t2: position 7 of its TO: list names no step (the chart has 2 "
      "steps): that arc is dropped\n";
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, warnings);
  EXPECT_EQ(dir.entries(), (files{"x.c", "x.gt", "x.h", "x.log"}));
  const std::string log = dir.read("x.log");
  EXPECT_EQ(log.substr(0, warnings.size()), warnings);
  // The arcs left are those of the positions in the table.
  EXPECT_NE(log.find("  0 1 \"a\"   PRE={0}  POST={1}\n"), std::string::npos) << log;
  EXPECT_NE(log.find("  1 2 \"not a\"   PRE={1}  POST={0}\n"), std::string::npos) << log;
}

// The name is cut at ".gt" only where it ends the file name or comes before
// another extension: "foo.gtx.gt" is a chart of its own, and the files of
// the chart foo stay as they were.
TEST(Robustness, KeepsALongerExtensionStartingWithGtInTheBaseName)
{
  const scratch_dir dir;
  dir.write("foo.gt", chart(""));
  dir.write("foo.c", "previous C\n");
  dir.write("foo.log", "previous log\n");
  dir.write("foo.gtx.gt", chart("", "\"lamp\" : bool"));
  const command_result r = run_tovk(dir, {"foo.gtx.gt", "-c"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.entries(), (files{"foo.c", "foo.gt", "foo.gtx.c", "foo.gtx.gt", "foo.gtx.h",
                                  "foo.gtx.log", "foo.log"}));
  EXPECT_EQ(dir.read("foo.c"), "previous C\n");
  EXPECT_EQ(dir.read("foo.log"), "previous log\n");
  EXPECT_NE(dir.read("foo.gtx.c").find("lamp"), std::string::npos);
}
