// PERT dating: a forward pass raises each equation's early date above the
// dates of the variables it reads, a backward pass raises each variable's
// late date above the dates of its readers; a causality loop shows as a
// date reaching twice the variable count.
#include <algorithm>
#include <iostream>
#include <vector>

#include "equations/Bddexpression.h"

long PERT(Bddexpressionwood* w) { return w->compute_dates(); }

namespace {

// The index of e's variable in its forest, -1 when it has none.
long index_of(const Bddexpression& e) {
  Bddexpressionwood* w = e.getWood();
  return w ? w->Bdd_if_index(e.getVar()) : -1;
}

// One step; upstream raises the equation's own date, downstream the dates
// of what it reads.
int learn_dependance(long nv, long* dates, Bddexpression& e, int* loop, bool upstream,
                     const char* owner) {
  long i = index_of(e);
  *loop = 0;
  if (i < 0 || i >= nv) {
    std::cerr << "INTERNAL ERROR in " << owner << "()" << std::endl;
    return 0;
  }
  int changed = 0;
  std::set<long> deps = e.getDependances();
  for (long u : deps) {
    if (u < 0 || u >= nv) continue;
    long& low = upstream ? dates[u] : dates[i];
    long& high = upstream ? dates[i] : dates[u];
    if (high <= low) {
      high = low + 1;
      *loop = (*loop == 1 || high >= 2 * nv) ? 1 : 0;
      changed = 1;
    }
  }
  return changed;
}

// Passes of one direction until none changes a date or a loop shows; each
// pass stops calling at its first change.
int passes(long nv, long* dates, const std::vector<Bddexpression*>& eqs,
           int (*step)(long, long*, Bddexpression&, int*)) {
  int loop = 0, changed;
  do {
    changed = 0;
    for (Bddexpression* e : eqs) {
      if (loop != 0) break;
      if (changed == 0) changed = step(nv, dates, *e, &loop);
    }
  } while (changed != 0 && loop != 1);
  return loop;
}

long date_collection(const std::vector<Bddexpression*>& eqs) {
  if (eqs.empty()) return 0;
  Bddexpressionwood* first = eqs.front()->getWood();
  if (!first) return 0;
  const long nv = first->my_bdd_manager()->nb_vars;
  std::vector<long> early(std::max(nv, 1L), 0), late(std::max(nv, 1L), 0);
  auto in_range = [nv](long i) { return i >= 0 && i < nv; };
  for (Bddexpression* e : eqs) {
    long i = index_of(*e);
    if (!in_range(i)) continue;
    early[i] = e->getEarly();
    late[i] = e->getLateDate();
  }
  int loop_up = passes(nv, early.data(), eqs, learn_upstream_dependance);
  int loop_down = passes(nv, late.data(), eqs, learn_downstream_dependance);
  if (loop_up == 1 || loop_down == 1) {
    std::cout << "CYCLE DE CAUSALITE SUR:" << std::endl;
    for (Bddexpression* e : eqs) {
      long i = index_of(*e);
      if (in_range(i) && early[i] >= nv && late[i] >= nv) std::cout << *e << std::endl;
    }
    std::cout << std::endl;
    return -1;
  }
  long result = normalise_min_min(nv, early.data(), late.data()) + 1;
  for (Bddexpression* e : eqs) {
    long i = index_of(*e);
    if (!in_range(i)) continue;
    e->setEarly(early[i]);
    e->setLateDate(late[i]);
  }
  return result;
}

}  // namespace

int learn_upstream_dependance(long nv, long* dates, Bddexpression& e, int* loop) {
  return learn_dependance(nv, dates, e, loop, true, "learn_upstream_dependance");
}

int learn_downstream_dependance(long nv, long* dates, Bddexpression& e, int* loop) {
  return learn_dependance(nv, dates, e, loop, false, "learn_downstream_dependance");
}

long normalise_min_min(long n, long* a, long* b) {
  if (n < 1) return 0;
  long ma = *std::min_element(a, a + n), mb = *std::min_element(b, b + n);
  long top = 0;
  for (long i = 0; i < n; ++i) {
    a[i] -= ma;
    b[i] -= mb;
    top = std::max({top, a[i], b[i]});
  }
  return top;
}

long PERT_original_version(long n, Bddexpression** eqs) {
  if (n <= 0) return 0;
  return date_collection(std::vector<Bddexpression*>(eqs, eqs + n));
}

long PERT_original_version(long n, Bddexpression* eqs) {
  if (n <= 0) return 0;
  std::vector<Bddexpression*> pointers;
  for (long k = 0; k < n; ++k) pointers.push_back(eqs + k);
  return date_collection(pointers);
}
