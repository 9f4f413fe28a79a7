// A compilation traced (-explain) and the same compilation untraced reach
// the same verdict: the chart compiles, or is refused as unstable, or as
// undetermined, in both, with the same message; where it compiles, every
// file written is the same.  The untraced search may cut the input space
// into fewer, wider contexts than the traced one: these cases check that it
// cuts it wider only where the outcome cannot depend on the cut.  It may
// also group the contexts of a situation, computing the outcome of every
// input at once and following only the contexts that conclude first with
// each outcome: these cases group every situation at its first split and
// check each context so followed against its outcome.  The charts read every kind of
// variable a receptivity can name: Boolean inputs and their previous values
// (a_pre_), event inputs, step activities (X<N>), step edges (RE<N>, FE<N>)
// and RTL<N>, with guards, several upstream and downstream steps, and
// transitions without upstream or without downstream steps.  Untraced, the
// run also writes the traced run's error stream (a line written again at
// once counted once), and, where refused, the log of the search in the
// rules' order: a line for every situation that search goes through.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/tovk_search.h"
#include "compiler_test_util.h"
#include "tests/support/capture_stderr.h"
#include "tests/support/gt_chart.h"
#include "tests/support/text.h"
#include "utils/mode_flags.h"
#include "utils/run_error.h"

namespace traced_search {

// A chart as data, so that a failing case can be shown in the .gt format.
using chart_data = gt_chart;

// The chart built as the .gt reader would build it.  Outputs: o (bool, N
// actions) and p (event, P actions).
void build(const chart_data& chart, test_chart& c)
{
  for (const auto& [name, type] : chart.inputs) c.input(name, type);
  c.output("o", "bool").output("p", "event");
  for (const chart_data::step_t& s : chart.steps) {
    c.step(s.number, s.initial ? etape_IS : etape_NS);
    for (const auto& [output, condition] : s.actions)
      c.action(output, output == 0 ? 1 : 4, condition);
  }
  int number = 1;
  for (const chart_data::transition_t& t : chart.transitions)
    c.transition(number++, t.from, t.to, t.receptivity);
  for (const std::string& assertion : chart.assertions) c.assertion(assertion);
}

// What a compilation gives: "compiled" with its files, or the kind of its
// refusal with its message (which names the transitions); what it wrote on
// the error stream; and for a refusal untraced, its log (a traced log holds
// the trace besides).
struct outcome {
  std::string verdict;
  std::string message;
  std::map<std::string, std::string> files;
  std::string errors;
  std::string log;
  // The lines naming variables the automaton lacks, by situation (see
  // missing_variables_by_situation), and whether the error stream holds
  // those of the log, in the same order.
  std::string missing;
  bool missing_alike = true;
};

// Sets the splits after which an untraced situation groups its contexts,
// for the life of the object; the mismatches of grouping must stay none.
struct grouping_after {
  explicit grouping_after(int splits) : kept(pfi_splits_before_grouping)
  {
    pfi_splits_before_grouping = splits;
  }
  ~grouping_after()
  {
    pfi_splits_before_grouping = kept;
    EXPECT_EQ(pfi_grouping_mismatches, 0);
  }
  int kept;
};

// Sets explain_mode for the life of the object.
struct trace_flag {
  explicit trace_flag(bool on) { explain_mode = on ? 1 : 0; }
  ~trace_flag() { explain_mode = 0; }
};

// Sets show_mode for the life of the object, the progress lines kept off
// the test's output.
struct show_flag {
  explicit show_flag(bool on) { show_mode = on ? 1 : 0; }
  ~show_flag() { show_mode = 0; }
  capture_stdout progress;
};

// The search as the command makes it, traced as under -explain or not, and
// with its progress lines as under -show or not, then the files of the
// automaton at levels 0 and 2 (without the clean-up of the manager).
outcome compile(const chart_data& chart, bool traced, bool shown = false)
{
  test_chart c;
  build(chart, c);
  auto f = encode(c);
  outcome result;
  std::unique_ptr<FBA> automaton;
  std::ostringstream log;
  // The error stream but the lines naming missing variables, which come
  // as in the log.
  auto keep_errors = [&](const std::string& errors) {
    result.errors = collapsed(without_missing_variables(errors));
    result.missing = missing_variables_by_situation(log.str());
    result.missing_alike = missing_variables(errors) == missing_variables(log.str());
  };
  try {
    const capture_stderr errors;
    const trace_flag flag(traced);
    const show_flag progress(shown);
    try {
      automaton.reset(genere_FBA_symbolique(*f, log));
    } catch (const run_error&) {
      keep_errors(errors.text());
      throw;
    }
    keep_errors(errors.text());
  } catch (const run_error& e) {
    const std::string text = e.text();
    result.message = text;
    if (text.find("INSTABILITY CYCLE") == 0) result.verdict = "unstable";
    else if (text.find("UNDETERMINISM OR CAUSALITY VIOLATION") == 0)
      result.verdict = "undetermined";
    else result.verdict = text;
    if (!traced) result.log = log.str();
    return result;
  }
  result.verdict = "compiled";
  for (int level : {0, 2}) {
    const std::string suffix = "-O" + std::to_string(level);
    std::ostringstream fba, doc, c_file, h_file;
    automaton->FBA_put(fba, level);
    automaton->DOC_put(doc, level);
    automaton->c_put(c_file, h_file, level);
    result.files[".fba" + suffix] = fba.str();
    result.files[".doc" + suffix] = doc.str();
    result.files[".c" + suffix] = c_file.str();
    result.files[".h" + suffix] = h_file.str();
  }
  return result;
}

// Splits after which no situation groups its contexts.
constexpr int never = 1 << 30;

// The first difference between the log of an untraced refusal and the log
// of the same compilation under -show, whose situations never group, or "".
// The latter goes through the situations in the rules' order from the
// start, and through every one where the rules go on after the refusing
// one: either way the log holds a line for every situation the rules go
// through, and the lines naming missing variables come in the same order,
// once each where evolutions are joined (see
// missing_variables_by_situation).
std::string log_difference(const outcome& untraced, const chart_data& chart)
{
  if (untraced.verdict == "compiled") return "";
  const grouping_after ungrouped(never);
  const outcome reference = compile(chart, false, true);
  if (without_missing_variables(reference.log) == without_missing_variables(untraced.log) &&
      reference.missing == untraced.missing)
    return "";
  return "untraced, the log:\n" + untraced.log + "under -show, never grouped:\n" + reference.log;
}

// The first difference between the untraced compilation of the chart (as
// under -show when `shown`) and the traced one, or "".
std::string difference_from(const outcome& traced, const chart_data& chart, bool shown = false)
{
  const long mismatches = pfi_grouping_mismatches;
  const outcome untraced = compile(chart, false, shown);
  if (pfi_grouping_mismatches != mismatches) {
    pfi_grouping_mismatches = mismatches;
    return "a grouped context concluded outside the part of its outcome";
  }
  if (untraced.verdict != traced.verdict)
    return "untraced: " + untraced.verdict + ", traced: " + traced.verdict;
  if (untraced.message != traced.message)
    return "untraced: " + untraced.message + "traced: " + traced.message;
  for (const auto& [name, text] : traced.files)
    if (untraced.files.at(name) != text) return "the " + name + " files differ";
  if (untraced.errors != traced.errors)
    return "untraced, the error stream:\n" + untraced.errors + "traced:\n" + traced.errors;
  if (!untraced.missing_alike || !traced.missing_alike)
    return "the error stream and the log name other missing variables";
  if (untraced.missing != traced.missing)
    return "untraced, the missing variables:\n" + untraced.missing + "traced:\n" + traced.missing;
  return log_difference(untraced, chart);
}

// The same, `verdict` receiving the traced one's verdict.
std::string difference(const chart_data& chart, std::string& verdict)
{
  const outcome traced = compile(chart, true);
  verdict = traced.verdict;
  return difference_from(traced, chart);
}

// --- Charts worked out by hand ---------------------------------------------

// Each is refused by the rules followed step by step; untraced, a wider cut
// of the contexts once made the verdict another.
TEST(TracedSearch, ReachesTheVerdictOfTheFullRules)
{
  const struct {
    const char* what;
    chart_data chart;
    const char* verdict;
  } cases[] = {
      // With a = 0, t2 is counted on to fire (step 1 active, step 4
      // entered), yet t1 takes step 1 first.
      {"a receptivity reading an edge of a step never entered",
       {{{"a", "bool"}},
        {step(1, true), step(2, true), step(3, false, {{0, "1"}}), step(4), step(6), step(8)},
        {{{0}, {2}, "1"},
         {{0, 3}, {}, "RE6 or not a"},
         {{1}, {3}, "1"},
         {{4}, {4}, "not RE6"},
         {{4, 5}, {}, "a"}}},
       "undetermined"},
      // With a = 1, t1 fires again.
      {"a receptivity reading its own step's edge",
       {{{"a", "bool"}},
        {step(1, true, {{0, "1"}}), step(2)},
        {{{0}, {0}, "not RE1 or a"}, {{0, 1}, {0}, "not a"}}},
       "unstable"},
      // With a = 0, t2 is counted on to fire, yet t1 takes step 1 first;
      // only t4, which nothing enters, reads a alone.
      {"a previous value, the input read alone by a transition far away",
       {{{"a", "bool"}},
        {step(1, true), step(2, true), step(3), step(4), step(5, false, {{0, "1"}}), step(6)},
        {{{0}, {2}, "1"}, {{0, 3}, {4}, "a_pre_ or not a"}, {{1}, {3}, "1"}, {{5}, {5}, "a"}}},
       "undetermined"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.what) + ":\n" + k.chart.text("drawn"));
    EXPECT_EQ(compile(k.chart, true).verdict, k.verdict);
    EXPECT_EQ(compile(k.chart, false).verdict, k.verdict);
    const grouping_after first_split(0);
    std::string verdict;
    EXPECT_EQ(difference(k.chart, verdict), "");
  }
}

