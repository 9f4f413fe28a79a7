// The harness names and random inputs of the charts of separate loops
// (separate_loops.h), for the tests that run their generated code.
#ifndef TOVK_TESTS_EQUATIONAL_SEPARATE_LOOPS_INPUTS_H
#define TOVK_TESTS_EQUATIONAL_SEPARATE_LOOPS_INPUTS_H

#include <random>
#include <string>

#include "tests/automaton/code_harnesses.h"
#include "tests/automaton/code_model.h"

// The names of separate_loops_chart(k) for the harnesses.
inline chart_names separate_loops_names(int k) {
  chart_names names{"loops" + std::to_string(k), {}, {}, {}, {}};
  for (int j = 0; j < k; ++j) {
    names.inputs.push_back("i" + std::to_string(j));
    names.actions.push_back("o" + std::to_string(j));
    names.pulse.push_back(false);
  }
  for (int s = 1; s <= 2 * k; ++s) names.steps.push_back(std::to_string(s));
  return names;
}

// `reactions` rows of k random input values, drawn from `seed`.
inline input_sequence random_loop_inputs(std::size_t reactions, int k, unsigned seed) {
  std::mt19937 random(seed);
  input_sequence sequence(reactions, input_values(static_cast<std::size_t>(k)));
  for (input_values& row : sequence)
    for (int& v : row) v = static_cast<int>(random() % 2);
  return sequence;
}

// Input j of every row: the one-loop chart's inputs for loop j.
inline input_sequence input_column(const input_sequence& sequence, int j) {
  input_sequence column;
  for (const input_values& row : sequence) column.push_back({row[static_cast<std::size_t>(j)]});
  return column;
}

#endif
