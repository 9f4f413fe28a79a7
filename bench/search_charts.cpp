#include "bench/search_charts.h"

#include <cstdlib>
#include <sstream>

namespace {

// A chart written section by section.  Steps are numbered 1, 2, ... in the
// order they are added (their position + 1); transitions likewise.
class chart_writer {
 public:
  explicit chart_writer(const std::string& name) : module(name) {}

  void input(const std::string& name) { inputs << "  \"" << name << "\" : bool\n"; }
  void output(const std::string& name) { outputs << "  \"" << name << "\" : bool\n"; }

  // An N action of the step last added on output `output` (its position
  // among the outputs), under `condition`.
  void action(const std::string& condition, int output = 0)
  {
    steps << "    Action:\n      " << output << " \"N\" : \"" << condition
          << "\"\n    EndAction:\n";
  }

  // Returns the step's position.
  int step(bool initial)
  {
    const int position = step_count++;
    steps << "  " << (initial ? "IS: " : "NS: ") << position + 1 << " " << position << " 0\n";
    return position;
  }

  void transition(const std::vector<int>& from, const std::vector<int>& to,
                  const std::string& receptivity)
  {
    const int number = ++transition_count;
    if (number > 1) transitions << ",\n";
    transitions << "  " << number << " " << number << " 1 FR: " << positions(from)
                << " TO: " << positions(to) << " : \"" << receptivity << "\"";
  }

  void assertion(const std::string& text)
  {
    assertions << (assertion_count++ ? ",\n" : "") << "  \"" << text << "\"";
  }

  // "X" and the step's number: the receptivities read step activities so.
  static std::string active(int position) { return "X" + std::to_string(position + 1); }

  std::string text() const
  {
    return "Name: " + module + "\nInput:\n" + inputs.str() + "EndInput:\nOutput:\n" + outputs.str() +
           "EndOutput:\n" +
           "Step:\n" + steps.str() + "EndStep:\nTransition:\n" + transitions.str() +
           "\nEndTransition:\nLink:\nEndLinkTable:\nAssertion:\n" + assertions.str() +
           (assertion_count ? "\n" : "") + "EndAssertion:\n";
  }

 private:
  static std::string positions(const std::vector<int>& list)
  {
    std::string text = "(";
    for (std::size_t k = 0; k < list.size(); k++)
      text += (k ? ", " : "") + std::to_string(list[k]);
    return text + ")";
  }

