// The reachable-situation search: its trace, its progress line, the order
// in which it expands situations, the automaton it builds and its failures.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "compiler/tovk_search.h"
#include "compiler_test_util.h"
#include "tests/support/capture_stderr.h"
#include "tests/support/process.h"
#include "tests/support/text.h"
#include "utils/mode_flags.h"

namespace {

using texts = std::vector<std::string>;

// Sets a mode flag for the life of the object.
struct flag_on {
  explicit flag_on(int& mode_flag) : flag(mode_flag) { flag = 1; }
  ~flag_on() { flag = 0; }
  int& flag;
};

struct search_outcome {
  std::unique_ptr<FBA> automaton;
  search_counts counts;
  std::string log;
};

search_outcome search(tpen_BDD_fichier& chart)
{
  search_outcome outcome;
  std::ostringstream log;
  outcome.automaton.reset(genere_FBA_symbolique(chart, log, &outcome.counts));
  outcome.log = log.str();
  return outcome;
}

// The lines of the log that the search writes itself, in order.
texts search_lines(const std::string& log)
{
  static const char* const heads[] = {"RESTE A TRAITER: ", "ETAT DE DEPART: ",
                                      "==> ETATS D'ARRIVEE: ", "  ==> NOUVEL ETAT: ",
                                      "  ==> ETAT DEJA TROUVE: ", "STATES LIST "};
  texts lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    for (const char* head : heads)
      if (line.rfind(head, 0) == 0) lines.push_back(line);
  return lines;
}

// Steps 1 (initial) and 2 in a cycle on b and not b; step 2 lights lamp.
void cycle2(test_chart& c)
{
  c.input("b").output("lamp", "bool");
  c.step(1, etape_IS).step(2).action(0, 1);
  c.transition(1, {0}, {1}, "b").transition(2, {1}, {0}, "not b");
}

// A search that ends the process: its status, error stream and log.
struct failed_search {
  command_result outcome;
  std::string log;
};

failed_search search_in_child(tpen_BDD_fichier& chart)
{
  const scratch_dir dir;
  const std::string log_path = dir.file("log");
  failed_search failed;
  failed.outcome = run_in_child([&] {
    std::ofstream log(log_path);
    delete genere_FBA_symbolique(chart, log);
  });
  failed.log = read_file(log_path);
  return failed;
}

// A search that stops: status 1, the message then two line ends on the
// error stream, the failing transitions at the end of the log.
void expect_stopped(tpen_BDD_fichier& chart, const std::string& message,
                    const std::string& log_tail)
{
  const failed_search failed = search_in_child(chart);
  EXPECT_EQ(failed.outcome.status, 1);
  EXPECT_TRUE(ends_with(failed.outcome.err,
                        message + "\n\n  --> break compilation processing ...\n\n"))
      << failed.outcome.err;
  EXPECT_TRUE(ends_with(failed.log, log_tail)) << failed.log;
}

}  // namespace

TEST(Search, TwoStepCycleTracesEachSituation)
{
  test_chart c;
  cycle2(c);
  auto chart = encode(c);
  flag_on explain(explain_mode);
  search_outcome s = search(*chart);
  EXPECT_EQ(s.log.rfind("\nCOMPILATION EFFECTIVE\n\n", 0), 0u);
  EXPECT_EQ(search_lines(s.log), (texts{"RESTE A TRAITER: ", "ETAT DE DEPART: {0}",
                                        "==> ETATS D'ARRIVEE: ", "  ==> ETAT DEJA TROUVE: {0}",
                                        "  ==> NOUVEL ETAT: {1}", "STATES LIST ({0}, {1})",
                                        "RESTE A TRAITER: ", "ETAT DE DEPART: {1}",
                                        "==> ETATS D'ARRIVEE: ", "  ==> ETAT DEJA TROUVE: {1}",
                                        "  ==> ETAT DEJA TROUVE: {0}",
                                        "STATES LIST ({0}, {1})"}));
  // An empty line follows the starting situation, before the PFI trace.
  EXPECT_NE(s.log.find("ETAT DE DEPART: {0}\n\n"), std::string::npos);
  EXPECT_EQ(s.counts.situations, 2);
  EXPECT_EQ(s.counts.evolutions, 4);
}

TEST(Search, TwoStepCycleBuildsItsAutomaton)
{
  test_chart c;
  cycle2(c);
  auto chart = encode(c);
  search_outcome s = search(*chart);
  const FBA& a = *s.automaton;
  bddpp_manager* m = a.get_manager();
  const bdd x1 = m->Bdd_var_by_name("X1"), x2 = m->Bdd_var_by_name("X2");
  const bdd b = m->Bdd_var_by_name("b");
  const bdd in1 = m->Bdd_and(x1, m->Bdd_not(x2)), in2 = m->Bdd_and(m->Bdd_not(x1), x2);
  // Step 2 is entered from {0} under b and kept from {1} under b.
  EXPECT_EQ(a.forcing_to_1_of(1), m->Bdd_and(b, m->Bdd_or(in1, in2)));
  EXPECT_EQ(a.forcing_to_0_of(1), m->Bdd_and(m->Bdd_not(b), m->Bdd_or(in1, in2)));
  EXPECT_EQ(a.forcing_to_1_of(0), m->Bdd_and(m->Bdd_not(b), m->Bdd_or(in1, in2)));
  EXPECT_EQ(a.emission(0), m->Bdd_var_by_name("X2next"));
}

