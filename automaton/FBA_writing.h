// What the writers of the explicit automaton share.
//
// Every writer of FBA (Pelnor, documentation, QUD, Esterel, Lustre, .fba,
// BLIF, SC6, C, Arduino, VHDL) prints the same few things: lists of names in
// the automaton's order (inputs, actions, state variables in step order), the
// initial value of every state variable, its next-state function at the
// writer's optimisation level, the emission condition of every action, and
// functions written as sums of products.  A writer gathers them once per
// call in an FBA_writing and keeps to what its own language needs:
//
//   FBA_writing w(*this, level);
//
//   w.name                     the automaton's name (the chart's module name)
//   w.inputs, w.actions        input names, action names, in order
//   w.steps                    the step names ("1", "2", ...), in step order
//   w.states, w.next_states    "X" step and "X" step "next", in step order
//   w.nb_states()              the number of state variables (N); also
//                              nb_inputs(), nb_actions()
//   w.initially_true(i)        true when state variable i starts at 1 (its
//                              step is in the initial situation)
//   w.next_state(i)            the next-state function of state variable i:
//                              Bdd_simplify3(forcing_to_1[i], forcing_to_0[i],
//                              level); the functions of every state variable
//                              are computed together, in step order, at the
//                              first call, then kept for the writer's call
//   w.emission(a)              emissions[a] as accumulated (it may read the
//                              next-state variables)
//   w.forcing_to_0(i), w.forcing_to_1(i)
//                              the forcing conditions of state variable i
//   w.is_zero(f), w.is_one(f)  the two constants
//   w.sop(f)                   f as a sum of products with " or ", " and ",
//                              "not " and the writer's level: "0" and "1" for
//                              the constants, products in cover order, the
//                              literals of a product in variable order
//   w.sop(f, words)            the same with other operator words and a text
//                              around every variable name (see sop_words);
//                              the same text as Print_sop_to_String_pref_suff
//   w.manager                  the automaton's BDD manager
//
//   joined(names, separator)   "a, b, c" from {a, b, c} and ", "; "" for none
//   followed_by(first, then)   one list: the names of `first`, then those of
//                              `then` (X1, X2, X1next, X2next)
//
//   local_FSM_bddtoexpesterel(manager, f, level)
//                              f in Esterel: "not tick", "tick", or w.sop(f)
//
//   FBA_cover_collector        the products of the cover of one function for
//                              the writers that print covers as tables of
//                              rows (.fba, BLIF): at most 9,999 products per
//                              function; more throw an internal error
//                              (run_error) with the writer's two-line message
//
// Nothing here writes onto a stream but the collector's limit message; the
// writers own their layouts.
#ifndef TOVK_AUTOMATON_FBA_WRITING_H
#define TOVK_AUTOMATON_FBA_WRITING_H

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "automaton/FBA.h"
#include "bdd/bddpp.h"

// The words of a sum-of-products text: products joined by `or_word`, the
// literals of a product by `and_word`, a negated literal written not_word,
// prefix, name, suffix, after_not; a positive one prefix, name, suffix.
struct sop_words {
  std::string or_word;
  std::string and_word;
  std::string not_word;
  std::string after_not;
  std::string prefix;
  std::string suffix;
};

// " or ", " and ", "not ", nothing after a negated name, no prefix or
// suffix: the text of the Pelnor, documentation, QUD, Esterel, Lustre and
// SC6 files.
extern const sop_words plain_sop_words;

class FBA_writing {
 public:
  FBA_writing(const FBA& automaton, int level);
  // The nodes that the writer's covers and simplifications left behind are
  // collected (once they have grown past what the manager holds live), so
  // that the manager keeps to the automaton's size from writer to writer.
  ~FBA_writing();
  FBA_writing(const FBA_writing&) = delete;
  FBA_writing& operator=(const FBA_writing&) = delete;

  int nb_inputs() const { return static_cast<int>(inputs.size()); }
  int nb_states() const { return static_cast<int>(states.size()); }
  int nb_actions() const { return static_cast<int>(actions.size()); }

  bool initially_true(int i) const;
  // Valid until the writer's call ends (the FBA_writing keeps them).
  const bdd& next_state(int i) const;
  const bdd& emission(int a) const;
  // The two forcing conditions of state variable i, as accumulated.
  const bdd& forcing_to_0(int i) const { return automaton.forcing_to_0_of(i); }
  const bdd& forcing_to_1(int i) const { return automaton.forcing_to_1_of(i); }

  bool is_zero(const bdd& f) const;
  bool is_one(const bdd& f) const;

  std::string sop(const bdd& f) const;
  std::string sop(const bdd& f, const sop_words& words) const;
  // The same text written onto a stream as it is made, without the whole
  // text in memory: os << w.streamed_sop(f, words).
  struct streamed_text {
    const FBA_writing& w;
    bdd f;
    sop_words words;
  };
  streamed_text streamed_sop(const bdd& f) const { return {*this, f, plain_sop_words_copy()}; }
  streamed_text streamed_sop(const bdd& f, const sop_words& words) const { return {*this, f, words}; }
  void write_sop(std::ostream& os, const bdd& f, const sop_words& words) const;

  const FBA& automaton;
  bddpp_manager& manager;
  const int level;

  const std::string name;
  const std::vector<std::string> inputs;
  const std::vector<std::string> actions;
  const std::vector<std::string> steps;
  const std::vector<std::string> states;
  const std::vector<std::string> next_states;

 private:
  static sop_words plain_sop_words_copy();
  mutable std::vector<bdd> next_state_functions;  // empty until first asked
};

inline std::ostream& operator<<(std::ostream& os, const FBA_writing::streamed_text& text)
{
  text.w.write_sop(os, text.f, text.words);
  return os;
}

// The names joined by the separator.
std::string joined(const std::vector<std::string>& names, const std::string& separator);
// The names of `first`, then those of `then`.
std::vector<std::string> followed_by(const std::vector<std::string>& first,
                                     const std::vector<std::string>& then);

// The Esterel text of f: "not tick" for the constant 0, "tick" for the
// constant 1, else its sum of products with the plain words and the level.
std::string local_FSM_bddtoexpesterel(bddpp_manager* manager, bdd f, int level);

// The most products that a cover table may hold.
const int FBA_product_limit = 9999;

// The covers of the functions that one writer's call prints as tables.  The
// engine's cover is taken whole (up to the engine's own limit), and the
// collector then applies the table limit.
class FBA_cover_collector {
 public:
  // `writer` names the writer in the limit message ("FBA_put", "BLIF_put");
  // `out` is the writer's stream, flushed before the error is thrown so
  // that what was written before the failing function stays in the file.
  FBA_cover_collector(bddpp_manager& manager, const std::string& writer, std::ostream& out);

  // The products of the cover of f by method `level` (Bdd_sop_products), in
  // cover order: none for the constant 0, the constant 1 alone for the
  // constant 1.  More than FBA_product_limit products: "internal error in
  // void FBA::" writer "()" and " product term number exceded limit" : an internal
  // error (run_error) with these two lines.
  std::vector<bdd> cover(const bdd& f, int level);
  // The same products, not a constant, given one by one to `row` as literal
  // arrays by position (1, 0, or 2 when absent); the limit is met before
  // the product past it is given.
  void rows(const bdd& f, int level,
            const std::function<void(const std::vector<signed char>&)>& row);

 private:
  [[noreturn]] void limit_failure();

  bddpp_manager& manager;
  std::string writer;
  std::ostream& out;
};

#endif
