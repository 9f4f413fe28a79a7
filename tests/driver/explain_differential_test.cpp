// The command run with -explain and without it ends alike: the same exit
// status, the same standard output, the same error stream (a line that a
// run writes again at once counted once), and the same files but the .log,
// byte for byte; under -show, the same progress lines.  Without -explain,
// the search first takes each situation's evolutions in whatever order is
// cheapest and, on a refusal, searches again in the rules' order, following
// only the contexts that may conclude first; with it, the rules run context
// by context.  The charts: refusals whose transitions depend on which
// context the rules conclude first, chains whose situations split their
// contexts past the 16 splits after which the search groups them, and
// charts drawn at random.  Where the run is refused, its .log is also the
// one of the run under -show, which goes through the situations in the
// rules' order from the start.
#include "tests/support/files.h"
#include "tests/support/gt_chart.h"
#include "tests/support/process.h"
#include "tests/support/text.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace explain_differential {

// Outputs o (bool, N actions, output 0) and p (event, P actions, output 1).
using chart = gt_chart;

// What one run ended with and wrote: the files but the chart and the .log,
// by name, and the .log.
struct run_record {
  command_result result;
  std::map<std::string, std::string> files;
  std::string log;
};

run_record run(const std::string& text, std::vector<std::string> options)
{
  scratch_dir dir;
  dir.write("x.gt", text);
  options.insert(options.begin(), "x");
  run_record record;
  record.result = run_tovk(dir, options);
  for (const std::string& name : dir.entries()) {
    if (name == "x.gt") continue;
    if (name == "x.log") record.log = dir.read(name);
    else record.files[name] = dir.read(name);
  }
  return record;
}

// How a run ended, from its status and error stream.
std::string verdict(const command_result& r)
{
  if (r.status == 0) return "compiled";
  for (const char* kind : {"INSTABILITY CYCLE", "UNDETERMINISM OR CAUSALITY VIOLATION",
                           "action post-condition"})
    if (r.err.find(kind) != std::string::npos) return kind;
  return "status " + std::to_string(r.status) + ": " + r.err;
}

// The first difference between the runs with and without -explain, or "";
// `explained` receives how the run with -explain ended.
std::string difference(const std::string& text, command_result& explained)
{
  const std::vector<std::string> targets = {"-c", "-blif", "-vhdl"};
  std::vector<std::string> with_explain = targets;
  with_explain.push_back("-explain");
  const run_record plain = run(text, targets), traced = run(text, with_explain);
  explained = traced.result;
  const command_result &p = plain.result, &t = traced.result;
  if (p.timed_out || t.timed_out) return "a run did not end";
  if (p.status != t.status)
    return "status " + std::to_string(p.status) + ", with -explain " + std::to_string(t.status);
  if (p.out != t.out) return "the output:\n" + p.out + "with -explain:\n" + t.out;
  if (collapsed(without_missing_variables(p.err)) != collapsed(without_missing_variables(t.err)))
    return "the error stream:\n" + p.err + "with -explain:\n" + t.err;
  // The lines naming variables the automaton lacks come on the error
  // stream as in the log, and by situation as with -explain.
  if (missing_variables(p.err) != missing_variables(plain.log) ||
      missing_variables(t.err) != missing_variables(traced.log))
    return "the error stream and the log name other missing variables";
  if (missing_variables_by_situation(plain.log) != missing_variables_by_situation(traced.log))
    return "the missing variables:\n" + missing_variables_by_situation(plain.log) +
           "with -explain:\n" + missing_variables_by_situation(traced.log);
  for (const auto& [name, contents] : traced.files) {
    const auto found = plain.files.find(name);
    if (found == plain.files.end()) return name + " is written with -explain only";
    if (found->second != contents) return "the " + name + " files differ";
  }
  if (plain.files.size() != traced.files.size()) return "a file is written without -explain only";

  const run_record shown = run(text, {"-show"}), shown_traced = run(text, {"-show", "-explain"});
  if (shown.result.status != shown_traced.result.status)
    return "under -show, status " + std::to_string(shown.result.status) + ", with -explain " +
           std::to_string(shown_traced.result.status);
  if (shown.result.out != shown_traced.result.out)
    return "under -show, the output:\n" + shown.result.out + "with -explain:\n" +
           shown_traced.result.out;
  if (p.status != 0 && plain.log != shown.log)
    return "the log:\n" + plain.log + "under -show:\n" + shown.log;
  return "";
}

