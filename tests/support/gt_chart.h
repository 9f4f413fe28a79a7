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
    gt << "EndTransition:\nLink:\nEndLinkTable:\nAssertion:\nEndAssertion:\n";
    return gt.str();
  }
};

#endif
