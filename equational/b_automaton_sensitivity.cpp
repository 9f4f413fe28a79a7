// Input sensitivity: from a given state, the cases of the other variables
// in which every equation that matters is decided.  A case is taken from the
// front of a queue; the equations are reduced one after the other (late
// dates first) under the case's accumulated condition, which each decided
// equation narrows; at the first undecided one the case is split in two.
//
// The split is always made inside the case: the restriction of an
// undecided right member depends on no variable that the accumulated
// condition fixes, and an implicant that would miss the case is replaced by
// one taken within it.  Both halves are thus non-empty and smaller than the
// case, so the search ends and lists no empty case.
#include <deque>
#include <iostream>

#include "equational/b_automaton.h"
#include "equational/working_forest.h"

namespace {

void put_sop(std::ostream& os, bddpp_manager* m, const bdd& f) {
  m->Print_sop("+", ".", "!", "", os, f, 2);
}

bool meets(bddpp_manager* m, const bdd& f, const bdd& g) {
  return !m->Bdd_is_zero_tautologic(m->Bdd_and(f, g));
}

// One cube of r's variables that implies r and meets `care`.
bdd implicant_in_case(bddpp_manager* m, const bdd& r, const bdd& care) {
  bdd p = m->Bdd_one_implicant(r);
  if (meets(m, p, care)) return p;
  p = m->Bdd_one_implicant(m->Bdd_and(r, care));
  const std::set<long> own = m->set_of_index_depend_on(r);
  for (long v : m->set_of_index_depend_on(p))
    if (!own.count(v)) p = m->Bdd_exist(p, m->Bdd_var_by_index(v));
  return p;
}

// A variable of r on which the case can still go both ways: r's top
// variable, or else the first of its variables that `care` leaves free.
bdd split_variable(bddpp_manager* m, const bdd& r, const bdd& care) {
  bdd x = m->Bdd_if(r);
  if (meets(m, care, x) && meets(m, care, m->Bdd_not(x))) return x;
  for (long v : m->set_of_index_depend_on(r)) {
    bdd y = m->Bdd_var_by_index(v);
    if (meets(m, care, y) && meets(m, care, m->Bdd_not(y))) return y;
  }
  return x;
}

// Narrows `accumulated` by the value of e under it; false (with the reduced
// right member in r) when e is not decided there.
bool decide(bddpp_manager* m, const Bddexpression& e, bdd& accumulated, bdd& r) {
  r = m->Bdd_reduce(e.getExp(), accumulated);
  if (m->Bdd_is_zero_tautologic(r)) {
    accumulated = m->Bdd_and(accumulated, m->Bdd_not(e.getVar()));
    return true;
  }
  if (m->Bdd_is_one_tautologic(r)) {
    accumulated = m->Bdd_and(accumulated, e.getVar());
    return true;
  }
  return false;
}

}  // namespace

std::list<bdd> b_automaton::old_sensibilite_entrees(const bdd& state) {
  std::cerr << "call sensibilite_entrees()" << std::endl;
  bddpp_manager* m = manager_associe();
  std::list<bdd> result;
  working_forest copy(wood);
  copy->reduce_expressions(state);
  if (copy->global_tautology() != 0) {
    result.push_back(m->Bdd_one());
    return result;
  }
  const std::list<long> order = copy->latest_sort();
  std::deque<bdd> queue{m->Bdd_one()};
  while (!queue.empty()) {
    bdd c = queue.front();
    queue.pop_front();
    std::cerr << "---> " << queue.size() << ": ";
    put_sop(std::cerr, m, c);
    std::cerr << std::endl;
    bdd accumulated = c, r;
    bool failed = false;
    for (long i : order) {
      Bddexpression* e = copy->Exp_table()[i];
      if (!e || decide(m, *e, accumulated, r)) continue;
      failed = true;
      std::cerr << "evaluation impossible pour: ";
      Print_debug_bdd(std::cerr, r);
      std::cerr << std::endl;
      bdd p = implicant_in_case(m, r, accumulated);
      queue.push_back(m->Bdd_and(c, p));
      queue.push_back(m->Bdd_and(c, m->Bdd_not(p)));
      std::cerr << "   empilement de ";
      put_sop(std::cerr, m, m->Bdd_and(p, c));
      std::cerr << std::endl << "   empilement de ";
      put_sop(std::cerr, m, m->Bdd_and(m->Bdd_not(p), c));
      std::cerr << std::endl;
      break;
    }
    if (failed) continue;
    std::cerr << "Adding :";
    put_sop(std::cerr, m, c);
    std::cerr << std::endl;
    result.push_back(c);
  }
  return result;
}

std::list<bdd> b_automaton::sensibilite_entrees(const bdd& state, long v) {
  bddpp_manager* m = manager_associe();
  std::cerr << "call sensibilite_entrees()" << std::endl << "SENSIBILITE ENTREES pour ETAT:" << std::endl;
  put_sop(std::cerr, m, state);
  std::cerr << std::endl;
  const std::list<long> order = wood->latest_sort();
  std::set<long> none;
  const std::set<long> upstream = wood->up_dependances(v, 0, none);
  std::list<bdd> result;
  std::deque<bdd> queue{m->Bdd_one()};
  while (true) {
    bdd c = queue.front();
    queue.pop_front();
    bdd accumulated = m->Bdd_and(state, c), r;
    std::cerr << "---> " << queue.size() << ": ";
    put_sop(std::cerr, m, c);
    std::cerr << std::endl;
    bool failed = false;
    for (long i : order) {
      if (!upstream.count(i)) continue;
      Bddexpression* e = wood->Exp_table()[i];
      if (!e || decide(m, *e, accumulated, r)) continue;
      failed = true;
      std::cerr << "exp bloquante:" << *e << std::endl << "apres reduction: ";
      put_sop(std::cerr, m, r);
      std::cerr << std::endl;
      bdd x = split_variable(m, r, accumulated);
      queue.push_back(m->Bdd_and(c, x));
      queue.push_back(m->Bdd_and(c, m->Bdd_not(x)));
      break;
    }
    if (!failed) result.push_back(c);
    if (queue.empty()) {
      std::cerr << "sensibilite terminee ..." << std::endl;
      return result;
    }
  }
}
