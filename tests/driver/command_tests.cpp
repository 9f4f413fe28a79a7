// The tovk command run as a user would: statuses, error-stream texts, the
// files written and not written, and the .log contents.
#include "tests/support/process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

namespace {

using files = std::set<std::string>;

// Expected tail of fatal messages on the error stream, compared exactly, including the leading
// newline and the four-space indent.
const std::string break_line = "\n    --> break compilation processing ...\n";

// Module M, input a (bool), output o (event), initial step 1 pulsing o, and
// transition 1 from step 1 back to itself on a (step lists hold positions).
const std::string small_chart =
    "Name: M\n"
    "Input: \"a\" : bool EndInput:\n"
    "Output: \"o\" : event EndOutput:\n"
    "Step:\n"
    "  IS: 1 10 10 Action: 0 \"P\" : \"1\" EndAction:\n"
    "EndStep:\n"
    "Transition:\n"
    "  1 10 30 FR: (0) TO: (0) : \"a :\"\n"
    "EndTransition:\n"
    "Link: EndLinkTable:\n"
    "Assertion: EndAssertion:\n";

// The chart dump of small_chart, worked out by hand.
const std::string small_chart_dump =
    "  NOM MODULE : M\n\n"
    "  NB INPUTS : 1\n\n"
    "  TABLE DES INPUTS\n"
    "  n  variables : type\n"
    "  0 a : bool\n\n"
    "  NB OUTPUTS : 1\n\n"
    "  TABLE DES OUTPUTS\n"
    "  n  variables : type\n"
    "  0 o : event\n\n"
    "  NB ASSERTIONS : 0\n\n"
    "  TABLE DES ASSERTIONS\n"
    "  n  bdd \n\n"
    "  NB ETAPES : 1\n\n"
    "  TABLE DES ETAPES \n"
    "  n   type        nom    actions associees  transitions associees\n"
    "  0 IS 1 (0 4 1)  PRE={0}  POST={0}\n\n"
    "  NB TRANSITIONS : 1\n\n"
    "  TABLE DES TRANSITIONS\n"
    "  n nom gardee receptivite   etapes associees\n"
    "  0 1 \"a :\"   PRE={0}  POST={0}\n\n"
    " ENSEMBLE DES IDENTIFICATEURS DES CONDITIONS EXTERNES\n{}\n\n"
    " ENSEMBLE DES IDENTIFICATEURS DES EVENEMENTS EXTERNES\n{}\n\n"
    " ENSEMBLE DES IDENTIFICATEURS DES CONDITIONS INTERNES\n{}\n\n"
    " ENSEMBLE DES IDENTIFICATEURS DES EVENEMENTS INTERNES\n{}\n\n"
    "\n"
    "LIENS GRAPHIQUES 0\n";

// Printed to the error stream when no target option is given; the run still ends with status 0 and
// writes the .log.
const std::string no_output_warning =
    "Warning: no outputs required : only generation of .log file ...\n";

// A chart with the given steps and no transition.
std::string chart_with_steps(const std::string& steps)
{
  // The empty sections keep the parser satisfied, so only the given steps decide what the checks
  // report.
  return "Name: M Input: EndInput: Output: EndOutput:\n"
         "Step:\n" + steps + "EndStep:\n"
         "Transition: EndTransition: Link: EndLinkTable: Assertion: EndAssertion:\n";
}

// Checks that text is the dump of small_chart, the lines of its compilation
// (one situation, one call of the evolution rules) and the CPU-time line.
void expect_dump_then_cpu_time(const std::string& log)
{
  // ASSERT stops the helper here, so the tail is never sliced from a log whose dump is wrong.
  ASSERT_EQ(log.substr(0, small_chart_dump.size()), small_chart_dump);
  const std::string tail = log.substr(small_chart_dump.size());
  const std::string head =
      "\nCOMPILATION EFFECTIVE\n\nPFI_symbolique termine\n\nCPU computing time: ";
  const std::string end = " secondes\n";
  // Strictly greater leaves at least one character of seconds between head and end.
  ASSERT_GT(tail.size(), head.size() + end.size()) << tail;
  EXPECT_EQ(tail.substr(0, head.size()), head);
  EXPECT_EQ(tail.substr(tail.size() - end.size()), end);
  const std::string seconds = tail.substr(head.size(), tail.size() - head.size() - end.size());
  // The time varies from run to run, so only its characters are checked: "0.004" or "1e-05" pass,
  // "abc" fails.
  EXPECT_EQ(seconds.find_first_not_of("0123456789.e-"), std::string::npos) << seconds;
}

std::vector<std::string> usage_lines()
{
  // Each line of the usage text, and whether an empty line follows it.
  const std::pair<const char*, bool> rows[] = {
      {"        TOVK: compilateur GRAFCET vers SC", false},
      {"        auteur Veldor, version 5.5.1, BDD version 4.0b", true},
      {"   syntaxe:", true},
      {"         tovk <nom_fichier> [-simul]", false},
      {"                            [-equational]", false},
      {"                            [-show] [-explain] [-noarrange] [-step] [-0x]", false},
      {"                            [-sc] [-qud] [-lustre] [-esterel]", false},
      {"                            [-blif] [-pn] [-vhdl] [-altera] [-c] [-ino]", true},
      {"         OU tovk -v", true},
      {"         OU tovk -h", true},
      {"   options:", true},
      {"      -h : cette aide", true},
      {"      -v : version du compilateur", true},
      {"      -simul : genere les equations boolennes de changement d'etat", false},
      {"               (voir aussi Qud) pour le simulateur rx5", true},
      {"      -explain : explicite dans le fichier log", false},
      {"           le parsing du fichier gt,", false},
      {"           le deroulement de l'algorithme PFI", true},
      {"      -show : montre l'evolution de la compilation (console)", true},
      {"      -noarrange : desactive le reordonnancement des variables BDD", false},
      {"                   avant generation ", true},
      {"      -Ox : niveau d'optimisation du code genere", false},
      {"            (x=0: sans, x=2: meilleur)", true},
      {"      -step : traverse un seul niveau de transitions a la fois", true},
      {"      -equational : compile via le mode equationnel (par defaut recherche des "
       "situations accessibles)",
       true},
      {"      -qud : genere un fichier qd d'equations booleennes pour l'analyseur QUD", true},
      {"      -sc : genere un fichier sc causal d'equations booleennes", false},
      {"            pour reintegrer la chaine de compilation Esterel", true},
      {"      -lustre : genere un noeud LUSTRE de comportement equivalent", true},
      {"      -esterel : genere un module ESTEREL de comportement equivalent", true},
      {"      -pn : genere un module Pelnor ", true},
      {"      -blif : genere un fichier au format blif", true},
      {"      -vhdl : genere un fichier d'equations booleennes au format vhdl", true},
      {"         -altera : generation vhdl specifique a la famille Altera", true},
      {"      -doc : genere un fichier de documentation", true},
      {"      -c : genere l'automate en langage c", false},
      {"           un fichier d'entete .h est aussi genere", true},
      {"      -ino : genere un fichier ino pour l'environnement arduino", true},
  };
  // The usage text begins with an empty line, so the joined text starts with "\n"; each row marked
  // true adds one blank line after itself.
  std::vector<std::string> lines{""};
  for (const auto& row : rows) {
    lines.push_back(row.first);
    if (row.second) lines.push_back("");
  }
  return lines;
}

TEST(Command, UsageAndVersionInFirstPositionOnly)
{
  std::string usage;
  for (const std::string& line : usage_lines()) usage += line + "\n";
  const std::string version = "tovk : compilateur grafcet vers sc. version 5.5.1, BDD version 4.0b\n";

  // Only the first argument decides the outcome: -h followed by junk still prints the usage with
  // status 0, and -v before -h prints the version.
  const std::pair<std::vector<std::string>, const std::string*> cases[] = {
      {{"-h"}, &usage},
      {{"-h", "-nonsense", "x"}, &usage},
      {{"-v"}, &version},
      {{"-v", "-h"}, &version},
  };
  for (const auto& c : cases) {
    scratch_dir dir;
    const command_result r = run_tovk(dir, c.first);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, *c.second);
    EXPECT_EQ(r.err, "");
    // The captured streams are kept at the root, so an empty work directory means the command
    // created no file.
    EXPECT_TRUE(dir.entries().empty());
  }
}