// Charts on which a grouping that gets one thing wrong concludes otherwise
// than the rules, each the smallest found for its fault; grouped from the
// first split of every situation.
TEST(TracedSearch, GroupedContextsReachTheVerdictOfTheFullRules)
{
  const struct {
    const char* what;
    chart_data chart;
    const char* message;
  } cases[] = {
      // Split on c: the half continued (not c) cycles on t1 alone and
      // concludes first; the half queued cycles on t1 and t2.
      {"the first context to conclude names the cycle",
       {{{"c", "bool"}},
        {step(1, true), step(2)},
        {{{}, {1}, "1"}, {{}, {}, "(c and RE2)"}}},
       "INSTABILITY CYCLE including the transitions set: {t1}"},
      // The half queued by a split computes Tpf, Tsf and Tk afresh and
      // fires at once; the half continued first learns from the sets
      // computed before the split, a round later.
      {"the queued half of a split takes its sets afresh",
       {{{"d", "bool"}, {"e", "event"}},
        {step(2), step(5, true), step(7)},
        {{{}, {}, "d"}, {{}, {2}, "(e or FE2)"}, {{2}, {}, "not d"}}},
       "INSTABILITY CYCLE including the transitions set: {t1,t2}"},
      {"the continued half of a split learns from the sets it had",
       {{{"a", "bool"}, {"b", "bool"}, {"c", "bool"}},
        {step(2), step(3), step(4, true), step(5)},
        {{{0}, {1}, "1"}, {{1}, {}, "a"}, {{2}, {3}, "b"}, {{3}, {}, "((not a or RE2) or c_pre_)"}}},
       "UNDETERMINISM OR CAUSALITY VIOLATION ! about the transitions set:{t4}"},
      // A context that neither fires, learns nor splits has not settled
      // while its Tpf brings edges not yet known.
      {"edges still to be learnt from Tpf",
       {{{"b", "bool"}, {"d", "bool"}},
        {step(2, true), step(3)},
        {{{}, {}, "(not d and not RE3)"},
         {{0}, {1}, "(b or not FE2)"},
         {{1}, {}, "(d or not b)"},
         {{1}, {}, "1"}}},
       "INSTABILITY CYCLE including the transitions set: {t1}"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.what) + ":\n" + k.chart.text("drawn"));
    const grouping_after first_split(0);
    const long grouped = pfi_grouped_situations;
    std::string verdict;
    EXPECT_EQ(difference(k.chart, verdict), "");
    EXPECT_GT(pfi_grouped_situations, grouped);
    EXPECT_EQ(compile(k.chart, false).message.find(k.message), 0u);
  }
}

