/*
 * Compiles a .gt chart in this process and runs its automaton straight from its BDDs. The
 * constructor parses, encodes and compiles the chart, then moves the assertions into the
 * automaton's manager. valuation lays state, input and next-state values out by variable position,
 * value walks a BDD along them, and react uses both to give the next state and then the outputs.
 * trace and random_sequence chain react from initial_state, and the line helpers format what
 * trace_difference compares.
 */
#include "code_model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "compiler/tovk_compil.h"
#include "compiler/tovk_search.h"
#include "compiler/tovk_translation.h"
#include "grafcet/parse_gt.h"

namespace {

std::unique_ptr<tpen_fichier> read_model_chart(const std::string& gt_path)
{
  std::ifstream in(gt_path);
  std::ostringstream log;
  gtFlexLexer lexer(&in, &log);
  class_gt_parser parser;
  parser.lexer = &lexer;
  // A failed parse is only a non-fatal test failure; parser.result is still taken over below.
  const int status = parser.parse(log, 0);
  EXPECT_EQ(status, 0) << gt_path << ": " << log.str();
  return std::unique_ptr<tpen_fichier>(parser.result);
}

std::string digits(const std::vector<int>& values)
{
  std::string text;
  // Any non-zero value prints as '1'.
  for (int v : values) text += v ? '1' : '0';
  return text;
}

}  // namespace

compiled_chart::compiled_chart(const std::string& gt_path)
    : chart(read_model_chart(gt_path)),
      encoded(new tpen_BDD_fichier(chart.get())),
      events(chart->liste_outputs_impulsionnelles())
{
  std::ostringstream log;
  // The compiler's messages go to this log, which is then dropped.
  fba.reset(genere_FBA_symbolique(*encoded, log));
  // The assertions live in the encoding's manager; they are translated so that value can read them
  // with the automaton's variable positions.
  for (const bdd& assertion : encoded->ma_table_assertions())
    assertions.push_back(
        bdd_translation_by_String(encoded->man(), assertion, fba->get_manager(), nullptr));
}

compiled_chart::~compiled_chart()
{
  // Every handle on the automaton's manager goes before the automaton.
  assertions.clear();
  next_state_by_level.clear();
}

std::vector<int> compiled_chart::initial_state() const
{
  std::vector<int> state;
  for (int i = 0; i < nb_states(); ++i) state.push_back(fba->variable_initialy_true(i));
  return state;
}

// The value of f for the values of the manager's variables by position.
bool compiled_chart::value(const bdd& f, const std::vector<int>& by_position) const
{
  bddpp_manager& m = *fba->get_manager();
  bdd g = f;
  while (!m.Bdd_is_tautology(g)) g = by_position[m.Bdd_if_index(g)] ? m.Bdd_then(g) : m.Bdd_else(g);
  return m.Bdd_is_one_tautologic(g) != 0;
}

// The values of every variable of the manager by position; a name shared
// by an input and a state variable takes the state's value.
std::vector<int> compiled_chart::valuation(const std::vector<int>& state,
                                           const input_values& inputs,
                                           const std::vector<int>& next) const
{
  bddpp_manager& m = *fba->get_manager();
  // Any position not set below stays 0.
  std::vector<int> by_position(fba->get_bdd_termes_number(), 0);
  for (int k = 0; k < nb_inputs(); ++k)
    by_position[m.Bdd_if_index(fba->input_variable(k))] = inputs[k];
  for (int i = 0; i < nb_states(); ++i) {
    by_position[m.Bdd_if_index(fba->state_variable(i))] = state[i];
    // An empty next leaves the next-state variables at 0, as allowed and the first pass of react
    // use it.
    if (!next.empty()) by_position[m.Bdd_if_index(fba->next_state_variable(i))] = next[i];
  }
  return by_position;
}

bool compiled_chart::allowed(const std::vector<int>& state, const input_values& inputs) const
{
  const std::vector<int> by_position = valuation(state, inputs, {});
  for (const bdd& assertion : assertions)
    if (!value(assertion, by_position)) return false;
  return true;
}