// The lines of the .log that the search writes without -explain: a line
// per situation and the lines naming missing variables, with the message
// of a refusal.
std::string search_lines(const std::string& log)
{
  std::istringstream lines(log);
  std::string result, line;
  bool searching = false;
  while (std::getline(lines, line)) {
    if (line == "COMPILATION EFFECTIVE") searching = true;
    if (searching && !line.empty()) result += line + "\n";
  }
  return result;
}

// --- Charts worked out by hand ----------------------------------------------

// Refusals where the contexts that the rules conclude first tell which
// transitions, or which action condition, the message names.
TEST(ExplainOption, RefusalsNameWhatTheRulesMeetFirst)
{
  std::string eighteen_inputs, any_but_x17;
  for (int i = 1; i <= 18; ++i) {
    eighteen_inputs += "  \"x" + std::to_string(i) + "\" : bool\n";
    if (i <= 16) any_but_x17 += "x" + std::to_string(i) + " or ";
  }
  any_but_x17 += "not x17 or x18";
  const struct {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"steps numbered out of order, a guarded transition, a sink",
       "Name: c5232\n"
       "Input:\n  \"i0\" : event\n  \"i1\" : bool\n  \"i2\" : bool\nEndInput:\n"
       "Output:\n  \"o0\" : event\nEndOutput:\n"
       "Step:\n"
       "  NS: 6 4 2\n    Action:\n      0 \"N\" : \"not i1\"\n    EndAction:\n"
       "  NS: 4 10 6\n    Action:\n      0 \"P\" : \"1\"\n    EndAction:\n"
       "  NS: 1 16 10\n    Action:\n      0 \"P\" : \"i0\"\n    EndAction:\n"
       "  NS: 5 22 14\n  IS: 3 28 18\n  IS: 2 4 22\n"
       "EndStep:\n"
       "Transition:\n"
       "  1 4 4 FR: (2) TO: (3) : \"i2 and (not i2 or not i0) and X5\",\n"
       "  2 10 8 FR: (1, 3) TO: (4) : \"i2 and i2\",\n"
       "  3 16 12 FR: (2, 5) TO:  : \"i2 and (not i1 or i2)\",\n"
       "  4 22 16 FR: (4) TO: (5) : \"i2\",\n"
       "  5 28 20 FR: (4) TO: (3) : \"not i2\",\n"
       "  6 4 24 FR: (4) TO: (0) : \"not i2 and not i0\",\n"
       "  7 10 28 FR: (4) TO: (1) : \"not i2 and not i0\",\n"
       "  8 16 32 FR: (1) TO: (1, 2) : \" : not i2\",\n"
       "  9 22 36 FR: (1, 5) TO: (3) : \"not i1\"\n"
       "EndTransition:\nLink:\nEndLinkTable:\nAssertion:\n\nEndAssertion:\n",
       "UNDETERMINISM OR CAUSALITY VIOLATION ! about the transitions set:{t3}"},
      {"transitions without upstream steps",
       "Name: s2\n"
       "Input:\n  \"i2\" : bool\n  \"i3\" : event\nEndInput:\n"
       "Output:\n  \"o\" : bool\nEndOutput:\n"
       "Step:\n  IS: 1 4 2\n  NS: 2 10 6\n  NS: 3 16 10\n  NS: 4 22 14\nEndStep:\n"
       "Transition:\n"
       "  1 4 4 FR:  TO: (2) : \"i2 and i3\",\n"
       "  2 10 8 FR: (1) TO: (2) : \"i2\",\n"
       "  3 16 12 FR: (2) TO: (3) : \"i2 and not i3\",\n"
       "  4 22 16 FR:  TO: (1) : \"i2\"\n"
       "EndTransition:\nLink:\nEndLinkTable:\nAssertion:\n\nEndAssertion:\n",
       "INSTABILITY CYCLE including the transitions set: {t4}"},
      // From step 1 the rules split on x1, then on x2 to x17, continuing
      // each time the half where the input is false: that context, after
      // 17 splits, enters step 2, whose action condition does not parse.
      // The contexts x1 cycle on t2, later.
      {"an action condition that does not parse, met after 17 splits, before a cycle",
       "Name: M\nInput:\n" + eighteen_inputs + "EndInput:\n"
       "Output:\n  \"o\" : bool\n  \"p\" : event\nEndOutput:\n"
       "Step:\n  IS: 1 4 2\n  NS: 2 4 6\n    Action:\n      1 \"P\" : \"zz\"\n    EndAction:\n"
       "EndStep:\n"
       "Transition:\n"
       "  1 8 4 FR: (0) TO: (1) : \"" + any_but_x17 + "\",\n"
       "  2 8 8 FR: (0) TO: (0) : \"x1\"\n"
       "EndTransition:\nLink:\nEndLinkTable:\nAssertion:\nEndAssertion:\n",
       "ERROR about the step :\"2\":\n    action post-condition \"zz\" is unknown"},
      // Step 1 leaves t4 undecided for not i0 and i1_pre_; step 3, entered
      // from the situation after, has an action condition that does not
      // parse: the rules go on past the undecided situation, and meet it.
      {"an action condition that does not parse after an undecided situation",
       "Name: M\nInput:\n  \"i0\" : bool\n  \"i1\" : bool\nEndInput:\n"
       "Output:\n  \"o\" : bool\n  \"p\" : event\nEndOutput:\n"
       "Step:\n  IS: 1 4 2\n  NS: 2 4 6\n"
       "  NS: 3 4 10\n    Action:\n      1 \"P\" : \"zz\"\n    EndAction:\n"
       "EndStep:\n"
       "Transition:\n"
       "  1 8 4 FR: (0) TO: (1) : \"i0\",\n"
       "  2 8 8 FR: (1) TO: (2) : \"i1\",\n"
       "  3 8 12 FR: (2) TO: (0) : \"not i0\",\n"
       "  4 8 16 FR: (0) TO:  : \"not i0 and i1_pre_\"\n"
       "EndTransition:\nLink:\nEndLinkTable:\nAssertion:\nEndAssertion:\n",
       "ERROR about the step :\"3\":\n    action post-condition \"zz\" is unknown"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.what) + ":\n" + k.text);
    command_result explained;
    EXPECT_EQ(difference(k.text, explained), "");
    EXPECT_EQ(explained.status, 1);
    EXPECT_NE(explained.err.find(k.message), std::string::npos) << explained.err;
  }
}

