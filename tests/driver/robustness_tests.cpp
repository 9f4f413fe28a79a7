// The tovk command on charts and situations that must not end in a hang, a
// crash or a half-written file: for each, the message, the status and the
// exact set of files left in the folder.
#include "tests/driver/full_disk.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using files = std::set<std::string>;

const std::string break_tail = "\n    --> break compilation processing ...\n";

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

// Module M, inputs i0 to i15 (bool), event output o; step 2, entered on
// i15 and left on not i15, emits o under the XOR of i0 to i14, whose cover
// has 16384 products.
std::string xor_chart()
{
  std::string inputs, terms;
  for (int k = 0; k < 16; ++k) inputs += "\"i" + std::to_string(k) + "\" : bool ";
  for (int k = 0; k < 15; ++k) terms += (k ? " xor i" : "i") + std::to_string(k);
  return "Name: M\n"
         "Input: " + inputs + "EndInput:\n"
         "Output: \"o\" : event EndOutput:\n"
         "Step:\n"
         "  IS: 1 10 10\n"
         "  NS: 2 10 30 Action: 0 \"P\" : \"[" + terms + "]\" EndAction:\n"
         "EndStep:\n"
         "Transition:\n"
         "  1 10 20 FR: (0) TO: (1) : \"i15\",\n"
         "  2 10 40 FR: (1) TO: (0) : \"not i15\"\n"
         "EndTransition:\n"
         "Link: EndLinkTable: Assertion: EndAssertion:\n";
}

// The command run by a user other than root, for the files that root may
// read or write whatever their permissions: as root, it runs under setpriv
// as "nobody" in a folder open to it.  Nothing when neither can be done.
std::optional<command_result> run_tovk_unprivileged(const scratch_dir& dir,
                                                    const std::vector<std::string>& args)
{
  if (geteuid() != 0) return run_tovk(dir, args);
  const std::string setpriv = find_tool("setpriv");
  if (setpriv.empty()) return std::nullopt;
  if (chmod(dir.root().c_str(), 0777) != 0 || chmod(dir.work().c_str(), 0777) != 0)
    return std::nullopt;
  std::vector<std::string> argv{setpriv, "--reuid=65534", "--regid=65534", "--clear-groups",
                                tovk_binary()};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_program(dir, argv);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif

// While it lives, the commands that the test starts check for leaks at
// their end, whatever sanitizer options the tests were given: in a build
// with AddressSanitizer a run that leaks then ends with another status.
class leak_detection_on {
 public:
  leak_detection_on()
  {
    const char* options = std::getenv("ASAN_OPTIONS");
    had_options_ = options != nullptr;
    if (had_options_) saved_ = options;
    // The last value of an option counts.
    setenv("ASAN_OPTIONS", (saved_.empty() ? "" : saved_ + ":").append("detect_leaks=1").c_str(), 1);
  }
  ~leak_detection_on()
  {
    if (had_options_)
      setenv("ASAN_OPTIONS", saved_.c_str(), 1);
    else
      unsetenv("ASAN_OPTIONS");
  }
  leak_detection_on(const leak_detection_on&) = delete;
  leak_detection_on& operator=(const leak_detection_on&) = delete;

 private:
  bool had_options_ = false;
  std::string saved_;
};

// The text with its first `from` replaced by `to`.
std::string edited(std::string text, const std::string& from, const std::string& to)
{
  const std::string::size_type at = text.find(from);
  if (at == std::string::npos) {
    ADD_FAILURE() << "\"" << from << "\" is not in the chart";
    return text;
  }
  return text.replace(at, from.size(), to);
}

}  // namespace

