// What the symbolic operations on an automaton share: a working copy of its
// forest, the indices of the equations that carry its visible behaviour,
// and the literal that a decided equation gives.
#ifndef TOVK_EQUATIONAL_WORKING_FOREST_H
#define TOVK_EQUATIONAL_WORKING_FOREST_H

#include <memory>
#include <set>

#include "equational/b_automaton.h"

// A copy of an automaton's forest that shares its manager: the forest's
// shared flag is set while the copy is made (the copy keeps it, so that
// destroying the copy, or a copy of it, leaves the manager alone) and put
// back when the working copy goes.  The automaton's own equations are never
// touched.
class working_forest {
 public:
  explicit working_forest(Bddexpressionwood* wood) : wood_(wood), flag_(wood->shared_manager) {
    wood_->shared_manager = 1;
    copy_ = std::make_unique<Bddexpressionwood>(wood_);
  }
  ~working_forest() {
    copy_.reset();
    wood_->shared_manager = flag_;
  }
  working_forest(const working_forest&) = delete;
  working_forest& operator=(const working_forest&) = delete;

  Bddexpressionwood* get() const { return copy_.get(); }
  Bddexpressionwood* operator->() const { return copy_.get(); }
  // The copy itself, for the caller to own.
  std::unique_ptr<Bddexpressionwood> release() { return std::move(copy_); }

 private:
  Bddexpressionwood* wood_;
  int flag_;
  std::unique_ptr<Bddexpressionwood> copy_;
};

// The indices of the next-state and output equations: a constant
// propagation keeps them whatever their user type, since they are the
// automaton's behaviour (the compiled automata leave their user type at 0).
inline std::set<long> behaviour_indices(const b_automaton& a) {
  const long n = a.nb_state_vars(), first_output = 2 * n + a.nb_inputs();
  std::set<long> kept;
  for (long i = n; i < 2 * n; ++i) kept.insert(i);
  for (long k = 0; k < a.nb_outputs(); ++k) kept.insert(first_output + k);
  return kept;
}

// The literal of variable `index` that the constant equation at `slot`
// gives: the variable for the constant true, its negation for the constant
// false.  False when the slot holds no equation or its right member is not
// constant; `present` tells which.
inline bool decided_literal(Bddexpressionwood& wood, long slot, long index, bdd& literal,
                            bool& present) {
  bddpp_manager* m = wood.my_bdd_manager();
  Bddexpression* e = slot >= 0 && slot < wood.Nb_bdd_vars() ? wood.Exp_table()[slot] : nullptr;
  present = e != nullptr;
  if (!e) return false;
  const bdd& f = e->getExp();
  if (m->Bdd_is_one_tautologic(f)) {
    literal = m->Bdd_var_by_index(index);
    return true;
  }
  if (m->Bdd_is_zero_tautologic(f)) {
    literal = m->Bdd_not(m->Bdd_var_by_index(index));
    return true;
  }
  return false;
}

#endif