TEST(Command, UnknownOptionWritesNoLog)
{
  // "-h" in third position counts as unknown, and the empty word produces a message quoting
  // nothing, "`'".
  const char* const words[] = {"-nonsense", "-h", "-EXPLAIN", "-O3", ""};
  for (const char* word : words) {
    scratch_dir dir;
    dir.write("x.gt", small_chart);
    const command_result r = run_tovk(dir, {"x", "-c", word});
    EXPECT_EQ(r.status, 1) << word;
    EXPECT_EQ(r.err, std::string("`") + word +
                         "' option inconnue: tapez tovk -h pour en connaitre la liste\n\n");
    EXPECT_EQ(r.out, "");
    // The option is refused before any .log is opened, so only the chart remains.
    EXPECT_EQ(dir.entries(), files{"x.gt"});
  }
}

TEST(Command, NoArgumentEndsWithoutWaiting)
{
  scratch_dir dir;
  // Standard input is /dev/null, so a command that read input would see end of file; timed_out
  // shows that the run ends by itself.
  const command_result r = run_tovk(dir, {});
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err, "");
  EXPECT_TRUE(dir.entries().empty());
}

TEST(Command, MissingChartLeavesAnEmptyLog)
{
  // Each argument is paired with the base name the command derives from it: ".gt" is cut,
  // "p.gtk/d.gt" keeps its directory, and "%s" and "%d" stay literal.
  const std::pair<const char*, const char*> cases[] = {
      {"x", "x"}, {"x.gt", "x"}, {"a%sb%d", "a%sb%d"}, {"p.gtk/d.gt", "p.gtk/d"}};
  for (const auto& c : cases) {
    scratch_dir dir;
    // Needed for the last case, whose .log must be created inside p.gtk.
    dir.make_dir("p.gtk");
    const std::string base = c.second;
    const command_result r = run_tovk(dir, {c.first, "-c"});
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 1) << c.first;
    EXPECT_EQ(r.err, "file " + base + ".gt not found !" + break_line);
    // A missing chart still leaves an empty .log named after the derived base.
    EXPECT_TRUE(dir.exists(base + ".log")) << c.first;
    EXPECT_EQ(dir.read(base + ".log"), "");
    EXPECT_FALSE(dir.exists(base + ".c"));
    EXPECT_FALSE(dir.exists("p.log"));
  }
}