// Charts refused where the contexts that the rules conclude first and the
// outcomes computed for every input tell apart which transitions the
// refusal names: the message must be the rules' whether the situations
// group past 16 splits (as the command groups them), at their first split,
// or never.
TEST(TracedSearch, RefusalsNameTheTransitionsOfTheRulesFirstContext)
{
  const struct {
    const char* what;
    chart_data chart;
    const char* message;
  } cases[] = {
      // Steps numbered out of their order, two of them initial; t8 with a
      // guard and no receptivity, t3 without downstream step.
      {"steps numbered out of order, a guarded transition",
       {{{"i0", "event"}, {"i1", "bool"}, {"i2", "bool"}},
        {step(6, false, {{0, "not i1"}}), step(4, false, {{1, "1"}}), step(1, false, {{1, "i0"}}),
         step(5), step(3, true), step(2, true)},
        {{{2}, {3}, "i2 and (not i2 or not i0) and X5"},
         {{1, 3}, {4}, "i2 and i2"},
         {{2, 5}, {}, "i2 and (not i1 or i2)"},
         {{4}, {5}, "i2"},
         {{4}, {3}, "not i2"},
         {{4}, {0}, "not i2 and not i0"},
         {{4}, {1}, "not i2 and not i0"},
         {{1}, {1, 2}, " : not i2"},
         {{1, 5}, {3}, "not i1"}}},
       "UNDETERMINISM OR CAUSALITY VIOLATION ! about the transitions set:{t3}"},
      // Two transitions without upstream steps: t4 fires in every round
      // while i2 holds.
      {"transitions without upstream steps",
       {{{"i2", "bool"}, {"i3", "event"}},
        {step(1, true), step(2), step(3), step(4)},
        {{{}, {2}, "i2 and i3"}, {{1}, {2}, "i2"}, {{2}, {3}, "i2 and not i3"}, {{}, {1}, "i2"}}},
       "INSTABILITY CYCLE including the transitions set: {t4}"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.what) + ":\n" + k.chart.text("drawn"));
    const outcome traced = compile(k.chart, true);
    EXPECT_EQ(traced.message.find(k.message), 0u) << traced.message;
    for (int splits : {16, 0, never}) {
      const grouping_after grouping(splits);
      EXPECT_EQ(difference_from(traced, k.chart), "") << "grouped after " << splits << " splits";
    }
  }
}

// chain_chart over the inputs i0 to i<N-1>, and r.
template <class Receptivity>
chart_data read_chain(int n, Receptivity receptivity, const std::string& last)
{
  std::vector<std::string> inputs = single_inputs(n);
  inputs.push_back("r");
  return chain_chart(inputs, n, receptivity, last);
}

// Chains whose transitions wait a reaction in their step, fire only in the
// reaction that entered it, or read the previous value of their input, at
// sizes where the rules split their contexts many times: at the first
// split, past 16 splits (as the command groups) and never grouped.  The
// last one moves through nine steps in one reaction: its inputs are
// queued nine times.
TEST(TracedSearch, ChainsReachTheVerdictOfTheFullRules)
{
  auto input = [](int j) { return "i" + std::to_string(j); };
  std::vector<std::pair<std::string, chart_data>> chains;
#if defined(__SANITIZE_ADDRESS__)
  const std::vector<int> sizes = {5, 9};
#else
  const std::vector<int> sizes = {5, 9, 13};
#endif
  for (int n : sizes) {
    const std::string size = " " + std::to_string(n);
    chains.push_back({"waits" + size, read_chain(n, [&](int j) {
      return j % 4 == 1 ? input(j) + " and not RE" + std::to_string(j + 1) : input(j);
    }, "not i0")});
    chains.push_back({"entries" + size, read_chain(n, [&](int j) {
      return input(j) + " and RE" + std::to_string(j + 1);
    }, "not i0")});
    chains.push_back({"edges" + size, read_chain(n, [&](int j) {
      return input(j) + " and not " + input(j) + "_pre_";
    }, "r")});
  }
  chains.push_back({"moves 9", read_chain(10, input, "not i0 and not RE11")});
  for (const auto& [name, chart] : chains) {
    SCOPED_TRACE(name + ":\n" + chart.text("drawn"));
    const outcome traced = compile(chart, true);
    for (int splits : {0, 16, 1 << 30}) {
      const grouping_after grouping(splits);
      EXPECT_EQ(difference_from(traced, chart), "") << "grouped after " << splits << " splits";
    }
  }
}

// chain_chart over the inputs a0 to a<N-1> and b0 to b<N-1>, declared side
// by side (a0, b0, a1, b1, ...) or all the a's first, the last transition
// reading "not a0 and not b0".
template <class Receptivity>
chart_data pair_chain(int n, bool side_by_side, Receptivity receptivity)
{
  return chain_chart(paired_inputs(n, side_by_side), n, receptivity, "not a0 and not b0");
}

// Chains whose transitions read two inputs each, declared side by side or
// far apart (the outcomes of every input are then computed over the inputs
// in the order the transitions read them), wait a reaction or fire only in
// the reaction that left the step before; and two refused: the inputs
// chain closed on i0, which loops with every input true, and the cycle
// behind K initial steps, whose contexts split K times before it.  Each at
// the first split, past 16 splits and never grouped.
TEST(TracedSearch, ChainsOfPairsAndRefusedChainsReachTheVerdictOfTheFullRules)
{
  auto input = [](int j) { return "i" + std::to_string(j); };
  auto pair = [](int j, const char* op) {
    return "a" + std::to_string(j) + op + "b" + std::to_string(j);
  };
  struct chain {
    std::string name;
    chart_data chart;
    std::string message;  // of a refusal
  };
  std::vector<chain> chains;
#if defined(__SANITIZE_ADDRESS__)
  const std::vector<int> sizes = {5, 9}, or_sizes = {3, 5}, cycles = {3, 6};
#else
  const std::vector<int> sizes = {5, 9, 13}, or_sizes = {3, 7}, cycles = {3, 6, 9};
#endif
  for (int n : sizes) {
    const std::string size = " " + std::to_string(n);
    chains.push_back({"either" + size, pair_chain(n, false, [&](int j) {
      return "(" + pair(j, " or ") + ") and RE" + std::to_string(j + 1);
    }), ""});
    chains.push_back({"both" + size, pair_chain(n, true, [&](int j) {
      return j % 4 == 1 ? pair(j, " and ") + " and not RE" + std::to_string(j + 1)
                        : pair(j, " and ");
    }), ""});
    chains.push_back({"leaves" + size, read_chain(n, [&](int j) {
      return j % 4 == 1 ? input(j) + " and FE" + std::to_string(j) : input(j);
    }, "not i0"), ""});
    chains.push_back({"ring" + size, read_chain(n, input, "i0"),
                      "INSTABILITY CYCLE including the transitions set: {t1}"});
  }
  // Their files hold a product per way through the chain, 2^N of them.
  for (int n : or_sizes) {
    const std::string size = " " + std::to_string(n);
    chains.push_back({"orsi" + size, pair_chain(n, true, [&](int j) { return pair(j, " or "); }), ""});
    chains.push_back({"ors" + size, pair_chain(n, false, [&](int j) { return pair(j, " or "); }), ""});
  }
  for (int k : cycles)
    chains.push_back({"cyc " + std::to_string(k), cycle_behind_initial_steps(k),
                      "INSTABILITY CYCLE including the transitions set: {t" +
                          std::to_string(k + 1) + "}"});
  for (const auto& [name, chart, message] : chains) {
    SCOPED_TRACE(name + ":\n" + chart.text("drawn"));
    const outcome traced = compile(chart, true);
    if (message.empty()) EXPECT_EQ(traced.verdict, "compiled");
    else EXPECT_EQ(traced.message.find(message), 0u) << traced.message;
    for (int splits : {0, 16, never}) {
      const grouping_after grouping(splits);
      EXPECT_EQ(difference_from(traced, chart), "") << "grouped after " << splits << " splits";
    }
  }
}

