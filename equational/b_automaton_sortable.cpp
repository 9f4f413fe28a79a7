// Making the automaton's equations sortable: fresh dates, and the loops
// broken by Shannon expansion on the inputs.
#include <iostream>

#include "equational/b_automaton.h"

void b_automaton::reset_dates() {
  for (long i : wood->Exp_ids()) {
    Bddexpression* e = wood->exp_by_index(i);
    e->setEarly(0);
    e->setLateDate(0);
  }
}

int b_automaton::make_sortable(int show, int explain, std::ostream& log) {
  if (show) std::cout << "call make_sortable process " << std::endl;
  std::set<long> S;
  const long n = nb_state_vars();
  for (long i = 0; i < nb_inputs(); ++i) S.insert(2 * n + i);
  reset_dates();
  wood->update_nb_level(0);
  int ok = 0;
  std::set<long> made = wood->loop_breaking(S, ok);
  for (long v : made) locals.push_back(nom_associe(v));
  if (wood->loop_breaking_limit_reached())
    std::cerr << wood->loop_breaking_limit_message() << std::endl;
  if (wood->failure().failed()) {
    std::cerr << wood->failure().message << std::endl;
    ok = 0;
  }
  if (show) std::cout << "   terminated ..." << std::endl;
  if (explain) log << "sorted and expanded wood:" << std::endl << *wood << std::endl;
  return ok;
}

// The level count is reset with the dates, so the dates are always
// computed afresh.
std::list<long> b_automaton::sort() {
  reset_dates();
  wood->update_nb_level(0);
  nb_level = static_cast<int>(wood->compute_dates());
  return wood->loop_detection();
}