TEST(Command, ChartChecksInTheirOrder)
{
  struct check_case {
    const char* steps;
    std::string message;
  };
  // The cases fix the order of the checks: step-kind refusals come before the initial-step check,
  // which comes before the duplicate-ident check. So "NS: 3 NS: 3" reports the missing initial
  // step rather than the repeated ident.
  const check_case cases[] = {
      {"IS: 1 0 0 MS: 2 0 0 EMS: 3 0 0\n",
       "ERROR: Macro Step not yet implemented ... \n   --> break compilation processing ...\n"},
      {"NS: 1 0 0 SEIS: 2 0 0\n",  // counts as initial, refused as a kind
       "ERROR: Start Encapsulated Initial Step not yet implemented ... \n"
       "   --> break compilation processing ...\n"},
      {"NS: 1 0 0 BMS: 2 0 0\n",  // the kind is reported before the missing initial step
       "ERROR: Begin Macro Step not yet implemented ... \n"
       "   --> break compilation processing ...\n"},
      {"NS: 1 0 0 NS: 2 0 0\n", "ERROR: No initial step found !!!" + break_line},
      {"NS: 3 0 0 NS: 3 0 0\n", "ERROR: No initial step found !!!" + break_line},
      {"IS: 3 0 0 NS: 4 0 0 NS: 4 0 0 IS: 3 0 0\n",
       "ERROR: Several steps have the same ident: \"3\" !!!" + break_line},
  };
  for (const check_case& c : cases) {
    scratch_dir dir;
    dir.write("x.gt", chart_with_steps(c.steps));
    const command_result r = run_tovk(dir, {"x.gt", "-c", "-sc", "-show"});
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 1) << c.steps;
    EXPECT_EQ(r.err, c.message);
    // Parsing succeeded in each case, so every refusal comes from the checks that follow it.
    EXPECT_EQ(r.out, "PARSING\nPARSING OK\n");
    EXPECT_EQ(dir.entries(), (files{"x.gt", "x.log"}));
    EXPECT_EQ(dir.read("x.log"), "");  // only what the parser wrote: nothing without -explain
  }
}

