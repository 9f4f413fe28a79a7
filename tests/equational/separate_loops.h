// Charts of k separate loops, for the checks of the equational mode against
// the default mode, and the traces that put the loops side by side.
//
// separate_loops_chart(k), named loops<k>: k two-step cycles; cycle j has
// the steps 2j+1 (initial) and 2j+2, crossed on its own input i<j> and back
// on not i<j> (unguarded transitions: in the equations, a causality loop
// that only i<j> cuts), and its step 2j+2 holds the output o<j>.  The
// default mode's search cannot take many of them (2^k situations), but the
// cycles do not meet: the chart of k loops behaves as k copies of the chart
// of one loop, each fed its own input.  So its trace is the traces of the
// one-loop chart, one per input column, put side by side.
#ifndef TOVK_TESTS_EQUATIONAL_SEPARATE_LOOPS_H
#define TOVK_TESTS_EQUATIONAL_SEPARATE_LOOPS_H

#include <string>
#include <vector>

inline std::string separate_loops_chart(int k) {
  std::string inputs, outputs, steps, transitions;
  for (int j = 0; j < k; ++j) {
    const std::string J = std::to_string(j);
    inputs += "  \"i" + J + "\" : bool\n";
    outputs += "  \"o" + J + "\" : bool\n";
    steps += "  IS: " + std::to_string(2 * j + 1) + " " + J + " 0\n" + "  NS: " +
             std::to_string(2 * j + 2) + " " + J + " 1\n    Action:\n      " + J +
             " \"N\" : \"1\"\n    EndAction:\n";
    const std::string a = std::to_string(2 * j), b = std::to_string(2 * j + 1);
    transitions += std::string(j ? ",\n" : "") + "  " + std::to_string(2 * j + 1) + " " + J +
                   " 0 FR: (" + a + ") TO: (" + b + ") : \"i" + J + "\",\n" + "  " +
                   std::to_string(2 * j + 2) + " " + J + " 1 FR: (" + b + ") TO: (" + a +
                   ") : \"not i" + J + "\"";
  }
  return "Name: loops" + std::to_string(k) + "\nInput:\n" + inputs + "EndInput:\nOutput:\n" +
         outputs + "EndOutput:\nStep:\n" + steps + "EndStep:\nTransition:\n" + transitions +
         "\nEndTransition:\nLink:\nEndLinkTable:\nAssertion:\nEndAssertion:\n";
}

// The trace of the k-loop chart from the traces of the one-loop chart, one
// per loop (each "S=xy", then "O=z S=xy" per reaction): its states and
// outputs side by side, loop 0 first.  Empty when the traces do not have
// the form or the length of the first.
inline std::vector<std::string> side_by_side_trace(
    const std::vector<std::vector<std::string>>& loops) {
  std::vector<std::string> joined;
  if (loops.empty()) return joined;
  for (std::size_t line = 0; line < loops[0].size(); ++line) {
    std::string outputs, states;
    for (const std::vector<std::string>& trace : loops) {
      if (trace.size() != loops[0].size()) return {};
      const std::string& text = trace[line];
      if (line == 0) {
        if (text.size() != 4 || text.compare(0, 2, "S=") != 0) return {};
        states += text.substr(2);
      } else {
        if (text.size() != 8 || text.compare(0, 2, "O=") != 0 || text.compare(3, 3, " S=") != 0)
          return {};
        outputs += text[2];
        states += text.substr(6);
      }
    }
    joined.push_back(line == 0 ? "S=" + states : "O=" + outputs + " S=" + states);
  }
  return joined;
}

#endif
