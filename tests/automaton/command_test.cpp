// The default compilation through the tovk command: every example chart
// compiles, the -explain log holds the search's trace and the automaton's
// dump, and a search failure ends the run before any target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/process.h"

namespace {

// The names of the example charts, without ".gt".
std::vector<std::string> example_charts()
{
  std::vector<std::string> names;
  for (const std::string& file : files_ending_with(TOVK_EXAMPLES_DIR, ".gt"))
    names.push_back(file.substr(0, file.size() - 3));
  return names;
}

// Copies the example chart into the command's directory.
void put_example(const scratch_dir& dir, const std::string& chart)
{
  dir.write(chart + ".gt", read_file(std::string(TOVK_EXAMPLES_DIR) + "/" + chart + ".gt"));
}

// Whether `lines` stand in `text` in this order.
bool in_order(const std::string& text, const std::vector<std::string>& lines)
{
  std::size_t at = 0;
  for (const std::string& line : lines) {
    // Each search starts where the previous match ended, so the lines must appear in the given
    // order; for example, {"b", "a"} in "ab" finds "b" at 1, then searches for "a" from 2, finds
    // nothing and answers false.
    at = text.find(line, at);
    if (at == std::string::npos) return false;
    // Moving past the match stops one occurrence from answering for two equal lines, which matters
    // for the two "STATES LIST ({0}, {1})" entries expected in the cycle test.
    at += line.size();
  }
  // An empty list of lines is in order in any text.
  return true;
}

// Step 1 leaves under a, and step 2 returns under the constant "1", so once a holds the chart
// never settles.
const char* const unstable_loop =
    "Name: loop\n"
    "Input:\n  \"a\" : bool\nEndInput:\n"
    "Output:\nEndOutput:\n"
    "Step:\n  IS: 1 1 1\n  NS: 2 1 3\nEndStep:\n"
    "Transition:\n"
    "  1 1 2 FR: (0) TO: (1) : \"a\",\n"
    "  2 1 4 FR: (1) TO: (0) : \"1\"\n"
    "EndTransition:\n"
    "Link:\nEndLinkTable:\nAssertion:\nEndAssertion:\n";

}  // namespace

TEST(Compilation, EveryExampleChartCompiles)
{
  const std::vector<std::string> charts = example_charts();
  // An empty list would let the loop pass without checking anything.
  ASSERT_FALSE(charts.empty());
  for (const std::string& chart : charts) {
    // A fresh directory for each chart keeps one chart's log from being read as another's.
    scratch_dir dir;
    put_example(dir, chart);
    const command_result r = run_tovk(dir, {chart, "-explain"});
    EXPECT_EQ(r.status, 0) << chart << ": " << r.err;
    const std::string log = dir.read(chart + ".log");
    // The markers are checked in this order: search trace, state list, automaton dump, action
    // emission table, then timing line.
    EXPECT_TRUE(in_order(log, {"\nCOMPILATION EFFECTIVE\n\n", "STATES LIST ",
                               "\nBOOLEAN AUTOMATON:\n\nNOM: ",
                               "table des BDDs des emissions d'actions\n", "CPU computing time: "}))
        << chart;
  }
}

// The two-step cycle under -explain and -show: the search's trace, the
// automaton's dump and the progress line.
TEST(Compilation, TwoStepCycleTraceDumpAndProgressLine)
{
  scratch_dir dir;
  put_example(dir, "cycle2");
  const command_result r = run_tovk(dir, {"cycle2", "-explain", "-show"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string log = dir.read("cycle2.log");
  // The search starts from state {0}, finds {1}, and lists both states after each departure.
  EXPECT_TRUE(in_order(log, {"\nCOMPILATION EFFECTIVE\n\n", "RESTE A TRAITER: \n",
                             "ETAT DE DEPART: {0}\n\n", "==> ETATS D'ARRIVEE: \n",
                             "  ==> NOUVEL ETAT: {1}\n", "STATES LIST ({0}, {1})\n",
                             "ETAT DE DEPART: {1}\n\n", "STATES LIST ({0}, {1})\n",
                             "\nBOOLEAN AUTOMATON:\n\n"
                             "NOM: cycle2\n\nnombre d'entrees: 1\n\n"
                             "table des entrees\nn  (type,nom)\n0 (bool,b)\n",
                             "table des BDDs de base\nn  nom\n0: X1\n1: X2\n2: X1next\n"
                             "3: X2next\n4: b\n\n",
                             "nombre d'actions: 1\nn  nom\n0: lamp\n\n"
                             "etat initial: \nX1= 1 \nX2= 0 \n\n\n",
                             "table des BDDs des emissions d'actions\nn  expression\n"
                             "0: X2next\n"}))
      << log;
  // Carriage returns overwrite the progress line on a terminal: found 1 with 1 remaining, then 2
  // with 1 remaining, then 2 with none remaining, and a final newline.
  EXPECT_NE(r.out.find("COMPILATION PAR RECHERCHE DES SITUATIONS ACCESSIBLES\n"
                       "FINDING STATES: 1  REMAIN STATES: 1   \r"
                       "FINDING STATES: 2  REMAIN STATES: 1   \r"
                       "FINDING STATES: 2  REMAIN STATES: 0   \r\n"),
            std::string::npos)
      << r.out;
}

TEST(Compilation, InstabilityCycleEndsBeforeAnyTarget)
{
  scratch_dir dir;
  dir.write("loop.gt", unstable_loop);
  // The -pn option asks for a .pn target, which lets the test show that the failure comes before
  // any target is written.
  const command_result r = run_tovk(dir, {"loop", "-pn", "-explain"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("INSTABILITY CYCLE including the transitions set: {t1}\n\n"
                       "  --> break compilation processing ...\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(dir.read("loop.log").find("CYCLE linked to : \n{0}\n soit {t1}\n"), std::string::npos);
  // Nothing is written for the requested target, because the instability cycle ends the run first.
  EXPECT_FALSE(dir.exists("loop.pn"));
}
