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
// transitions without upstream or without downstream steps.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/tovk_search.h"
#include "compiler_test_util.h"
#include "utils/mode_flags.h"
#include "utils/run_error.h"

namespace traced_search {

// A chart as data, so that a failing case can be shown in the .gt format.
struct chart_data {
  struct step_t {
    int number;
    bool initial;
    // Output and condition: an N action on o, a P action on p.
    std::vector<std::pair<int, std::string>> actions;
  };
  struct transition_t {
    std::set<int> from, to;
    std::string receptivity;
  };
  std::vector<std::pair<std::string, std::string>> inputs;  // name, type
  std::vector<step_t> steps;
  std::vector<transition_t> transitions;

  // Outputs: o (bool, N actions) and p (event, P actions).
  void build(test_chart& c) const
  {
    for (const auto& [name, type] : inputs) c.input(name, type);
    c.output("o", "bool").output("p", "event");
    for (const step_t& s : steps) {
      c.step(s.number, s.initial ? etape_IS : etape_NS);
      for (const auto& [output, condition] : s.actions)
        c.action(output, output == 0 ? 1 : 4, condition);
    }
    int number = 1;
    for (const transition_t& t : transitions) c.transition(number++, t.from, t.to, t.receptivity);
  }

  std::string gt_text() const
  {
    auto list = [](const std::set<int>& steps) {
      if (steps.empty()) return std::string();
      std::string text = "(";
      for (int s : steps) text += (text.size() > 1 ? ", " : "") + std::to_string(s);
      return text + ")";
    };
    std::ostringstream gt;
    gt << "Name: drawn\nInput:\n";
    for (const auto& [name, type] : inputs) gt << "  \"" << name << "\" : " << type << "\n";
    gt << "EndInput:\nOutput:\n  \"o\" : bool\n  \"p\" : event\nEndOutput:\nStep:\n";
    int y = 2;
    for (const step_t& s : steps) {
      gt << "  " << (s.initial ? "IS: " : "NS: ") << s.number << " 4 " << y << "\n";
      y += 4;
      if (s.actions.empty()) continue;
      gt << "    Action:\n";
      for (const auto& [output, condition] : s.actions)
        gt << "      " << output << (output == 0 ? " \"N\"" : " \"P\"") << " : \"" << condition
           << "\"\n";
      gt << "    EndAction:\n";
    }
    gt << "EndStep:\nTransition:\n";
    for (std::size_t t = 0; t < transitions.size(); ++t)
      gt << "  " << t + 1 << " 8 " << 4 * t + 4 << " FR: " << list(transitions[t].from)
         << " TO: " << list(transitions[t].to) << " : \"" << transitions[t].receptivity << "\""
         << (t + 1 < transitions.size() ? ",\n" : "\n");
    gt << "EndTransition:\nLink:\nEndLinkTable:\nAssertion:\nEndAssertion:\n";
    return gt.str();
  }
};

// What a compilation gives: "compiled" with its files, or the kind of its
// refusal with its message (which names the transitions).
struct outcome {
  std::string verdict;
  std::string message;
  std::map<std::string, std::string> files;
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

// The search as the command makes it, traced as under -explain or not,
// then the files of the automaton at levels 0 and 2 (without the clean-up
// of the manager).
outcome compile(const chart_data& chart, bool traced)
{
  test_chart c;
  chart.build(c);
  auto f = encode(c);
  outcome result;
  std::unique_ptr<FBA> automaton;
  try {
    const trace_flag flag(traced);
    std::ostringstream log;
    automaton.reset(genere_FBA_symbolique(*f, log));
  } catch (const run_error& e) {
    const std::string text = e.text();
    result.message = text;
    if (text.find("INSTABILITY CYCLE") == 0) result.verdict = "unstable";
    else if (text.find("UNDETERMINISM OR CAUSALITY VIOLATION") == 0)
      result.verdict = "undetermined";
    else result.verdict = text;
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

// The first difference between the untraced compilation of the chart and
// the traced one, or "".
std::string difference_from(const outcome& traced, const chart_data& chart)
{
  const long mismatches = pfi_grouping_mismatches;
  const outcome untraced = compile(chart, false);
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
  return "";
}

// The same, `verdict` receiving the traced one's verdict.
std::string difference(const chart_data& chart, std::string& verdict)
{
  const outcome traced = compile(chart, true);
  verdict = traced.verdict;
  return difference_from(traced, chart);
}

// --- Charts worked out by hand ---------------------------------------------

chart_data::step_t step(int number, bool initial = false,
                        std::vector<std::pair<int, std::string>> actions = {})
{
  return {number, initial, std::move(actions)};
}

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
    SCOPED_TRACE(std::string(k.what) + ":\n" + k.chart.gt_text());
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
    SCOPED_TRACE(std::string(k.what) + ":\n" + k.chart.gt_text());
    const grouping_after first_split(0);
    const long grouped = pfi_grouped_situations;
    std::string verdict;
    EXPECT_EQ(difference(k.chart, verdict), "");
    EXPECT_GT(pfi_grouped_situations, grouped);
    EXPECT_EQ(compile(k.chart, false).message.find(k.message), 0u);
  }
}

// The chain of steps 1 to N+1, step 1 initial with an N action on o,
// transition j from step j+1 to step j+2 reading `receptivity(j)`, the last
// one back to step 1 reading `last`; inputs i0 to i<N-1>, and r.
template <class Receptivity>
chart_data read_chain(int n, Receptivity receptivity, const std::string& last)
{
  chart_data chart;
  for (int j = 0; j < n; ++j) chart.inputs.push_back({"i" + std::to_string(j), "bool"});
  chart.inputs.push_back({"r", "bool"});
  chart.steps.push_back(step(1, true, {{0, "1"}}));
  for (int s = 2; s <= n + 1; ++s) chart.steps.push_back(step(s));
  for (int j = 0; j < n; ++j) chart.transitions.push_back({{j}, {j + 1}, receptivity(j)});
  chart.transitions.push_back({{n}, {0}, last});
  return chart;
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
    SCOPED_TRACE(name + ":\n" + chart.gt_text());
    const outcome traced = compile(chart, true);
    for (int splits : {0, 16, 1 << 30}) {
      const grouping_after grouping(splits);
      EXPECT_EQ(difference_from(traced, chart), "") << "grouped after " << splits << " splits";
    }
  }
}

// --- Charts drawn at random --------------------------------------------------

class chart_drawer {
 public:
  explicit chart_drawer(unsigned seed, bool chains = false) : draw(seed), chains(chains) {}