// A chain that reads inputs only beside a loop of two steps of its own,
// crossed on `go` and back on `back`: the loop's receptivities read step
// edges or previous values.  The chain's steps wait for "a<j> or b<j>",
// the inputs declared side by side, and it closes on "not a0 and not b0".
chart_data chain_beside_loop(int n, const std::string& go, const std::string& back)
{
  chart_data chart = chain_chart(paired_inputs(n, true), n, [](int j) {
    return "a" + std::to_string(j) + " or b" + std::to_string(j);
  }, "not a0 and not b0");
  chart.inputs.push_back({"u", "bool"});
  const int first = n + 1;
  chart.steps.push_back(step(first + 1, true, {{1, "1"}}));
  chart.steps.push_back(step(first + 2));
  chart.transitions.push_back({{first}, {first + 1}, go});
  chart.transitions.push_back({{first + 1}, {first}, back});
  return chart;
}

// A chain reading inputs only joined to a part that reads step edges or
// previous values.  Where every receptivity shows its inputs ("u and not
// RE<k>": the loop's step entered in the reaction waits), the untraced
// search cuts the whole chart wider and decides each input at once; where
// one does not ("u or not RE<k>", "u_pre_ or u"), it cuts as the rules do.
// The last two read an input of the chain in the loop.  Each at the first
// split, past 16 splits and never grouped.
TEST(TracedSearch, ChainsBesideAnEdgeReadingLoopReachTheVerdictOfTheFullRules)
{
  auto re = [](int n) { return std::to_string(n + 2); };  // the loop's first step
  struct joined {
    std::string name;
    chart_data chart;
    bool shown;  // every receptivity shows its inputs
  };
  std::vector<joined> charts;
#if defined(__SANITIZE_ADDRESS__)
  const std::vector<int> sizes = {3, 5};
#else
  const std::vector<int> sizes = {3, 5, 7};
#endif
  for (int n : sizes) {
    const std::string size = " " + std::to_string(n);
    charts.push_back({"waits" + size, chain_beside_loop(n, "u and not RE" + re(n), "not u"), true});
    charts.push_back({"enters" + size, chain_beside_loop(n, "u and RE" + re(n), "not u"), true});
    charts.push_back({"leaves" + size,
                      chain_beside_loop(n, "u and not u_pre_", "not u and FE" + re(n)), true});
    charts.push_back({"or edge" + size, chain_beside_loop(n, "u or not RE" + re(n), "not u"), false});
    charts.push_back({"or previous" + size, chain_beside_loop(n, "u_pre_ or u", "not u"), false});
    charts.push_back({"shared input" + size,
                      chain_beside_loop(n, "a0 and not RE" + re(n), "not a0"), true});
    charts.push_back({"shared, hidden" + size,
                      chain_beside_loop(n, "a1 or RE" + re(n), "not a1 and not b0"), false});
  }
  for (const auto& [name, chart, shown] : charts) {
    SCOPED_TRACE(name + ":\n" + chart.text("drawn"));
    test_chart c;
    build(chart, c);
    EXPECT_EQ(encode(c)->receptivities_show_their_inputs(), shown);
    const outcome traced = compile(chart, true);
    for (int splits : {0, 16, never}) {
      const grouping_after grouping(splits);
      EXPECT_EQ(difference_from(traced, chart), "") << "grouped after " << splits << " splits";
    }
  }
}