// A transition left undecided in the first situation, after evolutions
// that enter a step whose event action reads a previous value: copying
// that emission into the automaton names b_pre_, which the automaton
// lacks.  The rules go on through every situation, each evolution into
// step 3 naming it, and refuse at the end; so must the run without
// -explain, writing the same lines on the error stream and in the .log.
// The same with a third input and an assertion.
TEST(ExplainOption, AnUndecidedRefusalNamesTheMissingVariablesAsWithIt)
{
  const std::string steps =
      "Output:\n  \"o\" : event\nEndOutput:\n"
      "Step:\n  IS: 1 4 2\n  NS: 2 4 6\n"
      "  NS: 3 4 10\n    Action:\n      0 \"P\" : \"b_pre_\"\n    EndAction:\n"
      "EndStep:\n"
      "Transition:\n"
      "  1 4 4 FR: (0) TO: (1) : \"a and not FE1\",\n"
      "  2 4 8 FR: (0) TO: (2) : \"not a and b\"\n"
      "EndTransition:\nLink:\nEndLinkTable:\n";
  const std::string r1 = "Name: r1\nInput:\n  \"a\" : bool\n  \"b\" : bool\nEndInput:\n" + steps +
                         "Assertion:\nEndAssertion:\n";
  const std::string r2 = "Name: r2\nInput:\n  \"a\" : bool\n  \"b\" : bool\n  \"c\" : bool\n"
                         "EndInput:\n" + steps + "Assertion:\n  \"not (b and c)\"\nEndAssertion:\n";
  const std::string expected_log =
      "COMPILATION EFFECTIVE\n"
      "PFI_symbolique termine\n"
      "variable b_pre_not found in new space\n"
      "PFI_symbolique termine\n"
      "UNDETERMINISM OR CAUSALITY VIOLATION !\n"
      "about : {0}\n"
      " soit {t1}\n";
  for (const std::string& text : {r1, r2}) {
    SCOPED_TRACE(text);
    command_result explained;
    EXPECT_EQ(difference(text, explained), "");
    const run_record plain = run(text, {"-c"});
    EXPECT_EQ(plain.result.status, 1);
    EXPECT_EQ(plain.result.err,
              "variable b_pre_not found in new space\n"
              "UNDETERMINISM OR CAUSALITY VIOLATION ! about the transitions set:{t1}\n\n"
              "  --> break compilation processing ...\n\n");
    EXPECT_EQ(search_lines(plain.log), expected_log);
  }
}