  chart_data next()
  {
    if (chains) return next_chain();
    chart_data chart;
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
  // A variable or an input literal.  Where the variable is one that no
  // rule values (a_pre_, RTL<N>), or an edge not yet learnt, the
  // receptivity stays undecided while it reads no input once that variable
  // is quantified away.
  std::string variable_or_input(int steps)
  {
    return "(" + variable(steps) + " or " + (uniform(0, 1) ? "not a" : "b") + ")";
  }
  // What an action may read: inputs and step activities (the edges have no
  // counterpart in the automaton).
  std::string action_condition(int steps)
  {
    const char* const conditions[] = {"1", "a", "not b", "e", "a and b"};
    if (uniform(0, 5) == 0) return "X" + std::to_string(uniform(1, steps));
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

  std::mt19937 draw;
  bool chains;
  bool plain = false;
  bool wide = false;  // inputs a to d and e
};

// The charts drawn compiled traced and untraced (a quarter of them under
// the sanitizers); the number of situations grouped per chart is returned.
double compare_on_charts_drawn_at_random(unsigned seed, bool chains, int charts)
{
#if defined(__SANITIZE_ADDRESS__)
  charts /= 4;
#endif
  const long grouped_before = pfi_grouped_situations;
  chart_drawer drawer(seed, chains);
  std::map<std::string, int> verdicts;
  int failures = 0, drawn = 0;
  for (; drawn < charts && failures < 5; ++drawn) {
    const chart_data chart = drawer.next();
    std::string verdict;
    const std::string found = difference(chart, verdict);
    ++verdicts[verdict];
    if (found.empty()) continue;
    ++failures;
    ADD_FAILURE() << "chart " << drawn << ": " << found << "\n" << chart.gt_text();
  }
  // The charts reach every verdict.
  EXPECT_GT(verdicts["compiled"], drawn / 10);
  EXPECT_GT(verdicts["unstable"], drawn / 10);
  EXPECT_GT(verdicts["undetermined"], drawn / 10);
  EXPECT_EQ(verdicts.size(), 3u) << "a refusal of another kind";
  return static_cast<double>(pfi_grouped_situations - grouped_before) / drawn;
}

// A third of the charts read inputs and step activities only, which the
// untraced search cuts wider; the others read every kind of variable.
// Drawn this way, about one chart in two hundred was refused otherwise
// untraced than traced while the wider cut was taken on every chart.
TEST(TracedSearch, ReachesTheVerdictOfTheFullRulesOnChartsDrawnAtRandom)
{
  compare_on_charts_drawn_at_random(20261215, false, 8000);
}

// Every situation whose contexts split groups them at its first split.
TEST(TracedSearch, GroupedContextsReachTheVerdictOfTheFullRulesOnChartsDrawnAtRandom)
{
  const grouping_after first_split(0);
  EXPECT_GT(compare_on_charts_drawn_at_random(20261216, false, 8000), 0.2);
}

// Loops reading edges split their contexts most; each of the faults that
// the fixtures above show, put back in turn, fails here too.
TEST(TracedSearch, GroupedContextsReachTheVerdictOfTheFullRulesOnLoopsDrawnAtRandom)
{
  const grouping_after first_split(0);
  EXPECT_GT(compare_on_charts_drawn_at_random(20261217, true, 4000), 1.0);
}

}  // namespace traced_search