// Where the rules are followed (the refusals found again in the rules'
// order, and every search under -show), each situation grouped at its
// first split: a chart for each way in which the following leaves out
// contexts, or reads the outcomes of every input.
TEST(TracedSearch, FollowedContextsReachTheVerdictOfTheFullRules)
{
  auto either = [](int j) { return "a" + std::to_string(j) + " or b" + std::to_string(j); };
  const struct {
    const char* what;
    chart_data chart;
    const char* message;  // of a refusal
  } cases[] = {
      // From step 1, the contexts a0 and (not a0, b0) both fire t1 and
      // reach one state: the second is dropped, its inputs joined to the
      // first one's evolutions.
      {"a unit that reaches the state of an earlier one", pair_chain(3, true, either), ""},
      // The initial situation splits on y1 to y4 before t5 cycles: only
      // the inputs that cycle are followed.
      {"the cycling inputs alone followed", cycle_behind_initial_steps(4),
       "INSTABILITY CYCLE including the transitions set: {t5}"},
      // Split on a: the context not a, continued first, is left undecided
      // by t2 (c_pre_ is never valued); the context a cycles, and the cycle
      // is the verdict.
      {"a cycle in a context after an undecided one",
       {{{"a", "bool"}, {"c", "bool"}},
        {step(1, true), step(2)},
        {{{0}, {0}, "a"}, {{0}, {1}, "a or c_pre_"}}},
       "INSTABILITY CYCLE including the transitions set: {t1,t2}"},
      // Split on a: the context not a, continued first, enters step 2,
      // whose action condition does not parse; the context a cycles.  The
      // contexts that only the cycle concerns are those of the inputs a.
      {"an action condition that does not parse before a cycle",
       {{{"a", "bool"}},
        {step(1, true), step(2, false, {{1, "zz"}})},
        {{{0}, {1}, "not a"}, {{0}, {0}, "a"}}},
       "ERROR about the step :\"2\":\n    action post-condition \"zz\" is unknown"},
      // Two action conditions that do not parse, step 2's read for the
      // inputs a, step 3's for the others: the rules, continuing not a
      // first, meet step 3's; the outcomes of every input come step 2's
      // first.
      {"two action conditions that do not parse",
       {{{"a", "bool"}},
        {step(1, true), step(2, false, {{1, "zz"}}), step(3, false, {{1, "a and"}})},
        {{{0}, {2}, "not a"}, {{0}, {1}, "a"}}},
       "ERROR about the step :\"3\":\n    action post-condition \"a and\" is unknown"},
      // Step 1 leaves t4 undecided for not i0 and i1_pre_; step 3, entered
      // from the situation after, has an action condition that does not
      // parse: the rules go on past the undecided situation, and meet it.
      {"an action condition that does not parse after an undecided situation",
       {{{"i0", "bool"}, {"i1", "bool"}},
        {step(1, true), step(2), step(3, false, {{1, "zz"}})},
        {{{0}, {1}, "i0"}, {{1}, {2}, "i1"}, {{2}, {0}, "not i0"}, {{0}, {}, "not i0 and i1_pre_"}}},
       "ERROR about the step :\"3\":\n    action post-condition \"zz\" is unknown"},
      // Inputs declared all the a's, then all the b's: the outcomes are
      // computed over a0, b0, a1, b1, ...
      {"inputs declared far from the transitions that read them",
       pair_chain(4, false, [&](int j) { return "(" + either(j) + ") and RE" + std::to_string(j + 1); }),
       ""},
      // t1 reads b first, so that the outcomes are computed over b, then
      // a.  Nothing fires from step 1 before a split; the rules split on
      // a, first in the chart's order of the inputs of "b or not a" (t3,
      // which step 1 alone does not enable).  Split on b, the outcomes
      // computed would not be those of the contexts the rules conclude.
      {"the input split on first in the chart's order",
       {{{"a", "bool"}, {"b", "bool"}},
        {step(1, true), step(2)},
        {{{1}, {}, "b"}, {{0}, {0}, "not RE2 or a"}, {{0, 1}, {1}, "b or not a"}}},
       "INSTABILITY CYCLE including the transitions set: {t2}"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.what) + ":\n" + k.chart.text("drawn"));
    const outcome traced = compile(k.chart, true);
    if (*k.message == '\0') EXPECT_EQ(traced.verdict, "compiled");
    else EXPECT_EQ(traced.message.find(k.message), 0u) << traced.message;
    const grouping_after first_split(0);
    for (bool shown : {false, true}) {
      const long grouped = pfi_grouped_situations;
      EXPECT_EQ(difference_from(traced, k.chart, shown), "") << (shown ? "under -show" : "");
      EXPECT_GT(pfi_grouped_situations, grouped);
    }
  }
}

// The chain of steps 1 to 4 and t5 from step 1 on "not i0 and i1_pre_",
// which the rules leave undecided: the first situation is refused, and
// the others reachable.  Untraced, the search that finds the refusal again
// in the rules' order ends there, yet writes the log of the search that
// goes through every situation, as under -show.
TEST(TracedSearch, AnUndecidedSituationEndsTheSearchWithTheLogOfEverySituation)
{
  chart_data chart = read_chain(3, [](int j) { return "i" + std::to_string(j); }, "not i0");
  chart.transitions.push_back({{0}, {}, "not i0 and i1_pre_"});
  SCOPED_TRACE(chart.text("drawn"));
  const outcome traced = compile(chart, true);
  EXPECT_EQ(traced.message.find(
                "UNDETERMINISM OR CAUSALITY VIOLATION ! about the transitions set:{t5}"),
            0u);
  for (int splits : {0, 16, never}) {
    const grouping_after grouping(splits);
    EXPECT_EQ(difference_from(traced, chart), "") << "grouped after " << splits << " splits";
    const outcome untraced = compile(chart, false), shown = compile(chart, false, true);
    EXPECT_EQ(untraced.log, shown.log);
    std::string lines = "\nCOMPILATION EFFECTIVE\n\n";
    for (int situation = 0; situation < 4; ++situation) lines += "PFI_symbolique termine\n";
    EXPECT_EQ(untraced.log.find(lines), 0u) << untraced.log;
    EXPECT_EQ(untraced.log.find("PFI_symbolique termine", lines.size()), std::string::npos);
  }
}

// The same chain, its steps entered emitting p under a previous value, a
// rising edge and a falling edge, and under an input: the evolutions that
// enter them name the variables the automaton lacks, in every situation the
// rules go through after the one they refuse, as with -explain.
TEST(TracedSearch, AnUndecidedRefusalNamesTheMissingVariablesOfEverySituation)
{
  chart_data chart = read_chain(3, [](int j) { return "i" + std::to_string(j); }, "not i0");
  chart.transitions.push_back({{0}, {}, "not i0 and i1_pre_"});
  chart.steps[1].actions = {{1, "i1_pre_"}};
  chart.steps[2].actions = {{1, "RE3 or i0"}};
  chart.steps[3].actions = {{1, "FE2"}, {1, "i2"}};
  SCOPED_TRACE(chart.text("drawn"));
  const outcome traced = compile(chart, true);
  EXPECT_EQ(traced.verdict, "undetermined");
  EXPECT_NE(traced.missing.find("variable i1_pre_not found in new space"), std::string::npos)
      << traced.missing;
  EXPECT_NE(traced.missing.find("variable FE2not found in new space"), std::string::npos)
      << traced.missing;
  for (int splits : {0, 16, never}) {
    const grouping_after grouping(splits);
    EXPECT_EQ(difference_from(traced, chart), "") << "grouped after " << splits << " splits";
  }
}

// --- Charts drawn at random --------------------------------------------------

// What the drawer draws: charts of every shape, loops reading edges, a loop
// reading inputs only joined to one reading edges, or charts of every shape
// with one or two assertions.
enum class drawn { charts, loops, joined, asserted };

class chart_drawer {
 public:
  explicit chart_drawer(unsigned seed, drawn kind = drawn::charts) : draw(seed), kind(kind) {}