  std::string module;
  std::ostringstream inputs, outputs, steps, transitions, assertions;
  int step_count = 0;
  int transition_count = 0;
  int assertion_count = 0;
};

std::string parallel_chart(int k)
{
  chart_writer chart("parallel" + std::to_string(k));
  chart.input("go");
  chart.input("t");
  const int start = chart.step(true);
  std::vector<int> low, high;
  for (int i = 0; i < k; i++) {
    low.push_back(chart.step(false));
    high.push_back(chart.step(false));
  }
  chart.transition({start}, low, "go");
  // Branch i is bit i of a counter: it toggles when t holds and every lower
  // bit is 1.  Guarded, so that a branch moves once per reaction.
  std::string carry = "t";
  for (int i = 0; i < k; i++) {
    chart.transition({low[i]}, {high[i]}, carry + " : 1");
    chart.transition({high[i]}, {low[i]}, carry + " : 1");
    carry += " and " + chart_writer::active(high[i]);
  }
  return chart.text();
}

std::string cycle_chart(int n)
{
  chart_writer chart("cycle" + std::to_string(n));
  chart.input("t");
  for (int s = 0; s < n; s++) chart.step(s == 0);
  for (int s = 0; s < n; s++) chart.transition({s}, {(s + 1) % n}, s % 2 == 0 ? "t" : "not t");
  return chart.text();
}

std::string grid_chart(int k, int m)
{
  chart_writer chart("grid" + std::to_string(k) + "x" + std::to_string(m));
  chart.input("go");
  for (int j = 0; j < k; j++) chart.input("x" + std::to_string(j));
  const int start = chart.step(true);
  std::vector<std::vector<int>> branches(k);
  std::vector<int> heads;
  for (int j = 0; j < k; j++) {
    for (int s = 0; s < m; s++) branches[j].push_back(chart.step(false));
    heads.push_back(branches[j][0]);
  }
  chart.transition({start}, heads, "go");
  for (int j = 0; j < k; j++) {
    const std::string x = "x" + std::to_string(j);
    for (int s = 0; s < m; s++)
      chart.transition({branches[j][s]}, {branches[j][(s + 1) % m]},
                       s % 2 == 0 ? x : "not " + x);
  }
  return chart.text();
}

// Branch i waits in its first step for its own input y<i>, then stays in
// its second step (inputs are not named x<i>, which VHDL would not tell
// from the state variables X<i>): a situation with j waiting branches has 2^j evolutions.
std::string branches_chart(int k)
{
  chart_writer chart("branches" + std::to_string(k));
  chart.input("go");
  for (int i = 0; i < k; i++) chart.input("y" + std::to_string(i));
  const int start = chart.step(true);
  std::vector<int> waiting, done;
  for (int i = 0; i < k; i++) {
    waiting.push_back(chart.step(false));
    done.push_back(chart.step(false));
  }
  chart.transition({start}, waiting, "go");
  for (int i = 0; i < k; i++) chart.transition({waiting[i]}, {done[i]}, "y" + std::to_string(i));
  return chart.text();
}

// Steps 0..n-1 in a loop, crossed on t and not t alternately: the cycle
// family under the name the generation figures use.
std::string chain_chart(int n)
{
  std::string text = cycle_chart(n);
  const std::string old_name = "Name: cycle" + std::to_string(n) + "\n";
  return "Name: chain" + std::to_string(n) + "\n" + text.substr(old_name.size());
}

// An AND divergence on t into K branches of three steps (crossed on not t,
// then t), joined by an AND convergence on not t back to the initial step.
std::string par_chart(int k)
{
  chart_writer chart("par" + std::to_string(k));
  chart.input("t");
  const int start = chart.step(true);
  std::vector<std::vector<int>> branches(k);
  std::vector<int> heads, tails;
  for (int j = 0; j < k; j++) {
    for (int s = 0; s < 3; s++) branches[j].push_back(chart.step(false));
    heads.push_back(branches[j][0]);
    tails.push_back(branches[j][2]);
  }
  chart.transition({start}, heads, "t");
  for (int j = 0; j < k; j++) {
    chart.transition({branches[j][0]}, {branches[j][1]}, "not t");
    chart.transition({branches[j][1]}, {branches[j][2]}, "t");
  }
  chart.transition(tails, {start}, "not t");
  return chart.text();
}

// K exclusive alternatives of three steps: alternative j is chosen on
// c<j> and not c0 ... and not c<j-1>, then crossed on t, not t and t back to
// the initial step.
std::string choice_chart(int k)
{
  chart_writer chart("choice" + std::to_string(k));
  for (int j = 0; j < k; j++) chart.input("c" + std::to_string(j));
  chart.input("t");
  const int start = chart.step(true);
  std::string earlier;
  for (int j = 0; j < k; j++) {
    std::vector<int> alternative;
    for (int s = 0; s < 3; s++) alternative.push_back(chart.step(false));
    const std::string c = "c" + std::to_string(j);
    chart.transition({start}, {alternative[0]}, c + earlier);
    chart.transition({alternative[0]}, {alternative[1]}, "t");
    chart.transition({alternative[1]}, {alternative[2]}, "not t");
    chart.transition({alternative[2]}, {start}, "t");
    earlier += " and not " + c;
  }
  return chart.text();
}

// A chain of N+1 steps, transition k crossed on its own input i<k>, the
// last one back to the initial step on not i0: N+1 situations.
std::string inputs_chart(int n)
{
  chart_writer chart("inputs" + std::to_string(n));
  for (int k = 0; k < n; k++) chart.input("i" + std::to_string(k));
  for (int s = 0; s <= n; s++) chart.step(s == 0);
  for (int k = 0; k < n; k++) chart.transition({k}, {k + 1}, "i" + std::to_string(k));
  chart.transition({n}, {0}, "not i0");
  return chart.text();
}

// The inputs chain with an output o, true in the initial step, whose
// transition k reads `receptivity(k)`; `last` is the receptivity of the
// transition back to the initial step, `extra` a further input.
template <class Receptivity>
std::string read_chain(const std::string& name, int n, Receptivity receptivity,
                       const std::string& last, const std::string& extra = "")
{
  chart_writer chart(name + std::to_string(n));
  for (int k = 0; k < n; k++) chart.input("i" + std::to_string(k));
  if (!extra.empty()) chart.input(extra);
  chart.output("o");
  for (int s = 0; s <= n; s++) {
    chart.step(s == 0);
    if (s == 0) chart.action("1");
  }
  for (int k = 0; k < n; k++) chart.transition({k}, {k + 1}, receptivity(k));
  chart.transition({n}, {0}, last);
  return chart.text();
}

// Step k+1 (position k) is left by transition k; its rising edge is RE<k+1>.
std::string waits_chart(int n)
{
  return read_chain("waits", n, [](int k) {
    const std::string i = "i" + std::to_string(k);
    return k % 4 == 1 ? i + " and not RE" + std::to_string(k + 1) : i;
  }, "not i0");
}

std::string entries_chart(int n)
{
  return read_chain("entries", n, [](int k) {
    return "i" + std::to_string(k) + " and RE" + std::to_string(k + 1);
  }, "not i0");
}

std::string edges_chart(int n)
{
  return read_chain("edges", n, [](int k) {
    const std::string i = "i" + std::to_string(k);
    return i + " and not " + i + "_pre_";
  }, "r", "r");
}

// The chain of `read_chain` over the inputs a0.. and b0.., declared side by
// side (a0, b0, a1, b1, ...) or all the a's first; transition k reads
// `receptivity(k)`, the last one `not a0 and not b0`.
template <class Receptivity>
std::string pairs_chain(const std::string& name, int n, bool side_by_side, Receptivity receptivity)
{
  chart_writer chart(name + std::to_string(n));
  if (side_by_side) {
    for (int k = 0; k < n; k++) {
      chart.input("a" + std::to_string(k));
      chart.input("b" + std::to_string(k));
    }
  } else {
    for (int k = 0; k < n; k++) chart.input("a" + std::to_string(k));
    for (int k = 0; k < n; k++) chart.input("b" + std::to_string(k));
  }
  chart.output("o");
  for (int s = 0; s <= n; s++) {
    chart.step(s == 0);
    if (s == 0) chart.action("1");
  }
  for (int k = 0; k < n; k++) chart.transition({k}, {k + 1}, receptivity(k));
  chart.transition({n}, {0}, "not a0 and not b0");
  return chart.text();
}

std::string either_of(int k)
{
  return "(a" + std::to_string(k) + " or b" + std::to_string(k) + ")";
}

std::string either_chart(int n)
{
  return pairs_chain("either", n, false, [](int k) {
    return either_of(k) + " and RE" + std::to_string(k + 1);
  });
}

std::string both_chart(int n)
{
  return pairs_chain("both", n, true, [](int k) {
    const std::string both = "a" + std::to_string(k) + " and b" + std::to_string(k);
    return k % 4 == 1 ? both + " and not RE" + std::to_string(k + 1) : both;
  });
}

std::string orsi_chart(int n) { return pairs_chain("orsi", n, true, either_of); }
std::string ors_chart(int n) { return pairs_chain("ors", n, false, either_of); }

// Transition k with k mod 4 = 1 reads i<k> and FE<k>: it fires only in the
// reaction that left the step before its own.
std::string leaves_chart(int n)
{
  return read_chain("leaves", n, [](int k) {
    const std::string i = "i" + std::to_string(k);
    return k % 4 == 1 ? i + " and FE" + std::to_string(k) : i;
  }, "not i0");
}

// The inputs chain whose last transition reads i0: with every input true
// the chain loops within one reaction, and the chart is refused.
std::string ring_chart(int n)
{
  chart_writer chart("ring" + std::to_string(n));
  for (int k = 0; k < n; k++) chart.input("i" + std::to_string(k));
  for (int s = 0; s <= n; s++) chart.step(s == 0);
  for (int k = 0; k < n; k++) chart.transition({k}, {k + 1}, "i" + std::to_string(k));
  chart.transition({n}, {0}, "i0");
  return chart.text();
}

// Steps 1 to K initial, each left on y<j> and not RE<j> for step K+j;
// step 2K loops on itself on 1: refused as unstable.
std::string cyc_chart(int k)
{
  chart_writer chart("cyc" + std::to_string(k));
  for (int j = 1; j <= k; j++) chart.input("y" + std::to_string(j));
  chart.output("o");
  for (int s = 0; s < 2 * k; s++) chart.step(s < k);
  for (int j = 1; j <= k; j++)
    chart.transition({j - 1}, {k + j - 1}, "y" + std::to_string(j) + " and not RE" + std::to_string(j));
  chart.transition({2 * k - 1}, {2 * k - 1}, "1");
  return chart.text();
}

// Three inputs per transition, side by side (a0, b0, c0, a1, ...):
// transition j reads a<j> and (b<j> or not c<j>), every second one also
// not RE<j+1> (it waits one reaction in its step); the chain closes on
// not a0.
std::string mix3re2_chart(int n)
{
  chart_writer chart("mix3re2_" + std::to_string(n));
  for (int j = 0; j < n; j++)
    for (const char* letter : {"a", "b", "c"}) chart.input(letter + std::to_string(j));
  for (int s = 0; s <= n; s++) chart.step(s == 0);
  for (int j = 0; j < n; j++) {
    const std::string k = std::to_string(j);
    std::string receptivity = "a" + k + " and (b" + k + " or not c" + k + ")";
    if (j % 2 == 1) receptivity += " and not RE" + std::to_string(j + 1);
    chart.transition({j}, {j + 1}, receptivity);
  }
  chart.transition({n}, {0}, "not a0");
  return chart.text();
}

// The inputs a<j>, b<j> side by side: transition j reads a<j> or b<j>,
// every fourth one (j mod 4 = 1) also not RE<j+1>, or, in `or2or`, or
// RE<j+1> in its place; the chain closes on not a0.  With a0 and b1 true,
// step 2 is entered and left at once, its edge read before t2 fires, and
// the chart is refused as undetermined ({t2}); or2or, whose receptivities
// do not all show their inputs, is refused as unstable ({t1}).
std::string or2_chart(const std::string& name, int n, const std::string& fourth)
{
  chart_writer chart(name + std::to_string(n));
  for (int j = 0; j < n; j++) {
    chart.input("a" + std::to_string(j));
    chart.input("b" + std::to_string(j));
  }
  for (int s = 0; s <= n; s++) chart.step(s == 0);
  for (int j = 0; j < n; j++) {
    const std::string k = std::to_string(j);
    std::string receptivity = "(a" + k + " or b" + k + ")";
    if (j % 4 == 1) receptivity += fourth + std::to_string(j + 1);
    chart.transition({j}, {j + 1}, receptivity);
  }
  chart.transition({n}, {0}, "not a0");
  return chart.text();
}

// A transfer line of N stations, each left on (sensor<j> or button<j>)
// and not estop, back to its first station on estop, beside a blinker of
// two steps crossed on `blink` and back on not tick.
std::string line_chart(const std::string& name, int n, const std::string& blink)
{
  chart_writer chart(name + std::to_string(n));
  chart.input("estop");
  chart.input("tick");
  for (int j = 0; j < n; j++) {
    chart.input("sensor" + std::to_string(j));
    chart.input("button" + std::to_string(j));
  }
  for (int s = 0; s <= n; s++) chart.step(s == 0);
  const int on = chart.step(true), off = chart.step(false);
  for (int j = 0; j < n; j++) {
    const std::string k = std::to_string(j);
    chart.transition({j}, {j + 1}, "(sensor" + k + " or button" + k + ") and not estop");
  }
  chart.transition({n}, {0}, "estop");
  chart.transition({on}, {off}, blink.empty() ? "tick" : blink + std::to_string(on + 1));
  chart.transition({off}, {on}, "not tick");
  return chart.text();
}

// The orsi chain (N+1 steps) beside a separate loop of two steps, its
// first step numbered N+2, crossed on `forward` and back on `back`.
std::string orsi_beside_loop(const std::string& name, int n, const std::string& forward,
                             const std::string& back)
{
  chart_writer chart(name + std::to_string(n));
  for (int k = 0; k < n; k++) {
    chart.input("a" + std::to_string(k));
    chart.input("b" + std::to_string(k));
  }
  chart.input("u");
  chart.output("o");
  for (int s = 0; s <= n; s++) {
    chart.step(s == 0);
    if (s == 0) chart.action("1");
  }
  const int on = chart.step(true), off = chart.step(false);
  for (int k = 0; k < n; k++)
    chart.transition({k}, {k + 1}, "(a" + std::to_string(k) + " or b" + std::to_string(k) + ")");
  chart.transition({n}, {0}, "not a0 and not b0");
  chart.transition({on}, {off}, forward);
  chart.transition({off}, {on}, back);
  return chart.text();
}

// The inputs chain with assertions: `exclusive` not (i0 and i1),
// `exclusivex` not (X3 and i2) (input i2 is not true while step 3 is
// active), `exclusives` not (i<4j> and i<4j+1>) for every j, `exclusivep`
// not (i<2j> and i<2j+1>) for every j; `implies` not i<4j+1> or i<4j>
// (input 4j+1 only with input 4j) for every j, `impliesp` not i<2j+1> or
// i<2j>.
std::string asserted_chain(const std::string& name, int n)
{
  chart_writer chart(name + std::to_string(n));
  for (int k = 0; k < n; k++) chart.input("i" + std::to_string(k));
  for (int s = 0; s <= n; s++) chart.step(s == 0);
  for (int k = 0; k < n; k++) chart.transition({k}, {k + 1}, "i" + std::to_string(k));
  chart.transition({n}, {0}, "not i0");
  if (name == "exclusive") chart.assertion("not (i0 and i1)");
  if (name == "exclusivex") chart.assertion("not (X3 and i2)");
  const bool implication = name == "implies" || name == "impliesp";
  const int every = name == "exclusives" || name == "implies"    ? 4
                    : name == "exclusivep" || name == "impliesp" ? 2
                                                                 : 0;
  for (int j = 0; every > 0 && every * j + 1 < n; j++) {
    const std::string first = "i" + std::to_string(every * j);
    const std::string second = "i" + std::to_string(every * j + 1);
    chart.assertion(implication ? "not " + second + " or " + first
                                : "not (" + first + " and " + second + ")");
  }
  return chart.text();
}

// A cycle of N steps crossed on t and not t alternately, where step k
// holds the level output lamp under its own input c<k> (`condout`), under
// c0 in every step (`condout0`), or holds its own output lamp<k> under
// c<k> (`condouts`).
std::string condout_chart(const std::string& name, int n)
{
  chart_writer chart(name + std::to_string(n));
  const bool own_input = name != "condout0", own_output = name == "condouts";
  chart.input("t");
  for (int k = 0; k < (own_input ? n : 1); k++) chart.input("c" + std::to_string(k));
  for (int k = 0; k < (own_output ? n : 1); k++)
    chart.output(own_output ? "lamp" + std::to_string(k) : "lamp");
  for (int k = 0; k < n; k++) {
    chart.step(k == 0);
    chart.action("c" + std::to_string(own_input ? k : 0), own_output ? k : 0);
  }
  for (int k = 0; k < n; k++) chart.transition({k}, {(k + 1) % n}, k % 2 == 0 ? "t" : "not t");
  return chart.text();
}

// A drilling line of N stations, the part going from each to the next and
// from the last back to the first.  Station k: clamped on clamped<k> and
// not estop, approaches on near<k>, drills on depth<k> or estop, returns on
// top<k>, is released on not clamped<k>.  `drillA` adds the assertion
// not (top<k> and depth<k>) for each station; `drill` has none.
std::string drill_chart(const std::string& name, int n)
{
  chart_writer chart(name + std::to_string(n));
  chart.input("estop");
  for (int k = 0; k < n; k++)
    for (const char* sensor : {"clamped", "near", "depth", "top"})
      chart.input(sensor + std::to_string(k));
  for (int s = 0; s < 5 * n; s++) chart.step(s == 0);
  for (int k = 0; k < n; k++) {
    const std::string j = std::to_string(k);
    const int first = 5 * k;
    chart.transition({first}, {first + 1}, "clamped" + j + " and not estop");
    chart.transition({first + 1}, {first + 2}, "near" + j);
    chart.transition({first + 2}, {first + 3}, "depth" + j + " or estop");
    chart.transition({first + 3}, {first + 4}, "top" + j);
    chart.transition({first + 4}, {(first + 5) % (5 * n)}, "not clamped" + j);
    if (name == "drillA") chart.assertion("not (top" + j + " and depth" + j + ")");
  }
  return chart.text();
}

// K separate two-step cycles, cycle j moved by its own input i<j>: step
// A to B on i<j>, B back to A on not i<j>, both transitions unguarded.
// Each cycle is a causality loop of the equations, cut by its own input.
std::string loops_chart(int k)
{
  chart_writer chart("loops" + std::to_string(k));
  for (int j = 0; j < k; j++) chart.input("i" + std::to_string(j));
  for (int j = 0; j < k; j++) {
    const int a = chart.step(true);
    const int b = chart.step(false);
    const std::string i = "i" + std::to_string(j);
    chart.transition({a}, {b}, i);
    chart.transition({b}, {a}, "not " + i);
  }
  return chart.text();
}

}  // namespace