// An action on an output position that no output has: refused with the
// chart checks, in either compilation mode, before anything is written.
TEST(Command, ActionOnAnUndeclaredOutputIsRefused)
{
  scratch_dir dir;
  dir.write("x.gt", "Name: M Input: \"a\" : bool EndInput: Output: \"o\" : bool EndOutput:\n"
                    "Step: IS: 1 0 0 NS: 2 0 0 Action: 0 \"N\" : \"1\" 3 \"N\" : \"a\" "
                    "EndAction: EndStep:\n"
                    "Transition: 1 0 0 FR: (0) TO: (1) : \"a\" EndTransition:\n"
                    "Link: EndLinkTable: Assertion: EndAssertion:\n");
  // Both runs share one directory; the second run writes over the .log of the first.
  for (const char* mode : {"-O1", "-equational"}) {
    const command_result r = run_tovk(dir, {"x", mode, "-c", "-vhdl", "-blif", "-show"});
    EXPECT_EQ(r.status, 1) << mode;
    EXPECT_EQ(r.err, "ERROR: an action of the step \"2\" is on the output 3, which is not "
                     "declared (the chart has 1 outputs, numbered from 0) !!!" + break_line);
    EXPECT_EQ(r.out, "PARSING\nPARSING OK\n");
    // No target file appears for -c, -vhdl or -blif, showing the refusal comes before any
    // generation.
    EXPECT_EQ(dir.entries(), (files{"x.gt", "x.log"}));
  }
}

