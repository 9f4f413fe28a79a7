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
// Only with no edge known at the start.  Without assertions a context is a
// cube of input literals, and its restriction of a receptivity is the
// input's own values of those literals; with assertions, each input keeps
// the inputs of the assertions its context was cut on, which the rules'
// simplifications and conditions read (tovk_assertions.h).
#ifndef TOVK_COMPILER_TOVK_OUTCOMES_H
#define TOVK_COMPILER_TOVK_OUTCOMES_H

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "compiler/tovk_assertions.h"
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
  // The condition of the evolution: the inputs, or, where assertions
  // simplify the contexts, the join of the conditions of the contexts that
  // the rules conclude with the outcome (see tovk_assertions.h).
  bdd condition;
};

// Inputs under which a receptivity is reduced to `receptivity`; a split
// of those inputs takes `literal` (the constant 0 when the receptivity's
// input part is constant).
struct receptivity_piece {
  bdd inputs;
  bdd receptivity;
  bdd literal;
};

// Where the outcomes of a chart are computed: a manager whose inputs come
// in the order in which the transitions first read them, each Boolean input
// with its previous value, the other variables after them as in the
// chart's own.  The sets of inputs that the rules tell apart relate the
// inputs read by neighbouring transitions; declared far apart (all the a's,
// then all the b's, of transitions reading a<j> or b<j>), they make
// diagrams exponential in the number of transitions.  Where that order is
// the chart's, or where the chart's order must be kept (`chart_order`: the
// simplification of a receptivity by the assertions depends on the order),
// the chart's manager itself.  The rules' choices stay those of the
// chart's order: a split takes the input part's variable first in the
// chart's order.  Made once per chart; it holds the chart's variables and
// receptivities, so it must go before the chart does.
class outcome_space {
 public:
  explicit outcome_space(tpen_BDD_fichier& f, bool chart_order = false);
  outcome_space(const outcome_space&) = delete;
  outcome_space& operator=(const outcome_space&) = delete;

  const tpen_BDD_fichier* chart() const { return &f; }
  bddpp_manager* man() const { return m; }
  // The position here of the chart's variable at position v.
  int here(int v) const { return own ? to_here[static_cast<std::size_t>(v)] : v; }
  bdd receptivity(int t) const;
  // The variable at position v here.
  bdd variable(int v) const;
  // Whether the variable at position v here is an input.
  bool is_input(long v) const;
  // An array of values by position here (1, 0, or 2 for free), every
  // entry 2 between uses.
  int* literals() const;
  // The transitions whose receptivities read the variable at position v.
  const std::vector<int>& readers(int v) const;
  // The literal on which the rules split a context whose receptivity is r:
  // the constant 0 when its input part is constant, the input part when it
  // is a literal, else the positive literal of its variable first in the
  // chart's order.
  bdd split_literal(const bdd& r) const;
  // A function of the inputs here, in the chart's manager.
  bdd to_chart(const bdd& b) const;
  // Whether receptivity t reads a step activity, so that what a situation
  // makes of it depends on the situation.
  bool reads_activity(int t) const;
  // The pieces that a computation under `assertions` starts receptivity t
  // with, where t reads no step activity: made by `make` the first time,
  // then the same in every situation.  Asked under other assertions, they
  // are made again.
  template <class Make>
  const std::vector<receptivity_piece>& situation_free_pieces(int t,
                                                              const chart_assertions* assertions,
                                                              Make make) const
  {
    // A receptivity has at least one piece: an empty list is one not made.
    if (pieces_made_for != assertions || free_pieces.empty()) {
      free_pieces.assign(receptivities_read_activity().size(), {});
      pieces_made_for = assertions;
    }
    std::vector<receptivity_piece>& made = free_pieces[static_cast<std::size_t>(t)];
    if (made.empty()) made = make();
    return made;
  }

 private:
  tpen_BDD_fichier& f;
  std::unique_ptr<bddpp_manager> own_manager;
  bddpp_manager* m;
  bool own = false;
  std::vector<long> to_here, to_chart_table;  // positions, either way
  std::vector<bdd> receptivities;  // here, when own
  mutable std::vector<int> literal_values;
  std::vector<std::vector<int>> readers_here;
  std::vector<char> internal_here;  // by position here: not an input
  // By transition: whether its receptivity reads a step activity, once
  // asked; the pieces it starts with where it does not, empty until made,
  // and the assertions they were made under.
  const std::vector<char>& receptivities_read_activity() const;
  mutable std::vector<char> read_activity;
  mutable std::vector<std::vector<receptivity_piece>> free_pieces;
  mutable const chart_assertions* pieces_made_for = nullptr;
};

// Which parts are wanted where some context cycles.
enum class outcome_parts {
  every_one,     // all of them
  cycles_first,  // the cycles alone, where some context cycles
  first_cycle,   // the cycles met in the first round in which some context cycles
};

// Every outcome of the rules from situation X, no edge known at the start,
// with the inputs whose context reaches it; with `assertions`, the chart's,
// that the rules read (none when the chart has none or when they change
// nothing, chart_assertions::inert), in a space that keeps the chart's
// order.  The inputs and conditions of the parts are in the chart's
// manager; `space`, when given, is the chart's.
// Where the outcomes of the chart without its assertions can be had
// cheaply: fills the parts of evolutions and answers true, or answers false
// (some input refused, or too costly).
using plain_outcomes = std::function<bool(std::vector<outcome_part>&)>;

std::vector<outcome_part> outcomes_by_input(tpen_BDD_fichier& f, const index_set& X,
                                            outcome_parts wanted = outcome_parts::every_one,
                                            outcome_space* space = nullptr,
                                            chart_assertions* assertions = nullptr,
                                            const plain_outcomes& plain = nullptr);
// The same into `parts`, emptied first: a caller that computes situation
// after situation keeps their room, which a chart whose inputs conclude
// in many ways would otherwise take from the system and give back each
// time.
void outcomes_by_input(std::vector<outcome_part>& parts, tpen_BDD_fichier& f, const index_set& X,
                       outcome_parts wanted = outcome_parts::every_one,
                       outcome_space* space = nullptr, chart_assertions* assertions = nullptr,
                       const plain_outcomes& plain = nullptr);

#endif