// Every kind of refusal, in either compilation mode: its message, status 1,
// and nothing left beside the chart but the .log.  The run releases
// everything it made on the way: the commands check for leaks at their end
// in a build with AddressSanitizer (where a leak changes the status).
TEST(Robustness, RefusedRunsOfEveryKindReleaseWhatTheyMade)
{
  const std::string two_space_tail = "\n  --> break compilation processing ...\n\n";
  const std::string unstable = "Error: possibly unstable grafcet! compilation aborted ...\n\n";
  const struct {
    const char* what;
    const char* from;
    const char* to;
    bool equational;
    std::string message;
  } cases[] = {
      // The .gt syntax, at several places of the parse.
      {"section word", "Step:", "Stepp:", false,
       "syntax error, unexpected WORD, expecting STEP\nfile x.gt not found or syntax error ...\n"},
      {"action", "\"N\" : \"1\"", "\"N\" \"1\"", false,
       "syntax error, unexpected STRING, expecting DEUX_POINTS\n"
       "file x.gt not found or syntax error ...\n"},
      {"transition list", "FR: (1) TO: (0)", "FR: (1) TO: (0", true,
       "syntax error, unexpected DEUX_POINTS, expecting VIRGULE or PARENTHESE_FERMANTE\n"
       "file x.gt not found or syntax error ...\n"},
      // The chart checks.
      {"no initial step", "IS: 1", "NS: 1", false, "ERROR: No initial step found !!!" + break_tail},
      {"namesake steps", "NS: 2", "NS: 1", true,
       "ERROR: Several steps have the same ident: \"1\" !!!" + break_tail},
      {"macro step", "NS: 2", "MS: 2", false,
       "ERROR: Macro Step not yet implemented ... \n   --> break compilation processing ...\n"},
      {"undeclared output", "Action: 0", "Action: 3", true,
       "ERROR: an action of the step \"2\" is on the output 3, which is not declared (the chart "
       "has 1 outputs, numbered from 0) !!!" + break_tail},
      // Conditions that do not parse.
      {"receptivity", "\"a\",", "\"a and\",", false,
       "syntax error, unexpected $end\nPARSING ERROR about expression: \"a and\"\n"
       "ERROR: the receptivity :\"a and\" has an uncorrect syntax!" + two_space_tail},
      {"receptivity name", "\"a\",", "\"zz\",", true,
       "parsing error in expression: name \"zz\" not identificated ...\n"
       "PARSING ERROR about expression: \"zz\"\n"
       "ERROR: the receptivity :\"zz\" has an uncorrect syntax!" + two_space_tail},
      {"assertion", "Assertion:\n", "Assertion:\n\"a and\"\n", false,
       "syntax error, unexpected $end\nPARSING ERROR about expression: \"a and\"\n"
       "ERROR: the assertion :\"a and\" has an uncorrect syntax!" + two_space_tail},
      {"action condition", "\"N\" : \"1\"", "\"N\" : \"zz\"", false,
       "parsing error in expression: name \"zz\" not identificated ...\n"
       "PARSING ERROR about expression: \"zz\"\nERROR about the step :\"2\":\n"
       "    action post-condition \"zz\" is unknown ...\n" + two_space_tail},
      {"action condition", "\"N\" : \"1\"", "\"N\" : \"zz\"", true,
       "parsing error in expression: name \"zz\" not identificated ...\n"
       "PARSING ERROR about expression: \"zz\"\nERROR about the step :\"2\":\n"
       "    action post-condition \"zz\" is unknown ...\n" + two_space_tail},
      // The search's verdicts, and the loops that no input cuts.
      {"instability", "\"not a\"", "\"1\"", false,
       "INSTABILITY CYCLE including the transitions set: {t1}\n" + two_space_tail},
      {"undeterminism", "\"a\",", "\"not RE2\",", false,
       "UNDETERMINISM OR CAUSALITY VIOLATION ! about the transitions set:{t1}\n" + two_space_tail},
      {"instability", "\"not a\"", "\"1\"", true, unstable},
      {"undeterminism", "\"a\",", "\"not RE2\",", true, unstable},
      // Names that the equations cannot take.
      {"input named like a step variable", "\"b\" : bool", "\"ZX1\" : bool", true,
       "ERROR: the input :\"ZX1\" has the name of a variable of the step \"1\" in the equational "
       "compilation mode!" + two_space_tail},
      {"output named like an input", "\"o\" : bool", "\"b\" : bool", true,
       "ERROR: the output :\"b\" has the name of the input \"b\"!" + two_space_tail},
  };
  const leak_detection_on leaks;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.equational ? " (equational)" : ""));
    const scratch_dir dir;
    dir.write("x.gt", edited(chart(""), c.from, c.to));
    std::vector<std::string> args{"x", "-c", "-blif", "-explain"};
    if (c.equational) args.push_back("-equational");
    const command_result r = run_tovk(dir, args);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(dir.entries(), (files{"x.gt", "x.log"}));
  }
}

