// Helpers of the writer tests: automata built in code, the writers as a
// table, the text a writer gives, and the soundness of SC6 nets.
#ifndef TOVK_TESTS_AUTOMATON_WRITERS_TEST_UTIL_H
#define TOVK_TESTS_AUTOMATON_WRITERS_TEST_UTIL_H

#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "automaton/FBA.h"

// The writers that take (stream, level), with the extension of their file.
using level_writer = void (FBA::*)(std::ostream&, int) const;
struct writer_case {
  const char* extension;
  level_writer put;
};
extern const std::vector<writer_case> text_writers;  // pn qd blif sc lus strl doc fba

// What the writer writes for the automaton at the level.
std::string written(const FBA& automaton, level_writer put, int level = 0);

// The Altera variant of a plain VHDL text: the IEEE library clauses after
// the heading and its empty line, and std_logic for every bit.
std::string altera_form(const std::string& plain);

// An automaton with Boolean inputs, built as the translation would.
std::unique_ptr<FBA> make_automaton(const std::string& name, const std::set<int>& initial,
                                    const std::vector<std::string>& inputs,
                                    const std::vector<std::string>& actions,
                                    const std::vector<std::string>& steps);

// Adds an evolution from `source` to `target` under the condition, emitting
// every action under its entry of `emits` (0 for a missing entry).
void add_evolution(FBA& automaton, const std::set<int>& source, const std::set<int>& target,
                   const bdd& condition, std::vector<bdd> emits = {});

// The named variable of the automaton's manager.
bdd var(const FBA& automaton, const std::string& name);

// Module "two", input a, steps 1 (initial) and 2, action o: a goes to step
// 2, not a to step 1, from both steps; o is the level output of step 2.  So
// X1next = not a, X2next = a and o = X2next.
std::unique_ptr<FBA> two_steps();

// Module "k", input a, step 1 (initial), actions on, off and same: step 1
// is entered under 1 from every situation and emits on and same from step
// 1, on from no step.  So X1next = 1, on = 1, off = 0 and same = X1.
std::unique_ptr<FBA> constants_automaton();

// Module "bare", no input, no action, steps 1 (initial) and 2 swapping at
// every tick: X1next = X2 and X2next = not X2 (what the simplification
// makes of the situations never met).
std::unique_ptr<FBA> bare_automaton();

// Problems found in the nets of an SC6 text: a net opened twice or never,
// a net, register or signal count that does not match, a net that refers to
// a net that does not exist, an output driven by no net or by several.
// Empty when the text is sound.
std::vector<std::string> sc_problems(const std::string& text);

#endif
