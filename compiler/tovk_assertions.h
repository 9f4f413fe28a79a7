// A chart's assertions as the evolution rules read them.
//
// The rules constrain the first context of a situation by the conjunction
// A of the assertions, and each context after it by A and the input
// literals L it was cut on: every receptivity is simplified under A and L
// (Bdd_reduce, the restrict cofactor), a context where A and L hold for no
// input ends without evolution, and an evolution's condition is the
// context simplified by A, restrict(A and L, A).  Where A holds, that
// condition is L; elsewhere it depends on which of A's inputs L holds:
// restrict(A and L, A) is the literals of L outside A's inputs, and
// restrict(A and K, A) for the literals K of L on A's inputs.  So the
// conditions written in the files depend on how the contexts were cut on
// A's inputs, and a computation that cuts otherwise must know, for each
// input, which of A's inputs its context was cut on.
//
// The assertions fall into blocks that share no variable, A the
// conjunction of the blocks' own: restricting a receptivity under A reads
// only the blocks that share a variable with it, and the condition for K
// is the conjunction of the blocks' conditions for their part of K.
#ifndef TOVK_COMPILER_TOVK_ASSERTIONS_H
#define TOVK_COMPILER_TOVK_ASSERTIONS_H

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "compiler/tovk_encoded_chart.h"

class chart_assertions {
 public:
  explicit chart_assertions(tpen_BDD_fichier& f);
  chart_assertions(const chart_assertions&) = delete;
  chart_assertions& operator=(const chart_assertions&) = delete;

  // No assertion, or their conjunction is the constant 1.
  bool none() const { return blocks_.empty(); }
  // The assertions read inputs and step activities only, whose values a
  // situation fixes: the computations that cut the input space otherwise
  // than the rules know how to read them.
  bool readable() const { return readable_; }
  // The rules read the assertions as if there were none: every input
  // combination is allowed whatever the steps (A with its step activities
  // quantified is 1), so that no context is ever empty and no receptivity
  // changes under A, and restrict(A and K, A) is K for every K.  Such as
  // "not (X3 and i2)".
  bool inert() const { return inert_; }

  const bdd& all() const { return all_; }

  struct block {
    bdd assertion;            // the conjunction of the block's assertions
    std::vector<int> inputs;  // the inputs it reads, ascending (positions)
    bdd_support support;      // every variable it reads, as the engine's ids
    // The assertion with its step activities quantified: the input
    // combinations it allows, as a receptivity reads them.
    bdd inputs_allowed;
  };
  const std::vector<block>& blocks() const { return blocks_; }
  // The block that reads input v, or -1.
  int block_of(int v) const
  {
    const auto found = block_by_input_.find(v);
    return found == block_by_input_.end() ? -1 : found->second;
  }
  // The inputs that the assertions read, ascending.
  const std::vector<int>& inputs() const { return inputs_; }
  // The rank in inputs() of input v, one of them.
  std::size_t rank_of(int v) const
  {
    return static_cast<std::size_t>(std::lower_bound(inputs_.begin(), inputs_.end(), v) -
                                    inputs_.begin());
  }

  // restrict(A_j and K, A_j) for block j and a cube K over its inputs,
  // computed once.
  const bdd& condition(int j, const bdd& K);

  // The inputs of `within` by the literals of their contexts on `inputs`
  // (inputs of the assertions, ascending), each context cut on the input of
  // rank r of inputs() where cut_on[r] holds it: each set of inputs with the
  // cube of those literals.
  std::vector<std::pair<bdd, bdd>> by_literals(const bdd& within, const std::vector<int>& inputs,
                                               const std::vector<bdd>& cut_on) const;

  // The join of the conditions restrict(A and L, A) of the contexts L that
  // `inputs` make up, each input's context cut on the input of rank r of
  // inputs() where cut_on[r] holds it: for each input, its context's L is
  // its own values of the inputs it was cut on.  With L's literals on A's
  // inputs K, restrict(A and L, A) is the literals of L outside them and
  // the conjunction of the blocks' conditions for K; the join over the
  // inputs is taken by giving A's inputs a second copy each, for the
  // conditions to read while the contexts read the first.  Where the
  // copies satisfy a block, the condition there is K, met by the context
  // of the input with the copies' values on the block (its other literals
  // are the same): the copies then stand for the inputs.
  bdd joined_condition(const bdd& inputs, const std::vector<bdd>& cut_on);
  // The same for several sets of inputs with the same cuts.
  std::vector<bdd> joined_conditions(const std::vector<bdd>& inputs, const std::vector<bdd>& cut_on);

 private:
  tpen_BDD_fichier& f;
  bdd all_;
  std::vector<block> blocks_;
  std::map<int, int> block_by_input_;
  std::vector<int> inputs_;
  bool readable_ = true;
  bool inert_ = false;
  // By block: the cubes and their conditions, by the cube's node and sign.
  std::vector<std::map<std::pair<const void*, int>, std::pair<bdd, bdd>>> conditions_;
  // Where the joins are computed: every variable of the chart in its
  // order, each input of the assertions followed by its copy; positions
  // from the chart's (of a variable and of its copy) and back.
  std::unique_ptr<bddpp_manager> join_space_;
  std::vector<long> to_join_, to_copy_, from_join_;
};

#endif