// An assertion that reads a previous value: the rules simplify each
// context by it, and the condition of an evolution may keep i2_pre_, which
// copying it into the automaton names, evolution by evolution in every
// situation the rules go through, up to the refusal of t9 left undecided.
// Without -explain the same lines come, in the same order.
TEST(ExplainOption, AnAssertionThatReadsAPreviousValueNamesItAsWithIt)
{
  const std::string f1 =
      "Name: f1\n"
      "Input:\n  \"i2\" : bool\n  \"i4\" : bool\n  \"i5\" : event\nEndInput:\n"
      "Output:\n  \"o0\" : bool\n  \"o1\" : event\n  \"o2\" : bool\nEndOutput:\n"
      "Step:\n  IS: 6 4 2\n  NS: 20 10 6\n  NS: 89 16 10\n  NS: 82 22 14\n  NS: 41 28 18\n"
      "  NS: 1 4 22\nEndStep:\n"
      "Transition:\n"
      "  3 4 4 FR: (3) TO: (4) : \"1\",\n"
      "  5 10 8 FR: (1) TO: (3) : \"not i4\",\n"
      "  6 16 12 FR: (0) TO: (1) : \"1\",\n"
      "  7 22 16 FR: (1) TO: (2) : \"(i2 xor not i5)\",\n"
      "  9 28 20 FR: (3, 4) TO: (5) : \"1\"\n"
      "EndTransition:\nLink:\nEndLinkTable:\n"
      "Assertion:\n  \"not i2_pre_ or i5\"\nEndAssertion:\n";
  command_result explained;
  EXPECT_EQ(difference(f1, explained), "");
  EXPECT_EQ(explained.status, 1);
  const run_record plain = run(f1, {"-c"});
  EXPECT_EQ(plain.result.status, 1);
  EXPECT_EQ(collapsed(plain.result.err), collapsed(explained.err));
  EXPECT_EQ(missing_variables(plain.result.err), missing_variables(explained.err));
  EXPECT_NE(plain.result.err.find("variable i2_pre_not found in new space\n"
                                  "UNDETERMINISM OR CAUSALITY VIOLATION ! about the transitions "
                                  "set:{t9}"),
            std::string::npos)
      << plain.result.err;
}

