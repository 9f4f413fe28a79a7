// Constant propagation and the suppression of wires and
// locals by substitution into their readers.
#include <iostream>
#include <sstream>

#include "equations/Bddexpression.h"
#include "utils/list_templates.h"

// ---------------------------------------------------------------------------
// Constants

void Bddexpressionwood::constants_propagation(std::list<int>& kept_types) {
  // No index is kept beyond the kept types.
  constants_propagation(kept_types, std::set<long>());
}

// Passes repeat until none finds a constant equation that still has readers. Each right member
// that is tautologically one or zero is folded into its readers through the literal var or not
// var; for example, x = 0 reduces every reader under the cube not x.
void Bddexpressionwood::constants_propagation(std::list<int>& kept_types,
                                              const std::set<long>& kept_indices) {
  std::set<long> doomed;
  bool again = true;
  while (again) {
    again = false;
    // Each pass walks a snapshot of the ids.
    std::set<long> ids = exp_ids;
    for (long i : ids) {
      Bddexpression* e = exp_table[i];
      // A slot whose readers were cleared is not found again, so each pass either clears some
      // reader set or ends the loop.
      if (!e || readers[i].empty() || e->abstraction != 0) continue;
      bool one = manager->Bdd_is_one_tautologic(e->exp);
      if (!one && !manager->Bdd_is_zero_tautologic(e->exp)) continue;
      again = true;
      bdd literal = one ? e->var : manager->Bdd_not(e->var);
      for (long r : readers[i]) {
        // An abstract reader has no right member to reduce, yet it loses the link anyway when
        // readers[i] is cleared.
        if (!has_equation(r) || exp_table[r]->abstraction != 0) continue;
        exp_table[r]->exp = manager->Bdd_cube_reduce(exp_table[r]->exp, literal);
        exp_table[r]->internal_build_dependances();
      }
      readers[i].clear();
      // A constant equation with a kept type or a kept index survives with no readers. Any other
      // is deleted only after all passes have ended, while the passes still read the table.
      if (!item_in(kept_types, e->user_type) && !kept_indices.count(i)) doomed.insert(i);
    }
  }
  for (long i : doomed) {
    delete exp_table[i];
    exp_table[i] = nullptr;
    ids_erase(i);
  }
  // Readers' right members changed, so dependencies are rebuilt for the whole forest.
  internal_global_build_dependances();
}

// ---------------------------------------------------------------------------
// Substitution

void Bddexpressionwood::substitute(Bddexpression* into, const Bddexpression* e) {
  // Replaces e's variable inside into's right member by e's right member. into's dependencies are
  // left untouched; callers update them.
  into->exp = manager->Bdd_compose(into->exp, e->var, e->exp);
}

void Bddexpressionwood::suppress_wires() {
  std::list<int> none;
  suppress_wires(none);
}

// A wire reading its own variable is no wire: it stays.
void Bddexpressionwood::suppress_wires(std::list<int>& kept_types) {
  // A wire has abstraction 0, has readers and reads exactly one other variable u. Kept types are
  // skipped, and so are wires with an abstract reader, since the substitution needs a right member
  // in every reader.
  for (long i = 0; i < nb_bdd_vars; ++i) {
    Bddexpression* e = exp_table[i];
    if (!e || item_in(kept_types, e->user_type) || e->abstraction != 0 || readers[i].empty() ||
        e->dependances.size() != 1)
      continue;
    long u = *e->dependances.begin();
    if (u == i || u < 0 || u >= nb_bdd_vars) continue;
    bool abstract_reader = false;
    for (long r : readers[i])
      if (has_equation(r) && exp_table[r]->abstraction != 0) abstract_reader = true;
    if (abstract_reader) continue;
    remove_local(i);
    late_dates[i] = 0;
  }
  std::list<int> none;
  // After the wires are gone, constants are folded and both dates of each remaining equation are
  // recomputed from the critical paths.
  constants_propagation(none);
  for (long i = 0; i < nb_bdd_vars; ++i) {
    Bddexpression* e = exp_table[i];
    if (!e) continue;
    e->early_date = up_critical_path(i, 1, 1);
    e->setLateDate(down_critical_path(i, 1, 0));
  }
}