std::string search_chart(const std::string& family, const std::vector<int>& sizes)
{
  for (int size : sizes)
    if (size < 1) return "";
  if (family == "parallel" && sizes.size() == 1) return parallel_chart(sizes[0]);
  if (family == "cycle" && sizes.size() == 1 && sizes[0] >= 2) return cycle_chart(sizes[0]);
  if (family == "chain" && sizes.size() == 1 && sizes[0] >= 2) return chain_chart(sizes[0]);
  if (family == "par" && sizes.size() == 1) return par_chart(sizes[0]);
  if (family == "choice" && sizes.size() == 1) return choice_chart(sizes[0]);
  if (family == "inputs" && sizes.size() == 1) return inputs_chart(sizes[0]);
  if (family == "branches" && sizes.size() == 1) return branches_chart(sizes[0]);
  if (family == "loops" && sizes.size() == 1) return loops_chart(sizes[0]);
  if (family == "waits" && sizes.size() == 1) return waits_chart(sizes[0]);
  if (family == "entries" && sizes.size() == 1) return entries_chart(sizes[0]);
  if (family == "edges" && sizes.size() == 1) return edges_chart(sizes[0]);
  if (family == "either" && sizes.size() == 1) return either_chart(sizes[0]);
  if (family == "both" && sizes.size() == 1) return both_chart(sizes[0]);
  if (family == "leaves" && sizes.size() == 1) return leaves_chart(sizes[0]);
  if (family == "orsi" && sizes.size() == 1) return orsi_chart(sizes[0]);
  if (family == "ors" && sizes.size() == 1) return ors_chart(sizes[0]);
  if (family == "ring" && sizes.size() == 1) return ring_chart(sizes[0]);
  if (family == "cyc" && sizes.size() == 1) return cyc_chart(sizes[0]);
  if (family == "mix3re2" && sizes.size() == 1) return mix3re2_chart(sizes[0]);
  if (family == "or2re" && sizes.size() == 1) return or2_chart(family, sizes[0], " and not RE");
  if (family == "or2or" && sizes.size() == 1) return or2_chart(family, sizes[0], " or RE");
  if (family == "line" && sizes.size() == 1) return line_chart(family, sizes[0], "tick and not RE");
  if (family == "lineor" && sizes.size() == 1) return line_chart(family, sizes[0], "tick or not RE");
  if (family == "linetick" && sizes.size() == 1) return line_chart(family, sizes[0], "");
  // orsiloop: the loop crossed on u and not RE<its first step>, back on
  // not u; orsiloopu: crossed on u.  hideorsi: crossed on u or not RE3
  // (the rising edge of the chain's third step, which hides the input u
  // while it is unknown), back on not u and RE3; hideorsix: crossed on u
  // or X3.
  if (family == "orsiloop" && sizes.size() == 1)
    return orsi_beside_loop(family, sizes[0], "u and not RE" + std::to_string(sizes[0] + 2), "not u");
  if (family == "orsiloopu" && sizes.size() == 1) return orsi_beside_loop(family, sizes[0], "u", "not u");
  if (family == "hideorsi" && sizes.size() == 1 && sizes[0] >= 3)
    return orsi_beside_loop(family, sizes[0], "u or not RE3", "not u and RE3");
  if (family == "hideorsix" && sizes.size() == 1 && sizes[0] >= 3)
    return orsi_beside_loop(family, sizes[0], "u or X3", "not u and RE3");
  if ((family == "exclusive" || family == "exclusivex" || family == "exclusives" ||
       family == "exclusivep" || family == "implies" || family == "impliesp") &&
      sizes.size() == 1 && sizes[0] >= 4)
    return asserted_chain(family, sizes[0]);
  if ((family == "condout" || family == "condout0" || family == "condouts") && sizes.size() == 1 &&
      sizes[0] >= 2)
    return condout_chart(family, sizes[0]);
  if ((family == "drill" || family == "drillA") && sizes.size() == 1)
    return drill_chart(family, sizes[0]);
  if (family == "grid" && sizes.size() == 2 && sizes[1] >= 2) return grid_chart(sizes[0], sizes[1]);
  return "";
}

std::vector<int> chart_sizes(const std::string& word)
{
  std::vector<int> sizes;
  std::istringstream in(word);
  for (std::string part; std::getline(in, part, 'x');) sizes.push_back(std::atoi(part.c_str()));
  return sizes;
}

std::string chart_size_text(const std::vector<int>& sizes)
{
  std::string text;
  for (std::size_t k = 0; k < sizes.size(); k++) text += (k ? "x" : "") + std::to_string(sizes[k]);
  return text;
}