// A disk that fills up once the .log has its page: every target file is
// reported with the system's reason, keeps its previous contents and
// leaves no temporary file; the .log is complete.
TEST(Robustness, ReportsAFullDiskWithItsReason)
{
  const scratch_dir dir;
  const std::optional<full_disk_run> run = run_tovk_on_a_full_disk(
      dir, {{"x.gt", chart("")}, {"x.c", "previous C\n"}}, {"x", "-c", "-blif"}, 1);
  if (!run) GTEST_SKIP() << "no file system of the test's own can be mounted here";
  EXPECT_EQ(run->result.status, 1);
  EXPECT_EQ(run->result.err,
            "ERROR: cannot write x.blif: No space left on device\n"
            "ERROR: cannot write x.c: No space left on device\n"
            "ERROR: cannot write x.h: No space left on device\n");
  std::set<std::string> names;
  for (const auto& file : run->files) names.insert(file.first);
  EXPECT_EQ(names, (files{"x.c", "x.gt", "x.log"}));
  // The files as they were left (an empty text for a missing one).
  std::map<std::string, std::string> left = run->files;
  EXPECT_EQ(left["x.c"], "previous C\n");
  const std::string log = left["x.log"];
  EXPECT_NE(log.find("NOM MODULE : M\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\nCPU computing time: "), std::string::npos) << log;
}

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
    EXPECT_EQ(r.err, c.message + break_tail);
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
                               "\" has the name of a step export of -simul !!!" + break_tail);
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