  chart_data next()
  {
    if (kind == drawn::loops) return next_chain();
    if (kind == drawn::joined) return next_joined();
    chart_data chart;
    // One chart in eight has assertions, every one of the asserted ones.
    if (kind == drawn::asserted || uniform(0, 7) == 0)
      for (int k = uniform(1, 2); k > 0; --k) chart.assertions.push_back(assertion());
    // A third of the charts read inputs and step activities only.
    plain = uniform(0, 2) == 0;
    chart.inputs = {{"a", "bool"}, {"b", "bool"}, {"e", "event"}};
    const int steps = uniform(2, 6);
    for (int s = 0; s < steps; ++s) {
      chart_data::step_t st{s + 1, s == 0 || uniform(0, 4) == 0, {}};
      if (uniform(0, 2) == 0) st.actions.push_back({uniform(0, 1), action_condition(steps)});
      chart.steps.push_back(st);
    }
    // One chart in ten has every transition guarded, as under -step.
    const bool every_one_guarded = uniform(0, 9) == 0;
    const int transitions = uniform(1, steps + 2);
    for (int t = 0; t < transitions; ++t) {
      chart_data::transition_t tr;
      // Sometimes no upstream step (a source), sometimes no downstream
      // step (a sink); often two.
      const int upstream = uniform(0, 9) == 0 ? 0 : uniform(1, 2);
      const int downstream = uniform(0, 6) == 0 ? 0 : uniform(1, 2);
      for (int k = 0; k < upstream; ++k) tr.from.insert(uniform(0, steps - 1));
      for (int k = 0; k < downstream; ++k) tr.to.insert(uniform(0, steps - 1));
      tr.receptivity =
          !plain && uniform(0, 1) == 0 ? variable_or_input(steps) : condition(steps, 2);
      if (every_one_guarded || uniform(0, 7) == 0)
        tr.receptivity += " : " + condition(steps, 0);
      chart.transitions.push_back(tr);
    }
    return chart;
  }

 private:
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); }

  // A variable of any kind, inputs most often, then the steps' edges; only
  // inputs and step activities in a plain chart.  "X", "RE", "FE" and "RTL"
  // take the name of a step.
  std::string variable(int steps)
  {
    static const std::vector<std::string> every_kind = {
        "a", "a", "b", "e", "a_pre_", "a_pre_", "b_pre_", "X", "RE", "RE", "FE", "RTL", "RTL", "1"};
    static const std::vector<std::string> plain_kind = {"a", "a", "b", "e", "X", "1"};
    static const std::vector<std::string> wide_kind = {
        "a", "b", "c", "d", "e", "a_pre_", "c_pre_", "X", "RE", "RE", "RE", "FE", "FE", "RTL"};
    const std::vector<std::string>& kinds = wide ? wide_kind : plain ? plain_kind : every_kind;
    const int last = static_cast<int>(kinds.size()) - 1;
    const std::string kind = kinds[static_cast<std::size_t>(uniform(0, last))];
    if (kind == "1") return uniform(0, 1) ? "1" : "not a";
    if (kind == "X" || kind == "RE" || kind == "FE" || kind == "RTL")
      return kind + std::to_string(uniform(1, steps));
    return kind;
  }
  // An assertion: inputs that are not true together, or not while a step
  // is active, an input that holds, or one of two that does, or steps not
  // active together; now and then one that reads an edge or a previous
  // value, which the automaton lacks, so that the conditions of the
  // evolutions may name them.  "X", "RE" and "FE" take one of the first two
  // steps.
  std::string assertion()
  {
    static const char* const kinds[] = {"not (a and b)",  "not (a and e)", "not (b and X1)",
                                        "not (X1 and X2)", "a or b",       "a",
                                        "not (a and not b)", "not (e and b) or X2",
                                        "not (a and RE1)", "not a_pre_ or e", "b or FE2",
                                        "not (b_pre_ and a)"};
    return kinds[uniform(0, 11)];
  }

  // A variable or an input literal.  Where the variable is one that no
  // rule values (a_pre_, RTL<N>), or an edge not yet learnt, the
  // receptivity stays undecided while it reads no input once that variable
  // is quantified away.
  std::string variable_or_input(int steps)
  {
    return "(" + variable(steps) + " or " + (uniform(0, 1) ? "not a" : "b") + ")";
  }
  // What an action reads: mostly inputs and step activities; now and then
  // a previous value, a step edge or an RTL<N>, which the automaton lacks,
  // so that copying an emission into it names them.
  std::string action_condition(int steps)
  {
    const char* const conditions[] = {"1", "a", "not b", "e", "a and b"};
    const int k = uniform(0, 9);
    if (k == 0) return "X" + std::to_string(uniform(1, steps));
    if (k == 1) {
      const char* const internal[] = {"a_pre_", "RE", "FE", "RTL"};
      const std::string v = internal[uniform(0, 3)];
      return (v == "a_pre_" ? v : v + std::to_string(uniform(1, steps))) + (uniform(0, 1) ? " or a" : "");
    }
    return conditions[uniform(0, 4)];
  }
  // A literal, or `depth` levels of "and" and "or" over literals.
  std::string condition(int steps, int depth)
  {
    if (depth == 0 || uniform(0, 2) == 0) {
      const std::string v = variable(steps);
      return uniform(0, 2) == 0 && v != "1" ? "not " + v : v;
    }
    const char* op = uniform(0, 1) ? " and " : " or ";
    return "(" + condition(steps, depth - 1) + op + condition(steps, depth - 1) + ")";
  }

  // A loop of 3 to 8 steps, each left by a transition to the next, and up
  // to three transitions more; receptivities read inputs (a to d, e) with
  // edges, previous values, RTL<N> and step activities, so that the rules
  // split a situation's contexts many times while edges are learnt.
  chart_data next_chain()
  {
    chart_data chart;
    plain = false;
    wide = true;
    chart.inputs = {{"a", "bool"}, {"b", "bool"}, {"c", "bool"}, {"d", "bool"}, {"e", "event"}};
    const int steps = uniform(3, 8);
    for (int s = 0; s < steps; ++s) {
      chart_data::step_t st{s + 1, s == 0 || uniform(0, 6) == 0, {}};
      if (uniform(0, 2) == 0) st.actions.push_back({uniform(0, 1), action_condition(steps)});
      chart.steps.push_back(st);
    }
    const bool every_one_guarded = uniform(0, 9) == 0;
    const int more = uniform(0, 3);
    for (int t = 0; t < steps + more; ++t) {
      chart_data::transition_t tr;
      if (t < steps) {
        tr.from = {t};
        tr.to = {(t + 1) % steps};
      } else {
        tr.from = {uniform(0, steps - 1)};
        if (uniform(0, 3) == 0) tr.from.insert(uniform(0, steps - 1));
        tr.to = {uniform(0, steps - 1)};
      }
      const std::string input = std::string(1, "abcde"[uniform(0, 4)]);
      const std::string literal = uniform(0, 2) == 0 ? "not " + input : input;
      tr.receptivity = uniform(0, 3) == 0 ? condition(steps, 2)
                                           : "(" + literal + (uniform(0, 2) ? " and " : " or ") +
                                                 condition(steps, 0) + ")";
      if (every_one_guarded || uniform(0, 9) == 0) tr.receptivity += " : " + condition(steps, 0);
      chart.transitions.push_back(tr);
    }
    return chart;
  }

  // A loop of 3 to 6 steps whose receptivities read the inputs a to d and
  // step activities, beside a loop of 2 or 3 steps whose receptivities read
  // the inputs u and e, its own steps' edges, RTL<N> and previous values,
  // and now and then an input of the first loop; up to two transitions
  // more within the first loop.
  chart_data next_joined()
  {
    chart_data chart;
    chart.inputs = {{"a", "bool"}, {"b", "bool"}, {"c", "bool"}, {"d", "bool"},
                    {"u", "bool"}, {"e", "event"}};
    const int first = uniform(3, 6), second = uniform(2, 3), steps = first + second;
    for (int s = 0; s < steps; ++s) {
      chart_data::step_t st{s + 1, s == 0 || s == first, {}};
      if (uniform(0, 3) == 0) st.actions.push_back({uniform(0, 1), action_condition(first)});
      chart.steps.push_back(st);
    }
    plain = true;
    wide = false;
    auto literal_of = [&](const std::string& input) {
      return uniform(0, 2) == 0 ? "not " + input : input;
    };
    auto plain_condition = [&](const std::string& literal) {
      return "(" + literal + (uniform(0, 4) ? " and " : " or ") + condition(first, 1) + ")";
    };
    // The loop is left on a literal and closed on its negation, so that it
    // does not always go round within one reaction.
    const std::string opening = literal_of(std::string(1, "abcd"[uniform(0, 3)]));
    for (int t = 0; t < first; ++t) {
      const std::string literal = t == 0 ? opening
                                  : t == first - 1 ? "not (" + opening + ")"
                                                   : literal_of(std::string(1, "abcd"[uniform(0, 3)]));
      chart.transitions.push_back({{t}, {(t + 1) % first}, plain_condition(literal)});
    }
    for (int more = uniform(0, 2); more > 0; --more)
      chart.transitions.push_back({{uniform(0, first - 1)},
                                   {uniform(0, first - 1)},
                                   plain_condition(literal_of(std::string(1, "abcd"[uniform(0, 3)])))});
    auto own = [&] {
      const int s = uniform(first + 1, steps);
      const char* const kinds[] = {"RE", "RE", "FE", "FE", "X", "RTL"};
      const int k = uniform(0, 7);
      if (k >= 6) return std::string(uniform(0, 2) ? "u_pre_" : "a_pre_");
      return kinds[k] + std::to_string(s);
    };
    const std::string going = uniform(0, 5) == 0 ? std::string(1, "ab"[uniform(0, 1)])
                                                 : std::string(uniform(0, 3) ? "u" : "e");
    for (int t = 0; t < second; ++t) {
      const std::string input = t == 0 || t == second - 1 ? going
                                : uniform(0, 5) == 0    ? std::string(1, "ab"[uniform(0, 1)])
                                                        : std::string(uniform(0, 3) ? "u" : "e");
      const std::string literal = t == second - 1 ? "not " + input : literal_of(input);
      const std::string internal = uniform(0, 1) ? "not " + own() : own();
      const char* op = uniform(0, 4) ? " and " : " or ";
      chart.transitions.push_back(
          {{first + t}, {first + (t + 1) % second}, literal + op + internal});
    }
    return chart;
  }

  std::mt19937 draw;
  drawn kind;
  bool plain = false;
  bool wide = false;  // inputs a to d and e
};