// Removes local i (an equation with readers that reads something).
void Bddexpressionwood::remove_local(long i) {
  // exp_table[i] must not be null. For each variable u that i reads, every reader r gets i's right
  // member substituted, drops i from its dependencies and gains u; readers[u] takes r even when r
  // has no equation. For example, i = a and b read by r leaves r reading a and b.
  Bddexpression* e = exp_table[i];
  std::set<long> deps = e->dependances;
  for (long u : deps) {
    if (u < 0 || u >= nb_bdd_vars) continue;
    readers[u].erase(i);
    for (long r : readers[i]) {
      if (has_equation(r)) {
        substitute(exp_table[r], e);
        exp_table[r]->dependances.erase(i);
        exp_table[r]->dependances.insert(u);
      }
      readers[u].insert(r);
    }
  }
  // The slot is freed and its id dropped only after every reader has been rewired.
  delete e;
  exp_table[i] = nullptr;
  readers[i].clear();
  ids_erase(i);
}

void Bddexpressionwood::suppress_locals() {
  std::list<int> none;
  suppress_locals(none);
}

// An equation on a cycle through itself is not removed: substituting it
// would drop the loop.
void Bddexpressionwood::suppress_locals(std::list<int>& kept_types) {
  // Any kept-type equation is skipped, as is any equation without readers or without dependencies;
  // abstraction is not checked here.
  for (long i = 0; i < nb_bdd_vars; ++i) {
    Bddexpression* e = exp_table[i];
    if (!e || item_in(kept_types, e->user_type) || readers[i].empty() || e->dependances.empty())
      continue;
    if (e->dependances.count(i) || readers[i].count(i)) continue;
    remove_local(i);
  }
  std::list<int> none;
  constants_propagation(none);
}

void Bddexpressionwood::self_dependence_message(std::ostream& os, long v) const {
  os << "ERROR: detected self-dependance about variable : " << v << " !!!" << std::endl
     << "in associated wood:" << std::endl
     << *this << std::endl;
}

void Bddexpressionwood::suppress_local(long v) {
  // Returns silently for a slot with no equation, no readers or no dependencies; a self-dependency
  // is reported on cerr and leaves the forest unchanged.
  if (!has_equation(v) || readers[v].empty() || exp_table[v]->dependances.empty()) return;
  if (readers[v].count(v) || exp_table[v]->dependances.count(v)) {
    self_dependence_message(std::cerr, v);
    return;
  }
  remove_local(v);
  std::list<int> none;
  constants_propagation(none);
}

// Substitutes v into its readers as suppress_local does, but keeps v's equation and id, only
// clearing readers[v]. v's dependencies are rebuilt first, and each reader's dependencies are
// rebuilt from scratch afterwards.
forest_failure Bddexpressionwood::useless_local(long v) {
  forest_failure result;
  if (!has_equation(v) || readers[v].empty() || exp_table[v]->dependances.empty()) return result;
  Bddexpression* e = exp_table[v];
  e->internal_build_dependances();
  // A self-dependency gives status 1 with the message, which is also stored in failure_; otherwise
  // the default result is returned.
  if (e->dependances.count(v)) {
    std::ostringstream text;
    self_dependence_message(text, v);
    result.status = 1;
    result.message = text.str();
    failure_ = result;
    return result;
  }
  std::set<long> deps = e->dependances;
  for (long u : deps) {
    if (u < 0 || u >= nb_bdd_vars) continue;
    readers[u].erase(v);
    for (long r : readers[v]) {
      if (has_equation(r)) {
        substitute(exp_table[r], e);
        exp_table[r]->internal_build_dependances();
      }
      readers[u].insert(r);
    }
  }
  readers[v].clear();
  return result;
}
