// A reference of the evolution rules for the tests, kept apart from the
// compiler: a plain description of a chart, a seeded generator of random
// charts, and a simulator that works on explicit sets of active steps.
//
// The simulator follows the evolution rules of IEC 60848: in a reaction,
// every transition whose upstream steps are all active and whose
// receptivity holds for the reaction's inputs fires, all of them at once;
// a step that is both left and entered stays active; the firing is repeated
// until no transition can fire (a transient evolution).  A transition that
// would fire a second time within one reaction makes the reaction unstable:
// the simulator stops there and names it.
//
// Outputs: an output declared "bool" holds after a reaction when a step that
// carries an action on it is active and the action's condition holds; an
// output declared "event" is emitted when a step that carries an action on
// it was entered during the reaction and the action's condition holds.
#ifndef TOVK_TESTS_COMPILER_IEC_REFERENCE_H
#define TOVK_TESTS_COMPILER_IEC_REFERENCE_H

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

class test_chart;

// A Boolean expression over the chart's inputs, by input position.
struct expression {
  enum kind_t { constant, input, negation, conjunction, disjunction, exclusion };
  kind_t kind = constant;
  bool value = true;  // constant
  int variable = 0;   // input
  std::vector<expression> operands;

  bool holds(const std::vector<int>& inputs) const;
  // The text of the chart format: "1", "a", "not (a and b)", ...
  std::string text(const std::vector<std::string>& names) const;
};

// Builders: input k, its negation when `negated`; not e; (x op y).
expression input_literal(int k, bool negated = false);
expression negation_of(expression e);
expression combination(expression::kind_t kind, expression x, expression y);

struct reference_action {
  int output;
  int qualifier;  // 1 N, 4 P
  expression condition;
};

struct reference_chart {
  struct input_t {
    std::string name;
    std::string type;  // "bool" or "event"
  };
  struct output_t {
    std::string name;
    std::string type;
  };
  struct step_t {
    int number;
    bool initial;
    std::vector<reference_action> actions;
  };
  struct transition_t {
    int number;
    std::set<int> from, to;  // step positions
    expression receptivity;
  };

  std::vector<input_t> inputs;
  std::vector<output_t> outputs;
  std::vector<step_t> steps;
  std::vector<transition_t> transitions;

  std::set<int> initial_situation() const;
  // The chart in the compiler's model, with its inputs declared in the
  // given order (positions of `inputs`; all of them, in order, when empty).
  void build(test_chart& chart, const std::vector<int>& input_order = {}) const;
  // The chart in the .gt format, for the messages of the tests.
  std::string gt_text() const;
};

// One reaction of the simulator.
struct reaction {
  std::set<int> situation;        // after the reaction (where it stopped when unstable)
  std::vector<int> outputs;       // by output position
  std::set<int> fired_twice;      // transitions that would fire a second time
  std::vector<int> firing_count;  // by transition
  bool unstable() const { return !fired_twice.empty(); }
};

// With `one_round`, the reaction stops after one round of firing, as every
// transition being guarded (-step) makes it.
reaction simulate(const reference_chart& chart, const std::set<int>& situation,
                  const std::vector<int>& inputs, bool one_round = false);

// What the simulator finds over every reachable situation, trying every
// valuation of the inputs in each.
struct reachable_behaviour {
  std::vector<std::set<int>> situations;  // reached without an unstable reaction
  std::set<int> fired_twice;              // by some reaction from one of them
  // Pairs of transitions that share an upstream step and whose receptivities
  // both hold while one of them fires, in some reaction from one of them.
  std::set<std::pair<int, int>> conflicts;
};

reachable_behaviour explore(const reference_chart& chart);

// A random chart: 2 to 8 steps, one or two initial steps, one to three
// inputs (bool or event), transitions with one or two upstream and
// downstream steps (divergences and convergences in AND), receptivities
// over the inputs, N actions on bool outputs and P actions on event
// outputs.
reference_chart random_chart(std::mt19937& draw);

#endif