// Chains whose situations, at the larger sizes, split their contexts past
// the 16 splits after which the search groups them: their transitions read
// one or two inputs each, declared side by side or far apart, with the
// edges of their steps; the inputs chain closed on i0 loops, the cycle
// behind K initial steps is met after K splits, and a transition that the
// rules leave undecided from step 1 refuses the first situation, the
// others reachable all the same.
TEST(ExplainOption, ChainsEndAsWithoutIt)
{
  auto i = [](int j) { return "i" + std::to_string(j); };
  auto re = [](int j) { return "RE" + std::to_string(j + 1); };
  auto pair = [](int j, const char* op) {
    return "a" + std::to_string(j) + op + "b" + std::to_string(j);
  };
  std::vector<std::pair<std::string, chart>> charts;
  // Fewer under the sanitizer, where each run of the command costs several
  // times more.
#if defined(__SANITIZE_ADDRESS__)
  const std::vector<int> sizes = {9}, or_sizes = {3}, cycles = {3, 9};
#else
  const std::vector<int> sizes = {5, 9, 12}, or_sizes = {3, 6}, cycles = {3, 6, 9};
#endif
  for (int n : sizes) {
    const std::string size = " " + std::to_string(n);
    charts.push_back({"waits" + size, chain_chart(single_inputs(n), n, [&](int j) {
      return j % 4 == 1 ? i(j) + " and not " + re(j) : i(j);
    }, "not i0")});
    charts.push_back({"either" + size, chain_chart(paired_inputs(n, false), n, [&](int j) {
      return "(" + pair(j, " or ") + ") and " + re(j);
    }, "not a0 and not b0")});
    charts.push_back({"both" + size, chain_chart(paired_inputs(n, true), n, [&](int j) {
      return j % 4 == 1 ? pair(j, " and ") + " and not " + re(j) : pair(j, " and ");
    }, "not a0 and not b0")});
    charts.push_back({"leaves" + size, chain_chart(single_inputs(n), n, [&](int j) {
      return j % 4 == 1 ? i(j) + " and FE" + std::to_string(j) : i(j);
    }, "not i0")});
    charts.push_back({"ring" + size, chain_chart(single_inputs(n), n, i, "i0")});
    chart undecided = chain_chart(single_inputs(n), n, i, "not i0");
    undecided.transitions.push_back({{0}, {}, "not i0 and i1_pre_"});
    charts.push_back({"undecided" + size, undecided});
    // Assertions that the rules read: on the first two inputs, on every
    // fourth pair; and on an input while a step is active, which they read
    // as no assertion.
    chart exclusive = chain_chart(single_inputs(n), n, i, "not i0");
    exclusive.assertions = {"not (i0 and i1)"};
    charts.push_back({"exclusive" + size, exclusive});
    chart exclusives = exclusive;
    exclusives.assertions.clear();
    for (int j = 0; 4 * j + 1 < n; ++j)
      exclusives.assertions.push_back("not (" + i(4 * j) + " and " + i(4 * j + 1) + ")");
    charts.push_back({"exclusives" + size, exclusives});
    chart exclusivex = exclusive;
    exclusivex.assertions = {"not (X3 and i2)"};
    charts.push_back({"exclusivex" + size, exclusivex});
  }
  // Their files hold a product per way through the chain, 2^N of them.
  for (int n : or_sizes) {
    const std::string size = " " + std::to_string(n);
    auto either = [&](int j) { return pair(j, " or "); };
    charts.push_back({"orsi" + size, chain_chart(paired_inputs(n, true), n, either, "not a0 and not b0")});
    charts.push_back({"ors" + size, chain_chart(paired_inputs(n, false), n, either, "not a0 and not b0")});
  }
  for (int k : cycles) charts.push_back({"cyc " + std::to_string(k), cycle_behind_initial_steps(k)});
  std::set<std::string> endings;
  for (const auto& [name, c] : charts) {
    SCOPED_TRACE(name + ":\n" + c.text("M"));
    command_result explained;
    EXPECT_EQ(difference(c.text("M"), explained), "");
    endings.insert(verdict(explained));
  }
  EXPECT_EQ(endings, (std::set<std::string>{"compiled", "INSTABILITY CYCLE",
                                            "UNDETERMINISM OR CAUSALITY VIOLATION"}));
}

// --- Charts drawn at random --------------------------------------------------

// Charts of two to five steps over the inputs a, b (bool) and e (event),
// whose receptivities read inputs, previous values, step activities, step
// edges and RTL<N>, some guarded; sources and sinks of transitions.
class chart_drawer {
 public:
  explicit chart_drawer(unsigned seed) : draw(seed) {}

