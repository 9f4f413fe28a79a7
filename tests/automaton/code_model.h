// The reference side of the generated-code checks: a chart compiled in this
// process as the tovk command compiles it, its automaton run reaction by
// reaction straight from its BDDs, input sequences that keep to the
// chart's assertions, and the text of a reaction trace.
//
// A trace is the common language of every target's run: its first line is
// the state after the reset, "S=" and one digit per state variable in step
// order; then one line per reaction, "O=" and one digit per output in the
// automaton's action order, a blank, and the state after the reaction.
// A cycle of two steps whose second step lights a lamp gives, for the
// inputs 1 then 0:
//     S=10
//     O=1 S=01
//     O=0 S=10
#ifndef TOVK_TESTS_AUTOMATON_CODE_MODEL_H
#define TOVK_TESTS_AUTOMATON_CODE_MODEL_H

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "automaton/FBA.h"

class tpen_fichier;
class tpen_BDD_fichier;

// One value per input, in the automaton's input order (0 or 1).
using input_values = std::vector<int>;
using input_sequence = std::vector<input_values>;
using trace_lines = std::vector<std::string>;

class compiled_chart {
 public:
  // Reads, encodes and compiles the chart of a .gt file; a chart that does
  // not compile ends the process, as it ends the command.
  explicit compiled_chart(const std::string& gt_path);
  ~compiled_chart();
  compiled_chart(const compiled_chart&) = delete;
  compiled_chart& operator=(const compiled_chart&) = delete;

  const FBA& automaton() const { return *fba; }
  // The outputs declared "event", as the command hands them to the sketch.
  const std::list<std::string>& event_outputs() const { return events; }

  int nb_inputs() const { return fba->get_inputs_number(); }
  int nb_states() const { return fba->get_state_variables_number(); }
  int nb_actions() const { return fba->get_actions_number(); }

  std::vector<int> initial_state() const;
  // Whether the inputs satisfy every assertion of the chart in `state`.
  bool allowed(const std::vector<int>& state, const input_values& inputs) const;
  // One reaction with the functions that the writers print at `level`:
  // the next state, then the outputs, which may read it.
  void react(int level, const std::vector<int>& state, const input_values& inputs,
             std::vector<int>& next, std::vector<int>& outputs) const;

  // The trace of the automaton on a sequence.
  trace_lines trace(int level, const input_sequence& sequence) const;

 private:
  bool value(const bdd& f, const std::vector<int>& by_position) const;
  std::vector<int> valuation(const std::vector<int>& state, const input_values& inputs,
                             const std::vector<int>& next) const;

  std::unique_ptr<tpen_fichier> chart;
  std::unique_ptr<tpen_BDD_fichier> encoded;
  std::list<std::string> events;
  std::unique_ptr<FBA> fba;
  // Handles of the automaton's manager, released before it.
  std::vector<bdd> assertions;
  mutable std::vector<std::vector<bdd>> next_state_by_level;
};

// The prefix followed by `count` reactions of inputs drawn from a
// generator seeded with `seed`, each drawn again until it satisfies the
// chart's assertions in the state that the automaton has reached.  Fails
// the current test (and gives what it has) when no draw satisfies them.
input_sequence random_sequence(const compiled_chart& chart, const input_sequence& prefix, int count,
                               uint32_t seed);

// FNV-1a of a chart's name: a seed for random_sequence that stays the same
// from run to run.
uint32_t seed_of(const std::string& name);

// A sequence written as texts of digits, one per reaction ("10", "01").
input_sequence sequence_of(const std::vector<std::string>& rows);

// The first line of a trace, and a reaction's line.
std::string state_line(const std::vector<int>& state);
std::string reaction_line(const std::vector<int>& outputs, const std::vector<int>& state);

// Where two traces part, as a text for a failed check: the line number,
// both lines and the inputs of that reaction; empty when they are equal.
std::string trace_difference(const trace_lines& expected, const trace_lines& actual,
                             const input_sequence& sequence);

#endif
