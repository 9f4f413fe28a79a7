// The tovk command with -equational: the log of the compilation, the
// charts it refuses, the unstable ones, and what it writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

using files = std::set<std::string>;

const std::string break_line = "\n  --> break compilation processing ...\n";

// The log with its addresses and CPU time, which change from run to run,
// written as "@" and "T".
std::string stable_log(const std::string& log) {
  std::string text = std::regex_replace(log, std::regex("0x[0-9a-f]+"), "@");
  return std::regex_replace(text, std::regex("CPU computing time: [0-9.e+-]+ secondes"),
                            "CPU computing time: T secondes");
}

std::string example(const std::string& name) {
  return read_file(std::string(TOVK_EXAMPLES_DIR) + "/" + name + ".gt");
}

// The two-step example: the forest before and after loop breaking, and the
// automaton, as kept in golden/cycle2.log (checked by hand: the loop
// X1_Set -> RTL2 -> X2_Set -> RTL1 -> X1_Set is cut on the input b).
TEST(EquationalCommand, TwoStepExampleLog) {
  scratch_dir dir;
  dir.write("cycle2.gt", example("cycle2"));
  command_result r = run_tovk(dir, {"cycle2", "-equational", "-explain"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(stable_log(dir.read("cycle2.log")),
            read_file(std::string(TOVK_GOLDEN_DIR) + "/cycle2.log"));
}

// Every example chart whose loops break: the log holds its parts in order.
TEST(EquationalCommand, ExamplesCompileWithTheirLogInOrder) {
  for (const char* name : {"cycle2", "sequence", "parallel", "choice", "unstable"}) {
    scratch_dir dir;
    dir.write("x.gt", example(name));
    command_result r = run_tovk(dir, {"x", "-equational", "-explain", "-O1"});
    EXPECT_EQ(r.status, 0) << name << r.err;
    const std::string log = dir.read("x.log");
    std::size_t at = 0;
    for (const char* part :
         {"\nEFFECTIVE COMPILATION:\n", "Definition of equations of local behavior model:\n",
          "finding wood:\nwood Bddexpression statistics:\n",
          "sorted and expanded wood:\nwood Bddexpression statistics:\n",
          "RE-ENUMARATION of BDD variables\n  before garbage collector: ",
          "  after scheduling: ", "\nIMPLICITE BOOLEAN AUTOMATON:\n\nstate X",
          "\ndefinitions\n", "\nassertion 1;\n\ninvariant 1;\n\n", "\nCPU computing time: "}) {
      std::size_t found = log.find(part, at);
      EXPECT_NE(found, std::string::npos) << name << ": " << part;
      if (found != std::string::npos) at = found + 1;
    }
  }
}

TEST(EquationalCommand, UnbreakableLoopIsPossiblyUnstable) {
  scratch_dir dir;
  dir.write("tank.gt", example("tank"));
  command_result r = run_tovk(dir, {"tank", "-equational", "-blif", "-c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error: possibly unstable grafcet! compilation aborted ...\n\n");
  EXPECT_EQ(dir.entries(), (files{"tank.gt", "tank.log"}));
}

// A chart of two steps; `declarations` replaces its inputs and outputs,
// `action` the action of step 2.
std::string chart(const std::string& declarations, const std::string& action,
                  const std::string& receptivity = "a") {
  return "Name: m\n" + declarations +
         "Step:\n  IS: 1 4 2\n  NS: 2 4 6 Action: " + action +
         " EndAction:\nEndStep:\n"
         "Transition:\n  1 4 4 FR: (0) TO: (1) : \"" + receptivity +
         " :\",\n  2 4 8 FR: (1) TO: (0) : \"not a :\"\nEndTransition:\n"
         "Link: EndLinkTable:\nAssertion: EndAssertion:\n";
}

const std::string plain = "Input: \"a\" : bool EndInput: Output: \"o\" : bool EndOutput:\n";

TEST(EquationalCommand, RefusedChartsWriteNothing) {
  struct {
    std::string gt, message;
  } cases[] = {
      {chart("Input: \"a\" : bool EndInput: Output: \"X2_Set\" : bool EndOutput:\n",
             "0 \"N\" : \"1\""),
       "ERROR: the output :\"X2_Set\" has the name of a variable of the step \"2\" in the "
       "equational compilation mode!" + break_line},
      {chart("Input: \"a\" : bool EndInput: Output: \"a\" : bool EndOutput:\n", "0 \"N\" : \"1\""),
       "ERROR: the output :\"a\" has the name of the input \"a\"!" + break_line},
      {chart(plain, "4 \"N\" : \"1\""),
       "ERROR: an action of the step \"2\" is on the output 4, which is not declared (the chart "
       "has 1 outputs, numbered from 0) !!!\n    --> break compilation processing ..."},
      {chart(plain, "0 \"N\" : \"1\"", "a and a_pre_"),
       "ERROR: the receptivity :\"a and a_pre_ :\" reads the previous value \"a_pre_\", which the "
       "equational compilation mode does not provide!" + break_line},
      {chart(plain, "0 \"N\" : \"a_pre_\""),
       "ERROR about the step :\"2\":\n    action post-condition \"a_pre_\" reads the previous "
       "value \"a_pre_\", which the equational compilation mode does not provide ...\n" +
           break_line},
      // A text that does not parse over the automaton's variables.
      {chart(plain, "0 \"N\" : \"a and\""),
       "ERROR about the step :\"2\":\n    action post-condition \"a and\" is unknown ...\n" +
           break_line},
      {chart(plain, "0 \"N\" : \"zz or X2next\""),
       "ERROR about the step :\"2\":\n    action post-condition \"zz or X2next\" is unknown "
       "...\n" +
           break_line},
      // The previous value of an input, whatever the expression simplifies to.
      {chart(plain, "0 \"N\" : \"a_pre_ or 1\""),
       "ERROR about the step :\"2\":\n    action post-condition \"a_pre_ or 1\" reads the "
       "previous value \"a_pre_\", which the equational compilation mode does not provide ...\n" +
           break_line},
      {chart(plain, "0 \"N\" : \"1\"", "a and (a_pre_ or 1)"),
       "ERROR: the receptivity :\"a and (a_pre_ or 1) :\" reads the previous value \"a_pre_\", "
       "which the equational compilation mode does not provide!" +
           break_line},
  };
  for (auto& c : cases) {
    scratch_dir dir;
    dir.write("m.gt", c.gt);
    command_result r = run_tovk(dir, {"m", "-equational", "-explain", "-blif", "-sc"});
    EXPECT_EQ(r.status, 1) << c.message;
    // The parser's own line comes first for a text that does not parse.
    EXPECT_EQ(r.err.substr(r.err.size() - std::min(r.err.size(), c.message.size() + 1)),
              c.message + "\n");
    EXPECT_EQ(dir.entries(), (files{"m.gt", "m.log"})) << c.message;
    EXPECT_EQ(dir.read("m.log").find("EFFECTIVE COMPILATION:"), std::string::npos);
  }
}

TEST(EquationalCommand, TargetsOfTheMode) {
  scratch_dir dir;
  dir.write("m.gt", chart(plain, "0 \"N\" : \"1\""));
  // SC is refused and the run goes on; the internal target writes nothing.
  command_result r = run_tovk(dir, {"m", "-equational", "-sc", "-intern"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "SC generation is incompatible with the equationnal compilation mode\n");
  EXPECT_EQ(dir.entries(), (files{"m.gt", "m.log"}));
  // The text targets of the mode, each in its file.
  r = run_tovk(dir, {"m", "-equational", "-doc", "-lustre", "-qud", "-blif", "-pn", "-esterel"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.entries(),
            (files{"m.gt", "m.log", "m.doc", "m.lus", "m.qd", "m.blif", "m.pn", "m.strl"}));
  for (const char* file : {"m.doc", "m.lus", "m.qd", "m.blif", "m.pn", "m.strl"})
    EXPECT_NE(dir.read(file), "") << file;
  for (const char* file : {"m.doc", "m.lus", "m.qd", "m.blif", "m.pn", "m.strl"})
    std::remove(dir.file(file).c_str());
  // The code targets.
  r = run_tovk(dir, {"m", "-equational", "-c", "-ino", "-vhdl"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.entries(), (files{"m.gt", "m.log", "m.c", "m.h", "m.ino", "m.vhd"}));
}

}  // namespace