  chart next()
  {
    chart c;
    c.inputs = {{"a", "bool"}, {"b", "bool"}, {"e", "event"}};
    steps = uniform(2, 5);
    for (int s = 1; s <= steps; ++s) {
      chart::step_t st = step(s, s == 1 || uniform(0, 4) == 0);
      if (uniform(0, 2) == 0) st.actions.push_back({0, pick({"1", "a", "not b", "X1"})});
      if (uniform(0, 3) == 0) st.actions.push_back({1, pick({"1", "e", "a and b"})});
      // Event actions that read what the automaton lacks.
      if (uniform(0, 3) == 0)
        st.actions.push_back({1, pick({"a_pre_", "b_pre_ or e", "RE" + std::to_string(s),
                                       "FE1", "RTL" + std::to_string(s) + " and a"})});
      c.steps.push_back(st);
    }
    const int transitions = uniform(1, steps + 2);
    for (int t = 0; t < transitions; ++t) {
      chart::transition_t tr;
      const int upstream = uniform(0, 9) == 0 ? 0 : uniform(1, 2);
      const int downstream = uniform(0, 6) == 0 ? 0 : uniform(1, 2);
      for (int k = 0; k < upstream; ++k) add_step(tr.from);
      for (int k = 0; k < downstream; ++k) add_step(tr.to);
      tr.receptivity = condition(2);
      if (uniform(0, 7) == 0) tr.receptivity += " : " + condition(0);
      c.transitions.push_back(tr);
    }
    // Assertions now and then: on inputs, or on an input while a step is
    // active; or reading a previous value or an edge, which the automaton
    // lacks, so that the conditions of the evolutions may name them.
    if (uniform(0, 3) == 0)
      c.assertions.push_back(pick({"not (a and b)", "a or b", "not (b and X1)", "not a_pre_ or e",
                                   "not (a and RE1)", "b or FE2"}));
    return c;
  }

 private:
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); }
  std::string pick(const std::vector<std::string>& among)
  {
    return among[static_cast<std::size_t>(uniform(0, static_cast<int>(among.size()) - 1))];
  }
  void add_step(std::set<int>& positions) { positions.insert(uniform(0, steps - 1)); }
  std::string variable()
  {
    const std::string kind = pick({"a", "a", "b", "e", "a_pre_", "X", "RE", "RE", "FE", "RTL", "1"});
    if (kind == "X" || kind == "RE" || kind == "FE" || kind == "RTL")
      return kind + std::to_string(uniform(1, steps));
    return kind;
  }
  std::string condition(int depth)
  {
    if (depth == 0 || uniform(0, 2) == 0) {
      const std::string v = variable();
      return uniform(0, 2) == 0 && v != "1" ? "not " + v : v;
    }
    return "(" + condition(depth - 1) + (uniform(0, 1) ? " and " : " or ") +
           condition(depth - 1) + ")";
  }

  std::mt19937 draw;
  int steps = 0;
};

// A third of them under the sanitizer.
TEST(ExplainOption, ChartsDrawnAtRandomEndAsWithoutIt)
{
#if defined(__SANITIZE_ADDRESS__)
  const int charts = 8;
#else
  const int charts = 24;
#endif
  chart_drawer drawer(20261218);
  std::map<std::string, int> endings;
  int failures = 0;
  for (int drawn = 0; drawn < charts && failures < 3; ++drawn) {
    const chart c = drawer.next();
    command_result explained;
    const std::string found = difference(c.text("M"), explained);
    ++endings[verdict(explained)];
    if (found.empty()) continue;
    ++failures;
    ADD_FAILURE() << "chart " << drawn << ": " << found << "\n" << c.text("M");
  }
  // The charts reach every verdict.
  EXPECT_GT(endings["compiled"], 0);
  EXPECT_GT(endings["INSTABILITY CYCLE"], 0);
  EXPECT_GT(endings["UNDETERMINISM OR CAUSALITY VIOLATION"], 0);
  EXPECT_EQ(endings.size(), 3u) << "a run ended otherwise";
}

}  // namespace explain_differential