TEST(Search, WithoutExplainTheLogHoldsOnlyTheHeading)
{
  test_chart c;
  cycle2(c);
  auto chart = encode(c);
  search_outcome s = search(*chart);
  EXPECT_EQ(s.log.rfind("\nCOMPILATION EFFECTIVE\n\n", 0), 0u);
  EXPECT_TRUE(search_lines(s.log).empty());
}

TEST(Search, SituationThatOnlyKeepsItselfIsExpandedOnce)
{
  test_chart c;
  c.input("a").step(1, etape_IS).step(2);
  c.transition(1, {0}, {1}, "0");
  auto chart = encode(c);
  flag_on explain(explain_mode), show(show_mode);
  capture_stdout console;
  search_outcome s = search(*chart);
  EXPECT_EQ(search_lines(s.log),
            (texts{"RESTE A TRAITER: ", "ETAT DE DEPART: {0}", "==> ETATS D'ARRIVEE: ",
                   "  ==> ETAT DEJA TROUVE: {0}", "STATES LIST ({0})"}));
  EXPECT_EQ(console.text(),
            "COMPILATION PAR RECHERCHE DES SITUATIONS ACCESSIBLES\n"
            "FINDING STATES: 1  REMAIN STATES: 1   \r"
            "FINDING STATES: 1  REMAIN STATES: 0   \r\n");
}

TEST(Search, WithoutShowNothingReachesTheConsole)
{
  test_chart c;
  cycle2(c);
  auto chart = encode(c);
  capture_stdout console;
  search(*chart);
  EXPECT_EQ(console.text(), "");
}

TEST(Search, TwoInitialStepsMakeOneInitialSituation)
{
  test_chart c;
  c.input("a").step(1, etape_IS).step(2).step(3, etape_IS);
  c.transition(1, {0, 2}, {1}, "a");
  auto chart = encode(c);
  flag_on explain(explain_mode);
  search_outcome s = search(*chart);
  const texts lines = search_lines(s.log);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "ETAT DE DEPART: {0,2}");
  EXPECT_EQ(s.automaton->variable_initialy_true(0), 1);
  EXPECT_EQ(s.automaton->variable_initialy_true(1), 0);
  EXPECT_EQ(s.automaton->variable_initialy_true(2), 1);
}

// From {0} a choice leads to {1} (under a) or {2} (under b); {1} leads to
// {3} and {2} to {4}.  The situations found first are expanded first, and
// two evolutions to one new situation queue it once.
TEST(Search, ExpandsSituationsInTheOrderTheyWereFound)
{
  test_chart c;
  c.input("a").input("b").input("c");
  c.step(1, etape_IS).step(2).step(3).step(4).step(5);
  c.transition(1, {0}, {1}, "a").transition(2, {0}, {2}, "b");
  c.transition(3, {1}, {3}, "c").transition(4, {2}, {4}, "c");
  c.assertion("not (a and b)");
  auto chart = encode(c);
  flag_on explain(explain_mode);
  search_outcome s = search(*chart);
  texts starts, news;
  for (const std::string& line : search_lines(s.log)) {
    if (line.rfind("ETAT DE DEPART: ", 0) == 0) starts.push_back(line.substr(16));
    if (line.rfind("  ==> NOUVEL ETAT: ", 0) == 0) news.push_back(line.substr(19));
  }
  EXPECT_EQ(news, (texts{"{2}", "{1}", "{4}", "{3}"}));
  EXPECT_EQ(starts, (texts{"{0}", "{2}", "{1}", "{4}", "{3}"}));
  EXPECT_EQ(s.counts.situations, 5);
}

TEST(Search, InstabilityCycleEndsTheRunWithItsTransitions)
{
  test_chart c;
  // Two loops that both turn under a: t3 and t9 fire again together.
  c.input("a").step(1, etape_IS).step(2).step(3, etape_IS).step(4);
  c.transition(3, {0}, {1}, "a").transition(5, {1}, {0}, "=1");
  c.transition(9, {2}, {3}, "a").transition(11, {3}, {2}, "=1");
  auto chart = encode(c);
  expect_stopped(*chart, "INSTABILITY CYCLE including the transitions set: {t3,t9}",
                 "CYCLE linked to : \n{0,2}\n soit {t3,t9}\n");
}

TEST(Search, UndeterminismEndsTheRunWithItsTransitions)
{
  test_chart c;
  c.input("a").step(1, etape_IS).step(2);
  c.transition(4, {0}, {1}, "not RE2");
  auto chart = encode(c);
  expect_stopped(*chart, "UNDETERMINISM OR CAUSALITY VIOLATION ! about the transitions set:{t4}",
                 "UNDETERMINISM OR CAUSALITY VIOLATION !\nabout : {0}\n soit {t4}\n");
}