// Outputs declared o1, o2, o1 make one action o1 for both: every target is
// written.
TEST(Command, OutputsOfOneNameCompile)
{
  scratch_dir dir;
  dir.write("x.gt", "Name: M Input: \"a\" : bool EndInput:\n"
                    "Output: \"o1\" : bool \"o2\" : event \"o1\" : bool EndOutput:\n"
                    "Step: IS: 1 0 0 Action: 0 \"N\" : \"a\" 1 \"P\" : \"1\" EndAction:\n"
                    "NS: 2 0 0 Action: 2 \"N\" : \"1\" EndAction: EndStep:\n"
                    "Transition: 1 0 0 FR: (0) TO: (1) : \"a\", 2 0 0 FR: (1) TO: (0) : \"not a\"\n"
                    "EndTransition: Link: EndLinkTable: Assertion: EndAssertion:\n");
  const command_result r = run_tovk(dir, {"x", "-sc", "-qud", "-esterel", "-lustre", "-blif",
                                          "-pn", "-intern", "-c", "-ino", "-vhdl", "-doc"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // x.gt and x.log, plus twelve files produced by the target options.
  EXPECT_EQ(dir.entries().size(), 2u + 12u);
  // One output port per name.
  EXPECT_NE(dir.read("x.blif").find(".outputs o1 o2\n"), std::string::npos) << dir.read("x.blif");
}

TEST(Command, ChartSyntaxError)
{
  scratch_dir dir;
  // A number stands where the module name is expected.
  dir.write("x.gt", "Name: 12 Input: EndInput:");
  const command_result r = run_tovk(dir, {"x", "-explain", "-show"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "syntax error, unexpected NUMBER, expecting WORD\n"
            "file x.gt not found or syntax error ...\n");
  // Standard output stops after "PARSING", and the .log stays empty even with -explain.
  EXPECT_EQ(r.out, "PARSING\n");
  EXPECT_EQ(dir.read("x.log"), "");
}

TEST(Command, NoTargetWarningAndCompleteLog)
{
  // The chart argument with or without ".gt", and names holding "%s" or "%d",
  // which must come out as written.
  const std::pair<const char*, const char*> cases[] = {
      {"x", "x"}, {"x.gt", "x"}, {"x.gt.old", "x"}, {"p%s%d", "p%s%d"}};
  for (const auto& c : cases) {
    scratch_dir dir;
    const std::string base = c.second;
    dir.write(base + ".gt", small_chart);
    const command_result r = run_tovk(dir, {c.first});
    EXPECT_EQ(r.status, 0) << c.first;
    EXPECT_EQ(r.err, no_output_warning);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir.entries(), (files{base + ".gt", base + ".log"}));
    expect_dump_then_cpu_time(dir.read(base + ".log"));
  }
}

TEST(Command, ExplainTracesTheGrammarBeforeTheDump)
{
  scratch_dir dir;
  dir.write("x.gt", small_chart);
  const command_result r = run_tovk(dir, {"x", "-explain"});
  EXPECT_EQ(r.status, 0);
  const std::string log = dir.read("x.log");
  const std::string head =
      "3 --> M\n"
      "5 --> liste inoutput vide\n"
      "7 --> \"a\"\n"
      "6 --> input/output bool\n"
      "5,2 --> ajoute inoutput liste\n"
      "4 --> definition de la liste des inputs\n";
  // The trace starts with the rules for the module name and the input list, in parse order.
  EXPECT_EQ(log.substr(0, head.size()), head);
  const std::string end_of_trace = "9 --> corps cree\n1 --> grafcet cree\n";
  const std::string::size_type dump = log.find(small_chart_dump);
  ASSERT_NE(dump, std::string::npos);
  // Guards the subtraction below, which would wrap if the dump began within the trace's length of
  // the start.
  ASSERT_GE(dump, end_of_trace.size());
  EXPECT_EQ(log.substr(dump - end_of_trace.size(), end_of_trace.size()), end_of_trace);
}

TEST(Command, DirectoryHoldingGtIsKeptWhole)
{
  scratch_dir dir;
  dir.make_dir("p.gtk");
  dir.write("p.gtk/d.gt", small_chart);
  // p.gt holds text that is no chart, so a successful run shows the command read p.gtk/d.gt
  // instead.
  dir.write("p.gt", "this chart must not be read");
  const command_result r = run_tovk(dir, {"p.gtk/d.gt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, no_output_warning);
  // No .log appears at the top of work; it is written beside the chart, inside p.gtk.
  EXPECT_EQ(dir.entries(), (files{"p.gt", "p.gtk"}));
  EXPECT_EQ(dir.entries("p.gtk"), (files{"d.gt", "d.log"}));
  expect_dump_then_cpu_time(dir.read("p.gtk/d.log"));
}

// A .log that cannot be opened (a directory cannot be, even by root) is
// reported at once; one whose writes fail (a full device) once it is
// closed, at the end of the run.  Either way with the system's reason, and
// the run ends with status 1.
TEST(Command, UnwritableLogIsReportedWithItsReason)
{
  // The expected error text also fixes the order: an open failure is printed before the warning,
  // and a failed write after it.
  const struct {
    const char* what;
    void (*make)(const scratch_dir&);
    std::string err;
  } cases[] = {
      {"a folder", [](const scratch_dir& dir) { dir.make_dir("x.log"); },
       "ERROR: cannot write x.log: Is a directory\n" + no_output_warning},
      {"a full device",
       [](const scratch_dir& dir) { ASSERT_EQ(symlink("/dev/full", dir.file("x.log").c_str()), 0); },
       no_output_warning + "ERROR: cannot write x.log: No space left on device\n"},
  };
  // Each case starts from a fresh directory and spoils x.log before the run.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scratch_dir dir;
    dir.write("x.gt", small_chart);
    c.make(dir);
    const command_result r = run_tovk(dir, {"x"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(Command, SimulAloneExportsStepsWithoutTargetFile)
{
  scratch_dir dir;
  dir.write("x.gt", small_chart);
  const command_result r = run_tovk(dir, {"x", "-simul", "-show"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // With -show, the progress lines end in "\r" so each one overwrites the last on a terminal; the
  // final one ends with "\r\n".
  EXPECT_EQ(r.out,
            "PARSING\nPARSING OK\n"
            "COMPILATION PAR RECHERCHE DES SITUATIONS ACCESSIBLES\n"
            "FINDING STATES: 1  REMAIN STATES: 1   \r"
            "FINDING STATES: 1  REMAIN STATES: 0   \r\n"
            "GENERATION\n");
  // -simul alone writes no target file beyond the .log.
  EXPECT_EQ(dir.entries(), (files{"x.gt", "x.log"}));
  const std::string log = dir.read("x.log");
  // Two exported outputs follow o, making three outputs, and step 1's action list gains one entry
  // for each of them.
  EXPECT_NE(log.find("  NB OUTPUTS : 3\n"), std::string::npos);
  EXPECT_NE(log.find("  1 EXPORTED_ZX1 : bool\n  2 EXPORTED_RE1 : event\n"), std::string::npos);
  EXPECT_NE(log.find("  0 IS 1 (0 4 1, 1 1 1, 2 4 1)  PRE={0}  POST={0}\n"), std::string::npos);
}

TEST(Command, TargetWriterWritesItsFile)
{
  scratch_dir dir;
  dir.write("x.gt", chart_with_steps("  IS: 1 1 1\n"));
  const command_result r = run_tovk(dir, {"x", "-sc"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.entries(), (files{"x.gt", "x.log", "x.sc"}));
  // rfind at position 0 tests that x.sc starts with the SC header.
  EXPECT_EQ(dir.read("x.sc").rfind("--       AUTOMATON SC6 FORMAT\n", 0), 0u);
}

// A cover table over the product limit is a fault of the writer, not of the
// chart: its two lines alone on the error stream, status 1, the targets
// before it written, neither its own (no part of it is left) nor any after
// it, and a .log without CPU time.
TEST(Command, ProductLimitOfAWriterEndsTheRun)
{
  // The parity of 15 inputs: 16,384 products in any cover.
  std::string inputs, parity;
  // Builds fifteen inputs, "a" to "o", each declared " \"c\" : bool", and the expression "a xor b
  // xor ... xor o".
  for (char c = 'a'; c < 'a' + 15; ++c) {
    inputs += std::string(" \"") + c + "\" : bool";
    parity += std::string(parity.empty() ? "" : " xor ") + c;
  }
  scratch_dir dir;
  // Any sum-of-products cover of an n-input parity needs 2^(n-1) products, here 2^14 = 16,384.
  dir.write("x.gt", "Name: M Input:" + inputs + " EndInput: Output: \"out\" : bool EndOutput:\n"
                    "Step: IS: 1 1 1 Action: 0 \"N\" : \"" + parity + "\" EndAction: EndStep:\n"
                    "Transition: EndTransition: Link: EndLinkTable: Assertion: EndAssertion:\n");
  const command_result r = run_tovk(dir, {"x", "-lustre", "-blif", "-c", "-O0"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "internal error in void FBA::BLIF_put()\n product term number exceded limit\n");
  // x.lus is written, while neither x.blif nor x.c appears.
  EXPECT_EQ(dir.entries(), (files{"x.gt", "x.log", "x.lus"}));
  // The run ends before the CPU-time line, so the .log lacks it.
  EXPECT_EQ(dir.read("x.log").find("CPU computing time"), std::string::npos);
}

TEST(Command, UnreachableDisplayDoesNotBlock)
{
  scratch_dir dir;
  // With DISPLAY set to ":4242", the run must still end within the limit and report the same
  // missing-chart message as a run without a display.
  const command_result r = run_tovk(dir, {"x"}, ":4242");
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "file x.gt not found !" + break_line);
}

}  // namespace