// A file of a target that cannot be written (here a folder in its place):
// the error names it, the run writes the other targets and ends with
// status 1.  The other file of a two-file target is not written either, so
// the .c and .h never disagree; the previous .h stays, and no temporary
// file is left.
TEST(Robustness, WritesNoHalfOfATargetWhoseOtherFileCannotBeWritten)
{
  const scratch_dir dir;
  dir.write("x.gt", chart(""));
  dir.make_dir("x.c");
  dir.write("x.h", "previous header\n");
  const command_result r = run_tovk(dir, {"x", "-c", "-blif"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ERROR: cannot write x.c: Is a directory\n");
  EXPECT_EQ(dir.entries(), (files{"x.blif", "x.c", "x.gt", "x.h", "x.log"}));
  EXPECT_EQ(dir.read("x.h"), "previous header\n");
  EXPECT_EQ(dir.entries("x.c"), files{});
  EXPECT_NE(dir.read("x.blif").find(".end"), std::string::npos);

  // Once the folder is gone both files are written.
  rmdir(dir.file("x.c").c_str());
  const command_result again = run_tovk(dir, {"x", "-c"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(dir.entries(), (files{"x.blif", "x.c", "x.gt", "x.h", "x.log"}));
  EXPECT_NE(dir.read("x.h"), "previous header\n");
}

// A target file that may not be written is refused as before, without its
// pair, and the other targets are written; root may write any file, so the
// case runs as another user.
TEST(Robustness, RefusesAReadOnlyTargetFile)
{
  const scratch_dir dir;
  dir.write("x.gt", chart(""));
  dir.write("x.c", "previous C\n");
  chmod(dir.file("x.c").c_str(), 0444);
  const std::optional<command_result> r = run_tovk_unprivileged(dir, {"x", "-c", "-esterel"});
  if (!r) GTEST_SKIP() << "root may write a read-only file, and setpriv is missing";
  EXPECT_EQ(r->status, 1);
  EXPECT_EQ(r->err, "ERROR: cannot write x.c: Permission denied\n");
  EXPECT_EQ(dir.entries(), (files{"x.c", "x.gt", "x.log", "x.strl"}));
  EXPECT_EQ(dir.read("x.c"), "previous C\n");
  EXPECT_NE(dir.read("x.strl").find("end module"), std::string::npos);
}

// A cover of more than 9,999 products ends the run at the target that needs
// it, with the product limit's message and status 1: that target keeps its
// previous file, the targets written before it are complete, the later ones
// are not written, and no temporary file is left.
TEST(Robustness, TheProductLimitLeavesNoPartialFile)
{
  const struct {
    const char* option;
    const char* file;
    const char* writer;
  } cases[] = {{"-blif", "x.blif", "BLIF_put"}, {"-intern", "x.fba", "FBA_put"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const scratch_dir dir;
    dir.write("x.gt", xor_chart());
    dir.write(c.file, "previous file\n");
    dir.write("x.c", "previous C\n");
    const command_result r = run_tovk(dir, {"x", "-esterel", c.option, "-c"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string("internal error in void FBA::") + c.writer +
                         "()\n product term number exceded limit\n");
    EXPECT_EQ(dir.entries(), (files{c.file, "x.c", "x.gt", "x.log", "x.strl"}));
    EXPECT_EQ(dir.read(c.file), "previous file\n");
    EXPECT_EQ(dir.read("x.c"), "previous C\n");
    EXPECT_NE(dir.read("x.strl").find("end module"), std::string::npos);
  }
}

// Memory running out at any point of a run: the run ends with status 1 and
// an out-of-memory message, never an abort; every target file is then
// either complete or its previous one (the .c and .h both one or the
// other), and no temporary file is left.  The address-space limits below
// stop runs of this chart in the compilation (24 MB) and while the targets
// are written (29 and 33 MB, where the .c and .h are complete and the .vhd
// is not).
TEST(Robustness, RunningOutOfMemoryLeavesNoPartialFile)
{
  if (address_sanitizer) GTEST_SKIP() << "the sanitizer's allocator ends the run itself";
  const scratch_dir dir;
  dir.write("x.gt", xor_chart());
  ASSERT_EQ(run_tovk(dir, {"x", "-c", "-vhdl"}).status, 0);
  const std::vector<std::string> names = {"x.c", "x.h", "x.vhd"};
  std::vector<std::string> complete;
  for (const std::string& name : names) complete.push_back(dir.read(name));

  for (long limit_mb : {24, 29, 33}) {
    SCOPED_TRACE(limit_mb);
    for (const std::string& name : names) dir.write(name, "previous " + name + "\n");
    const command_result r = run_tovk(dir, {"x", "-c", "-vhdl"}, "", 60, limit_mb);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(dir.entries(), (files{"x.c", "x.gt", "x.h", "x.log", "x.vhd"}));
    bool previous[3];
    for (std::size_t k = 0; k < names.size(); ++k) {
      const std::string text = dir.read(names[k]);
      previous[k] = text == "previous " + names[k] + "\n";
      EXPECT_TRUE(previous[k] || text == complete[k]) << names[k];
    }
    EXPECT_EQ(previous[0], previous[1]);
    EXPECT_TRUE(previous[2]);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ERROR: out of memory\n");
  }
}

// The VHDL target takes identifiers of up to 1,023 characters, as ghdl
// does; a longer one is refused with the other name refusals' message, and
// the previous .vhd stays.  C takes any length (gcc and avr-gcc do).
TEST(Robustness, RefusesAVhdlIdentifierLongerThanGhdlTakes)
{
  const scratch_dir dir;
  const std::string longest(1021, 'o');  // "M_" + 1021 characters
  dir.write("x.gt", chart("", "\"" + longest + "\" : bool"));
  const command_result fits = run_tovk(dir, {"x", "-vhdl", "-c"});
  EXPECT_EQ(fits.status, 0) << fits.err;
  EXPECT_EQ(dir.entries(), (files{"x.c", "x.gt", "x.h", "x.log", "x.vhd"}));
  const std::string ghdl = find_tool("ghdl");
  if (!ghdl.empty()) {
    const command_result analysed = run_tool(dir, ghdl, {"-a", "--std=93", "x.vhd"});
    EXPECT_EQ(analysed.status, 0) << analysed.out;
  }
  const std::string vhdl = dir.read("x.vhd");

  dir.write("x.gt", chart("", "\"" + longest + "o\" : bool"));
  const command_result refused = run_tovk(dir, {"x", "-vhdl", "-c"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "ERROR: cannot write the VHDL (.vhd) target: the output \"" + longest +
                             "o\" gives the identifier \"M_" + longest +
                             "o\", which has 1024 characters, more than the 1023 that VHDL "
                             "takes\n");
  EXPECT_EQ(dir.read("x.vhd"), vhdl);
  files left = dir.entries();
  left.erase("work-obj93.cf");  // ghdl's library
  EXPECT_EQ(left, (files{"x.c", "x.gt", "x.h", "x.log", "x.vhd"}));

  // C: the same name, and much longer ones, compile.
  dir.write("x.gt", chart("", "\"" + std::string(5000, 'o') + "\" : bool"));
  EXPECT_EQ(run_tovk(dir, {"x", "-c"}).status, 0);
  const std::string cc = find_tool("cc");
  if (!cc.empty()) {
    const command_result compiled = run_tool(dir, cc, {"-c", "x.c", "-o", "x.o"});
    EXPECT_EQ(compiled.status, 0) << compiled.out;
  }
}

// A chart that exists but cannot be read: a clear message, status 1, and no
// .log, since nothing was read.
TEST(Robustness, SaysThatAChartCannotBeRead)
{
  const scratch_dir dir;
  dir.make_dir("x.gt");
  const command_result folder = run_tovk(dir, {"x", "-c"});
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "ERROR: cannot read x.gt: it is a directory" + break_tail);
  EXPECT_EQ(dir.entries(), (files{"x.gt"}));

  // Root may read any file, so these cases run as another user: a chart of
  // mode 000, and a chart in a folder that may not be searched.
  const scratch_dir other;
  other.write("x.gt", chart(""));
  chmod(other.file("x.gt").c_str(), 0);
  other.make_dir("d");
  other.write("d/y.gt", chart(""));
  chmod(other.file("d").c_str(), 0700);
  const std::optional<command_result> unreadable = run_tovk_unprivileged(other, {"x", "-c"});
  if (!unreadable) GTEST_SKIP() << "root may read a file of mode 000, and setpriv is missing";
  EXPECT_EQ(unreadable->status, 1);
  EXPECT_EQ(unreadable->err, "ERROR: cannot read x.gt: Permission denied" + break_tail);
  const std::optional<command_result> hidden = run_tovk_unprivileged(other, {"d/y", "-c"});
  EXPECT_EQ(hidden->status, 1);
  EXPECT_EQ(hidden->err, "ERROR: cannot read d/y.gt: Permission denied" + break_tail);
  EXPECT_EQ(other.entries(), (files{"d", "x.gt"}));
  chmod(other.file("d").c_str(), 0755);
  EXPECT_EQ(other.entries("d"), (files{"y.gt"}));

  // A chart that is missing still leaves the .log, created before the chart
  // is looked for.
  const command_result missing = run_tovk(dir, {"z", "-c"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "file z.gt not found !" + break_tail);
  EXPECT_EQ(dir.entries(), (files{"x.gt", "z.log"}));
  EXPECT_EQ(dir.read("z.log"), "");
}
