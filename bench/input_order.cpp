// input_order [CHARTS [ORDERS [SEED]]]: how the order in which a chart
// declares its inputs changes how its compilation ends.
//
// Draws CHARTS small charts (2000 by default, from SEED) whose
// receptivities read the inputs a, b, c (bool) and e (event), their
// previous values, step activities, step edges and RTL<N>, some guarded,
// with assertions now and then; compiles each, without -explain, with its
// inputs in the declared order and in ORDERS other orders (5 by default,
// drawn at random), and prints, for the charts whose receptivities all
// show their inputs and for the others:
//   - how many compile, and how many are refused, in the declared order;
//   - how many end otherwise in some other order: compiled in one and
//     refused in another, refused as unstable in one and as undetermined in
//     another, or refused with other transitions named.
//   input_order 5000 10
#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/tovk_search.h"
#include "grafcet/parse_gt.h"
#include "utils/run_error.h"

namespace {

struct drawn_chart {
  std::vector<std::string> inputs;  // declaration lines
  std::string rest;                 // from "Output:" to the end
  std::string text(const std::vector<std::size_t>& order) const
  {
    std::string gt = "Name: drawn\nInput:\n";
    for (std::size_t k : order) gt += inputs[k];
    return gt + "EndInput:\n" + rest;
  }
};

class drawer {
 public:
  explicit drawer(unsigned seed) : draw(seed) {}

  drawn_chart next()
  {
    drawn_chart chart;
    chart.inputs = {"  \"a\" : bool\n", "  \"b\" : bool\n", "  \"c\" : bool\n", "  \"e\" : event\n"};
    steps = uniform(2, 6);
    std::ostringstream gt;
    gt << "Output:\n  \"p\" : event\nEndOutput:\nStep:\n";
    for (int s = 1; s <= steps; ++s) {
      gt << "  " << (s == 1 || uniform(0, 4) == 0 ? "IS: " : "NS: ") << s << " 4 " << 4 * s << "\n";
      if (uniform(0, 3) == 0) gt << "    Action:\n      0 \"P\" : \"a\"\n    EndAction:\n";
    }
    gt << "EndStep:\nTransition:\n";
    const int transitions = uniform(1, steps + 2);
    for (int t = 0; t < transitions; ++t) {
      std::set<int> from, to;
      const int upstream = uniform(0, 9) == 0 ? 0 : uniform(1, 2);
      const int downstream = uniform(0, 6) == 0 ? 0 : uniform(1, 2);
      for (int k = 0; k < upstream; ++k) from.insert(uniform(0, steps - 1));
      for (int k = 0; k < downstream; ++k) to.insert(uniform(0, steps - 1));
      std::string receptivity = condition(2);
      if (uniform(0, 7) == 0) receptivity += " : " + condition(0);
      gt << "  " << t + 1 << " 8 " << 4 * t + 4 << " FR: " << list(from) << " TO: " << list(to)
         << " : \"" << receptivity << "\"" << (t + 1 < transitions ? ",\n" : "\n");
    }
    gt << "EndTransition:\nLink:\nEndLinkTable:\nAssertion:\n";
    if (uniform(0, 4) == 0) gt << "  \"not (" << input() << " and " << input() << ")\"\n";
    gt << "EndAssertion:\n";
    chart.rest = gt.str();
    return chart;
  }

  std::vector<std::size_t> order(std::size_t n)
  {
    std::vector<std::size_t> positions(n);
    for (std::size_t k = 0; k < n; ++k) positions[k] = k;
    std::shuffle(positions.begin(), positions.end(), draw);
    return positions;
  }

 private:
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); }
  static std::string list(const std::set<int>& positions)
  {
    std::string text;
    for (int s : positions) text += (text.empty() ? "(" : ", ") + std::to_string(s);
    return text.empty() ? text : text + ")";
  }
  std::string input() { return std::string(1, "abc"[uniform(0, 2)]); }
  std::string variable()
  {
    static const char* const kinds[] = {"a",  "b",  "c",  "e",  "a", "b", "a_pre_",
                                        "X",  "RE", "RE", "FE", "RTL", "1"};
    const std::string kind = kinds[uniform(0, 12)];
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
    return "(" + condition(depth - 1) + (uniform(0, 1) ? " and " : " or ") + condition(depth - 1) +
           ")";
  }

  std::mt19937 draw;
  int steps = 0;
};