void compiled_chart::react(int level, const std::vector<int>& state, const input_values& inputs,
                           std::vector<int>& next, std::vector<int>& outputs) const
{
  // Each level's next-state functions are built on first use and kept; the member is mutable so
  // that react stays const.
  if (next_state_by_level.size() <= static_cast<std::size_t>(level))
    next_state_by_level.resize(level + 1);
  std::vector<bdd>& functions = next_state_by_level[level];
  if (functions.empty())
    for (int i = 0; i < nb_states(); ++i) functions.push_back(fba->next_state_function(i, level));

  const std::vector<int> now = valuation(state, inputs, {});
  next.assign(nb_states(), 0);
  for (int i = 0; i < nb_states(); ++i) next[i] = value(functions[i], now);
  // The outputs are read with the next state filled in, so an emission may depend on the state
  // after the reaction.
  const std::vector<int> after = valuation(state, inputs, next);
  outputs.assign(nb_actions(), 0);
  for (int a = 0; a < nb_actions(); ++a) outputs[a] = value(fba->emission(a), after);
}

trace_lines compiled_chart::trace(int level, const input_sequence& sequence) const
{
  std::vector<int> state = initial_state(), next, outputs;
  // The trace always has one line more than the sequence: the reset state first.
  trace_lines lines{state_line(state)};
  for (const input_values& inputs : sequence) {
    react(level, state, inputs, next, outputs);
    state = next;
    lines.push_back(reaction_line(outputs, state));
  }
  return lines;
}

input_sequence random_sequence(const compiled_chart& chart, const input_sequence& prefix, int count,
                               uint32_t seed)
{
  std::mt19937 draw(seed);
  std::vector<int> state = chart.initial_state(), next, outputs;
  // The prefix is replayed at level 0 so that the random draws start from the state it reaches.
  for (const input_values& inputs : prefix) {
    chart.react(0, state, inputs, next, outputs);
    state = next;
  }
  input_sequence sequence = prefix;
  for (int r = 0; r < count; ++r) {
    input_values inputs(chart.nb_inputs());
    int attempts = 0;
    do {
      for (int& v : inputs) v = static_cast<int>(draw() & 1u);
    } while (!chart.allowed(state, inputs) && ++attempts < 10000);
    if (attempts == 10000) {
      ADD_FAILURE() << "no input satisfies the assertions in the state " << digits(state);
      // The sequence drawn so far is returned, so its size falls short of prefix plus count.
      return sequence;
    }
    sequence.push_back(inputs);
    chart.react(0, state, inputs, next, outputs);
    state = next;
  }
  return sequence;
}

input_sequence sequence_of(const std::vector<std::string>& rows)
{
  input_sequence sequence;
  for (const std::string& row : rows) {
    input_values inputs;
    // Any character other than '1' counts as 0.
    for (char c : row) inputs.push_back(c == '1' ? 1 : 0);
    sequence.push_back(inputs);
  }
  return sequence;
}

std::string state_line(const std::vector<int>& state)
{
  return "S=" + digits(state);
}

std::string reaction_line(const std::vector<int>& outputs, const std::vector<int>& state)
{
  return "O=" + digits(outputs) + " " + state_line(state);
}

std::string trace_difference(const trace_lines& expected, const trace_lines& actual,
                             const input_sequence& sequence)
{
  const std::size_t common = std::min(expected.size(), actual.size());
  for (std::size_t k = 0; k <= common; ++k) {
    if (k < common && expected[k] == actual[k]) continue;
    if (k == common && expected.size() == actual.size()) return "";
    std::ostringstream text;
    text << "line " << k << ": expected \"" << (k < expected.size() ? expected[k] : "(none)")
         << "\", got \"" << (k < actual.size() ? actual[k] : "(none)") << "\"";
    if (k >= 1 && k <= sequence.size()) text << " after the inputs " << digits(sequence[k - 1]);
    text << " (" << expected.size() << " lines expected, " << actual.size() << " got)";
    return text.str();
  }
  return "";
}

uint32_t seed_of(const std::string& name)
{
  uint32_t hash = 2166136261u;
  // The multiplication wraps modulo 2^32, as uint32_t arithmetic does.
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return hash;
}
