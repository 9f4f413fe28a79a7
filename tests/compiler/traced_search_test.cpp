// A compilation traced (-explain) and the same compilation untraced reach
// the same verdict: the chart compiles, or is refused as unstable, or as
// undetermined, in both; where it compiles, every file written is the same.
// The untraced search may cut the input space into fewer, wider contexts
// than the traced one: these cases check that it cuts it wider only where
// the outcome cannot depend on the cut.  The charts read every kind of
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
// refusal.
struct outcome {
  std::string verdict;
  std::map<std::string, std::string> files;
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

// The first difference between the untraced and the traced compilation of
// the chart, or ""; `verdict` receives the traced one's verdict.
std::string difference(const chart_data& chart, std::string& verdict)
{
  const outcome untraced = compile(chart, false);
  const outcome traced = compile(chart, true);
  verdict = traced.verdict;
  if (untraced.verdict != traced.verdict)
    return "untraced: " + untraced.verdict + ", traced: " + traced.verdict;
  for (const auto& [name, text] : traced.files)
    if (untraced.files.at(name) != text) return "the " + name + " files differ";
  return "";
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
  }
}

// --- Charts drawn at random --------------------------------------------------

class chart_drawer {
 public:
  explicit chart_drawer(unsigned seed) : draw(seed) {}

  chart_data next()
  {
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
    const std::vector<std::string>& kinds = plain ? plain_kind : every_kind;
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

  std::mt19937 draw;
  bool plain = false;
};

// A third of the charts read inputs and step activities only, which the
// untraced search cuts wider; the others read every kind of variable.
// Drawn this way, about one chart in two hundred was refused otherwise
// untraced than traced while the wider cut was taken on every chart.
TEST(TracedSearch, ReachesTheVerdictOfTheFullRulesOnChartsDrawnAtRandom)
{
#if defined(__SANITIZE_ADDRESS__)
  const int charts = 2000;
#else
  const int charts = 8000;
#endif
  chart_drawer drawer(20261215);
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
}

}  // namespace traced_search