// How a compilation ends: "compiled", or the refusal's message (which names
// the transitions), or "" for a chart that the reader or the encoding
// refuses.
struct ending {
  std::string message;
  bool shown = false;  // every receptivity shows its inputs
  bool assertions = false;
};

ending compile(const std::string& text)
{
  std::istringstream chart_text(text);
  std::ostringstream log;
  std::ostringstream quiet;
  std::streambuf* errors = std::cerr.rdbuf(quiet.rdbuf());
  ending result;
  try {
    class_gt_parser parser;
    parser.lexer = new gtFlexLexer(&chart_text, &log);
    if (parser.parse(log, 0) == 0) {
      tpen_BDD_fichier chart(parser.result);
      result.shown = chart.receptivities_show_their_inputs();
      result.assertions = chart.nbr_assertions() > 0;
      try {
        delete genere_FBA_symbolique(chart, log);
        result.message = "compiled";
      } catch (const run_error& e) {
        result.message = e.text();
      }
    }
  } catch (const run_error&) {
    result.message.clear();
  }
  std::cerr.rdbuf(errors);
  return result;
}

std::string kind_of(const std::string& message)
{
  if (message == "compiled") return message;
  if (message.compare(0, 17, "INSTABILITY CYCLE") == 0) return "unstable";
  if (message.compare(0, 13, "UNDETERMINISM") == 0) return "undetermined";
  return "other";
}

struct tally {
  int charts = 0, compiled = 0, refused = 0;
  int compiled_or_refused = 0;  // compiled in one order, refused in another
  int kind = 0;                 // refused as unstable in one, undetermined in another
  int transitions = 0;          // refused alike, other transitions named
};

void print(const char* what, const tally& t)
{
  std::cout << std::left << std::setw(36) << what << std::right << std::setw(7) << t.charts
            << std::setw(9) << t.compiled << std::setw(8) << t.refused << std::setw(11)
            << t.compiled_or_refused << std::setw(7) << t.kind << std::setw(13) << t.transitions
            << "\n";
}

}  // namespace

int main(int argc, char** argv)
{
  const int charts = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int orders = argc > 2 ? std::atoi(argv[2]) : 5;
  const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atol(argv[3])) : 20261216u;
  if (charts < 1 || orders < 1) {
    std::cerr << "usage: input_order [CHARTS [ORDERS [SEED]]]" << std::endl;
    return 2;
  }
  drawer draw(seed);
  // Every receptivity shows its inputs, without and with assertions; some
  // receptivity does not.
  tally shown, shown_asserted, hidden;
  for (int k = 0; k < charts; ++k) {
    const drawn_chart chart = draw.next();
    std::vector<std::size_t> declared(chart.inputs.size());
    for (std::size_t i = 0; i < declared.size(); ++i) declared[i] = i;
    const ending first = compile(chart.text(declared));
    if (first.message.empty()) continue;
    tally& t = first.shown ? (first.assertions ? shown_asserted : shown) : hidden;
    ++t.charts;
    if (first.message == "compiled") ++t.compiled;
    else ++t.refused;
    bool compiled_or_refused = false, kind = false, transitions = false;
    for (int o = 0; o < orders; ++o) {
      const std::string other = compile(chart.text(draw.order(chart.inputs.size()))).message;
      if (other == first.message) continue;
      const std::string a = kind_of(first.message), b = kind_of(other);
      if ((a == "compiled") != (b == "compiled")) compiled_or_refused = true;
      else if (a != b) kind = true;
      else transitions = true;
    }
    t.compiled_or_refused += compiled_or_refused;
    t.kind += kind && !compiled_or_refused;
    t.transitions += transitions && !kind && !compiled_or_refused;
  }
  std::cout << charts << " charts drawn, each compiled in its declared order and in " << orders
            << " others\n\n"
            << std::left << std::setw(36) << "receptivities" << std::right << std::setw(7)
            << "charts" << std::setw(9) << "compile" << std::setw(8) << "refused" << std::setw(11)
            << "either way" << std::setw(7) << "kind" << std::setw(13) << "transitions" << "\n";
  print("all show their inputs", shown);
  print("all show their inputs, assertions", shown_asserted);
  print("some do not", hidden);
  std::cout << "\neither way: compiled in one order and refused in another; kind: refused as\n"
               "unstable in one and as undetermined in another; transitions: refused alike,\n"
               "other transitions named.\n";
  return 0;
}