namespace {

// The inner nodes that the automaton's conditions reach.
std::size_t nodes_reached(const FBA& automaton)
{
  std::vector<bdd> roots = {automaton.get_initial_state()};
  for (int i = 0; i < automaton.get_state_variables_number(); i++) {
    roots.push_back(automaton.forcing_to_0_of(i));
    roots.push_back(automaton.forcing_to_1_of(i));
  }
  for (int a = 0; a < automaton.get_actions_number(); a++) roots.push_back(automaton.emission(a));
  std::set<const bdd_node*> seen;
  std::vector<const bdd_node*> stack;
  for (const bdd& f : roots) stack.push_back(f.node());
  while (!stack.empty()) {
    const bdd_node* node = stack.back();
    stack.pop_back();
    if (!node || node->var_id < 0 || !seen.insert(node).second) continue;
    stack.push_back(node->then_node);
    stack.push_back(node->else_node);
  }
  return seen.size();
}

}  // namespace

// K branches each guarded by its own input: 1 + 2^K situations.
std::unique_ptr<tpen_BDD_fichier> branches_chart(int k)
{
  test_chart c;
  c.input("go");
  for (int i = 0; i < k; i++) c.input("x" + std::to_string(i));
  c.step(1, etape_IS);
  std::set<int> waiting;
  for (int i = 0; i < k; i++) {
    c.step(2 + 2 * i).step(3 + 2 * i);
    waiting.insert(1 + 2 * i);
  }
  c.transition(1, {0}, waiting, "go");
  for (int i = 0; i < k; i++)
    c.transition(2 + i, {1 + 2 * i}, {2 + 2 * i}, "x" + std::to_string(i));
  return encode(c);
}

// The evolutions' terms leave many dead nodes in the automaton's manager.
// Collection during the search keeps the manager within a small multiple of
// what the automaton holds.
TEST(Search, CollectionKeepsTheManagerNearItsLiveNodes)
{
  auto chart = branches_chart(8);
  search_outcome s = search(*chart);
  ASSERT_TRUE(s.automaton);
  EXPECT_EQ(s.counts.situations, 1 + 256);

  bddpp_manager* m = s.automaton->get_manager();
  const std::size_t live = nodes_reached(*s.automaton) + m->nb_vars;
  const long made = m->Bdd_total_size();
  EXPECT_LE(static_cast<std::size_t>(m->Unique_table_size()), 3 * live)
      << "live " << live << ", made " << made;
  EXPECT_GT(static_cast<std::size_t>(made), 10 * live);  // the dead nodes were many
}

// N steps in a cycle, crossed on t and not t alternately: N situations,
// each a minterm over all the steps.
std::unique_ptr<tpen_BDD_fichier> chain_chart(int n)
{
  test_chart c;
  c.input("t");
  c.step(1, etape_IS);
  for (int i = 2; i <= n; i++) c.step(i);
  for (int i = 0; i < n; i++) c.transition(1 + i, {i}, {(i + 1) % n}, i % 2 ? "not t" : "t");
  return encode(c);
}

// The writers' covers and simplifications make many nodes in the
// automaton's manager; after the C of a 200-step chain at each level the
// manager still holds a small multiple of what the automaton holds.
TEST(Search, WritersKeepTheManagerNearItsLiveNodes)
{
  auto chart = chain_chart(200);
  search_outcome s = search(*chart);
  ASSERT_TRUE(s.automaton);
  EXPECT_EQ(s.counts.situations, 200);

  bddpp_manager* m = s.automaton->get_manager();
  const std::size_t live = nodes_reached(*s.automaton) + m->nb_vars;
  for (int level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    const long made_before = m->Bdd_total_size();
    std::ostringstream c_file, h_file;
    s.automaton->c_put(c_file, h_file, level);
    EXPECT_NE(c_file.str().find("X200"), std::string::npos);
    EXPECT_LE(static_cast<std::size_t>(m->Unique_table_size()), 3 * live)
        << "live " << live << ", made " << m->Bdd_total_size() - made_before;
  }
}

// The rules build each context's cube in the chart's manager: the search
// frees them once their situation is expanded, so that the manager holds
// about what the chart itself needs however many evolutions were found.
TEST(Search, CollectionKeepsTheChartsManagerSmall)
{
  auto chart = branches_chart(8);
  bddpp_manager* m = chart->man();
  const long held_before = m->Unique_table_size(), made_before = m->Bdd_total_size();
  search_outcome s = search(*chart);
  ASSERT_TRUE(s.automaton);
  EXPECT_EQ(s.counts.evolutions, 6818);
  const long made = m->Bdd_total_size() - made_before;
  const long held = m->Unique_table_size() - held_before;
  EXPECT_LT(held, made / 4) << "made " << made;
}