// The charts drawn compiled traced and untraced (a quarter of them under
// the sanitizers), each verdict reached by more than one chart in
// `least_share`; the number of situations grouped per chart is returned.
double compare_on_charts_drawn_at_random(unsigned seed, drawn kind, int charts,
                                         int least_share = 10)
{
#if defined(__SANITIZE_ADDRESS__)
  charts /= 4;
#endif
  const long grouped_before = pfi_grouped_situations;
  chart_drawer drawer(seed, kind);
  std::map<std::string, int> verdicts;
  int failures = 0, drawn = 0;
  for (; drawn < charts && failures < 5; ++drawn) {
    const chart_data chart = drawer.next();
    std::string verdict;
    const std::string found = difference(chart, verdict);
    ++verdicts[verdict];
    if (found.empty()) continue;
    ++failures;
    ADD_FAILURE() << "chart " << drawn << ": " << found << "\n" << chart.text("drawn");
  }
  // The charts reach every verdict.
  EXPECT_GT(verdicts["compiled"], drawn / least_share);
  EXPECT_GT(verdicts["unstable"], drawn / least_share);
  EXPECT_GT(verdicts["undetermined"], drawn / least_share);
  EXPECT_EQ(verdicts.size(), 3u) << "a refusal of another kind";
  return static_cast<double>(pfi_grouped_situations - grouped_before) / drawn;
}

// A third of the charts read inputs and step activities only, which the
// untraced search cuts wider; the others read every kind of variable.
// Drawn this way, about one chart in two hundred was refused otherwise
// untraced than traced while the wider cut was taken on every chart.
TEST(TracedSearch, ReachesTheVerdictOfTheFullRulesOnChartsDrawnAtRandom)
{
  compare_on_charts_drawn_at_random(20261215, drawn::charts, 8000);
}

// Every situation whose contexts split groups them at its first split.
TEST(TracedSearch, GroupedContextsReachTheVerdictOfTheFullRulesOnChartsDrawnAtRandom)
{
  const grouping_after first_split(0);
  EXPECT_GT(compare_on_charts_drawn_at_random(20261216, drawn::charts, 8000), 0.2);
}

// Loops reading edges split their contexts most; each of the faults that
// the fixtures above show, put back in turn, fails here too.
TEST(TracedSearch, GroupedContextsReachTheVerdictOfTheFullRulesOnLoopsDrawnAtRandom)
{
  const grouping_after first_split(0);
  EXPECT_GT(compare_on_charts_drawn_at_random(20261217, drawn::loops, 4000), 1.0);
}

// A loop reading inputs only joined to a loop reading edges and previous
// values, some of them sharing an input: charts of both kinds, those whose
// receptivities all show their inputs cut wider and decided at once.
TEST(TracedSearch, JoinedPartsReachTheVerdictOfTheFullRulesOnChartsDrawnAtRandom)
{
  for (int splits : {16, 0}) {
    const grouping_after grouping(splits);
    compare_on_charts_drawn_at_random(20261218 + static_cast<unsigned>(splits), drawn::joined, 2000,
                                      20);
  }
}

