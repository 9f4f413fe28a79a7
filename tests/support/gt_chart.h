// A chart as data, written in the .gt format: the tests draw charts this
// way and show a failing one as a file the command reads.  Its outputs are
// o (bool) and p (event); each action is an N action on o (output 0) or a
// P action on p (output 1).  Steps and transitions are laid out in a
// column; transitions are numbered 1, 2, ... in their order.
#ifndef TOVK_TESTS_SUPPORT_GT_CHART_H
#define TOVK_TESTS_SUPPORT_GT_CHART_H

#include <cstddef>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct gt_chart {
  struct step_t {
    int number;
    bool initial;
    std::vector<std::pair<int, std::string>> actions;  // output 0 or 1, condition
  };
  struct transition_t {
    std::set<int> from, to;  // step positions
    std::string receptivity;
  };
  std::vector<std::pair<std::string, std::string>> inputs;  // name, type
  std::vector<step_t> steps;
  std::vector<transition_t> transitions;
  std::vector<std::string> assertions{};

  std::string text(const std::string& name) const
  {
    auto list = [](const std::set<int>& positions) {
      if (positions.empty()) return std::string();
      std::string text = "(";
      for (int s : positions) text += (text.size() > 1 ? ", " : "") + std::to_string(s);
      return text + ")";
    };
    std::ostringstream gt;
    gt << "Name: " << name << "\nInput:\n";
    for (const auto& [input, type] : inputs) gt << "  \"" << input << "\" : " << type << "\n";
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
    gt << "EndTransition:\nLink:\nEndLinkTable:\nAssertion:\n";
    for (std::size_t a = 0; a < assertions.size(); ++a)
      gt << "  \"" << assertions[a] << "\"" << (a + 1 < assertions.size() ? ",\n" : "\n");
    gt << "EndAssertion:\n";
    return gt.str();
  }
};

// A step of a gt_chart.
inline gt_chart::step_t step(int number, bool initial = false,
                             std::vector<std::pair<int, std::string>> actions = {})
{
  return {number, initial, std::move(actions)};
}

// The chain of steps 1 to N+1, step 1 initial with an N action on o,
// transition j from step j+1 to step j+2 reading `receptivity(j)`, the last
// one back to step 1 reading `last`, over the Boolean inputs `inputs`.
template <class Receptivity>
gt_chart chain_chart(const std::vector<std::string>& inputs, int n, Receptivity receptivity,
                     const std::string& last)
{
  gt_chart chart;
  for (const std::string& name : inputs) chart.inputs.push_back({name, "bool"});
  chart.steps.push_back(step(1, true, {{0, "1"}}));
  for (int s = 2; s <= n + 1; ++s) chart.steps.push_back(step(s));
  for (int j = 0; j < n; ++j) chart.transitions.push_back({{j}, {j + 1}, receptivity(j)});
  chart.transitions.push_back({{n}, {0}, last});
  return chart;
}

// i0 to i<N-1>.
inline std::vector<std::string> single_inputs(int n)
{
  std::vector<std::string> names;
  for (int j = 0; j < n; ++j) names.push_back("i" + std::to_string(j));
  return names;
}

// a0 to a<N-1> and b0 to b<N-1>, side by side (a0, b0, a1, ...) or all
// the a's first.
inline std::vector<std::string> paired_inputs(int n, bool side_by_side)
{
  std::vector<std::string> names;
  for (int j = 0; j < n; ++j) {
    names.push_back("a" + std::to_string(j));
    if (side_by_side) names.push_back("b" + std::to_string(j));
  }
  if (!side_by_side)
    for (int j = 0; j < n; ++j) names.push_back("b" + std::to_string(j));
  return names;
}

// Steps 1 to K initial, each left for step K+j on y<j> and not RE<j>;
// step 2K loops on itself on 1, which t<K+1> fires again and again.
inline gt_chart cycle_behind_initial_steps(int k)
{
  gt_chart chart;
  for (int j = 1; j <= k; ++j) chart.inputs.push_back({"y" + std::to_string(j), "bool"});
  for (int s = 1; s <= 2 * k; ++s) chart.steps.push_back(step(s, s <= k));
  for (int j = 1; j <= k; ++j)
    chart.transitions.push_back(
        {{j - 1}, {k + j - 1}, "y" + std::to_string(j) + " and not RE" + std::to_string(j)});
  chart.transitions.push_back({{2 * k - 1}, {2 * k - 1}, "1"});
  return chart;
}

#endif
