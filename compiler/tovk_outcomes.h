// What the evolution rules conclude from one situation, for every input at
// once.
//
// The PFI computation works on one context at a time, and cuts the input
// space as it goes.  Where a chart reads step edges or previous values,
// the contexts of one situation can number 2^N for N inputs, though the
// inputs conclude in few ways.  `outcomes_by_input` follows every input's
// way through the rules at once, each quantity of the rules held as the
// set of inputs for which it holds (see tovk_outcomes.cpp), and gives the
// parts of the input space that conclude alike.
//
//     #include "compiler/tovk_outcomes.h"
//
//     std::vector<outcome_part> parts = outcomes_by_input(chart, situation);
//     // parts[i].inputs: the inputs whose context concludes with
//     // parts[i].outcome; the parts partition the input space.
//
// Only for charts without assertions and with no edge known at the start:
// there a context is a cube of input literals, and its restriction of a
// receptivity is the input's own values of those literals.
#ifndef TOVK_COMPILER_TOVK_OUTCOMES_H
#define TOVK_COMPILER_TOVK_OUTCOMES_H

#include <cstdint>
#include <vector>

#include "compiler/tovk_encoded_chart.h"
#include "compiler/tovk_index_set.h"

// How a context of the rules concludes.
struct rule_outcome {
  enum kind_t { evolution = 0, cycle = 1, undecided = 2 };
  kind_t kind = evolution;
  // evolution: the final situation (steps) and the steps entered that act
  // on an event output (their rising edge in Ecp): the two decide the
  // evolution but for its condition.
  index_set steps, emitting;
  // cycle, undecided: the transitions the rules name.
  index_set transitions;
};
bool operator==(const rule_outcome& a, const rule_outcome& b);
// A hash of the outcome: equal outcomes have equal hashes.
uint64_t outcome_hash(const rule_outcome& o);

// The evolution outcome of a context settled in situation Xk with the
// present edges Ecp.
rule_outcome evolution_outcome(tpen_BDD_fichier& f, const index_set& Xk, const index_set& Ecp);

struct outcome_part {
  rule_outcome outcome;
  bdd inputs;  // over the chart's input variables
};

// Which parts are wanted where some context cycles.
enum class outcome_parts {
  every_one,     // all of them
  cycles_first,  // the cycles alone, where some context cycles
  first_cycle,   // the cycles met in the first round in which some context cycles
};

// Every outcome of the rules from situation X, no edge known at the start,
// with the inputs whose context reaches it.  The chart has no assertion.
std::vector<outcome_part> outcomes_by_input(tpen_BDD_fichier& f, const index_set& X,
                                            outcome_parts wanted = outcome_parts::every_one);

#endif