// The order in which a chart declares its inputs is the order in which the
// rules take an input part's variables to split on.  Where a receptivity
// does not show its inputs ("(b and d) or FE1" while FE1 is unknown), the
// cut decides what is decided, and a chart that can fail two ways meets
// either first: declared a, b, c, d it is refused as unstable ({t2}), d,
// c, b, a as undetermined ({t4}), with and without the trace.
TEST(TracedSearch, TheDeclaredOrderOfTheInputsMayChangeTheKindOfRefusal)
{
  chart_data chart;
  chart.inputs = {{"a", "bool"}, {"b", "bool"}, {"c", "bool"}, {"d", "bool"}};
  chart.steps = {step(1, true), step(2, true), step(3, true), step(4),
                 step(5),       step(6),       step(7)};
  chart.transitions = {{{2}, {3}, "d"},          {{5}, {6}, "a"},         {{6}, {5}, "a"},
                       {{0}, {}, "(b and d) or FE1"}, {{1}, {}, "c and d"}, {{4}, {5}, "not b"},
                       {{3}, {4}, "not d"}};
  chart_data reversed = chart;
  std::reverse(reversed.inputs.begin(), reversed.inputs.end());
  const struct {
    const chart_data& chart;
    const char* message;
  } cases[] = {
      {chart, "INSTABILITY CYCLE including the transitions set: {t2}"},
      {reversed, "UNDETERMINISM OR CAUSALITY VIOLATION ! about the transitions set:{t4}"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.chart.text("r3"));
    test_chart c;
    build(k.chart, c);
    EXPECT_FALSE(encode(c)->receptivities_show_their_inputs());
    const outcome traced = compile(k.chart, true);
    EXPECT_EQ(traced.message.find(k.message), 0u) << traced.message;
    EXPECT_EQ(difference_from(traced, k.chart), "");
  }
}

// Where every receptivity shows its inputs, each input reaches one outcome
// whatever the cut: whether the chart compiles, and the kind of its
// refusal, do not depend on the order of its inputs; only which
// transitions a refusal names may.  With assertions, so where the
// receptivities read inputs and step activities only: each context holds
// some input that the assertions allow, and concludes as it does.
TEST(TracedSearch, WhereReceptivitiesShowTheirInputsTheirOrderLeavesTheKindOfEnding)
{
  std::mt19937 draw(20261219);
  int compared = 0;
  for (drawn kind : {drawn::charts, drawn::joined, drawn::asserted}) {
    chart_drawer drawer(20261220, kind);
    for (int k = 0; k < 1000; ++k) {
      const chart_data chart = drawer.next();
      test_chart c;
      build(chart, c);
      const auto f = encode(c);
      if (!f->receptivities_show_their_inputs()) continue;
      if (!chart.assertions.empty() && !f->reads_inputs_and_activities_only()) continue;
      // Assertions that read more than inputs and step activities are
      // read as the trace shows.
      bool readable = true;
      for (const std::string& assertion : chart.assertions)
        for (const char* internal : {"RE", "FE", "_pre_"})
          readable = readable && assertion.find(internal) == std::string::npos;
      if (!readable) continue;
      const std::string verdict = compile(chart, false).verdict;
      for (int order = 0; order < 3; ++order) {
        chart_data other = chart;
        std::shuffle(other.inputs.begin(), other.inputs.end(), draw);
        EXPECT_EQ(compile(other, false).verdict, verdict) << chart.text("drawn");
      }
      ++compared;
    }
  }
  EXPECT_GT(compared, 1000);
}

// Charts of every shape with one or two assertions, grouped past 16
// splits and at the first split: where the assertions read inputs and
// step activities only, the untraced search follows the contexts as the
// rules simplify them under the assertions, and writes the conditions they
// give the evolutions.
TEST(TracedSearch, AssertedChartsReachTheVerdictOfTheFullRulesOnChartsDrawnAtRandom)
{
  for (int splits : {16, 0}) {
    const grouping_after grouping(splits);
    compare_on_charts_drawn_at_random(20261221 + static_cast<unsigned>(splits), drawn::asserted,
                                      3000);
  }
}

// The inputs chain with assertions on its inputs: on the first two, on the
// first and the last, on every fourth pair, on three inputs in one block,
// and on an input while a step is active (the rules read it as no
// assertion at all).  Each at the first split, past 16 splits and never
// grouped.
TEST(TracedSearch, AssertedChainsReachTheVerdictOfTheFullRules)
{
  auto input = [](int j) { return "i" + std::to_string(j); };
#if defined(__SANITIZE_ADDRESS__)
  const std::vector<int> sizes = {5, 9};
#else
  const std::vector<int> sizes = {5, 9, 13};
#endif
  std::vector<std::pair<std::string, chart_data>> charts;
  for (int n : sizes) {
    const std::string size = " " + std::to_string(n);
    auto asserted = [&](std::vector<std::string> assertions) {
      chart_data chart = read_chain(n, input, "not i0");
      chart.assertions = std::move(assertions);
      return chart;
    };
    charts.push_back({"first two" + size, asserted({"not (i0 and i1)"})});
    charts.push_back({"first and last" + size, asserted({"not (i0 and " + input(n - 1) + ")"})});
    std::vector<std::string> pairs;
    for (int j = 0; 4 * j + 1 < n; ++j) pairs.push_back("not (" + input(4 * j) + " and " + input(4 * j + 1) + ")");
    charts.push_back({"every fourth pair" + size, asserted(pairs)});
    charts.push_back({"three in a block" + size, asserted({"not (i1 and i2)", "i2 or i3"})});
    charts.push_back({"while a step is active" + size, asserted({"not (X3 and i2)"})});
    chart_data waits = read_chain(n, [&](int j) {
      return j % 4 == 1 ? input(j) + " and not RE" + std::to_string(j + 1) : input(j);
    }, "not i0");
    waits.assertions = {"not (i0 and i1)", "not (i2 and X1)"};
    charts.push_back({"waits" + size, waits});
  }
  for (const auto& [name, chart] : charts) {
    SCOPED_TRACE(name + ":\n" + chart.text("drawn"));
    const outcome traced = compile(chart, true);
    for (int splits : {0, 16, never}) {
      const grouping_after grouping(splits);
      EXPECT_EQ(difference_from(traced, chart), "") << "grouped after " << splits << " splits";
    }
  }
}

}  // namespace traced_search
