// The equivalence observer of two automata, and the merge of two automata
// by their signal names; both are compositions.
#include <vector>

#include "equational/b_automaton.h"
#include "utils/list_templates.h"

namespace {

const char* const first_side = "equiv_observer_autom1_";
const char* const second_side = "equiv_observer_autom2_";

}  // namespace

b_automaton* equiv_observer(std::list<std::string>& first, std::list<std::string>& second,
                            int* count, b_automaton_connector** connectors) {
  *count = 0;
  b_automaton_connector* records = new b_automaton_connector[first.size() + second.size()];
  *connectors = records;

  // Two inputs and two records per output name of the first list that the
  // second list holds too.
  std::list<std::string> common, inputs;
  int filled = 0, pos = 0;
  for (const std::string& x : first) {
    int p = item_where(second, x);
    if (p != 0) {
      common.push_back(x);
      inputs.push_back(first_side + x);
      records[filled] = b_automaton_connector(0, pos, 2, filled);
      ++filled;
      inputs.push_back(second_side + x);
      records[filled] = b_automaton_connector(1, p - 1, 2, filled);
      ++filled;
    }
    ++pos;
  }
  *count = filled;

  std::list<std::string> none, outputs{"equiv"};
  b_autom_dec dec(none, none, inputs, outputs, none);
  bddpp_manager* m = dec.manager_associe();
  bdd agree = m->Bdd_one();
  for (const std::string& x : common)
    agree = m->Bdd_and(agree,
                       m->Bdd_eq(m->Bdd_var_by_name(first_side + x),
                                 m->Bdd_var_by_name(second_side + x)));
  new Bddexpression("equiv", dec.wood_associee(), m->Bdd_var_by_name("equiv"), agree, 0, 0,
                    1);  // held and owned by the forest
  // The observer states a fact about nothing: its assertion and invariant
  // are true, so that a composition with it keeps the other instances' own.
  return new b_automaton(&dec, nullptr, m->Bdd_one(), m->Bdd_one());
}

b_automaton* observateur_equivalence(b_automaton* a1, b_automaton* a2) {
  if (!a1 || !a2) return nullptr;
  std::list<std::string> L1 = a1->outputs_list(), L2 = a2->outputs_list();
  int count = 0;
  b_automaton_connector* connectors = nullptr;
  b_automaton* observer = equiv_observer(L1, L2, &count, &connectors);
  b_automaton* instances[] = {a1, a2, observer};
  std::string names[] = {"autom1", "autom2", "observer"};
  b_automaton* composed = new b_automaton(3, instances, names, observer->nb_inputs(), connectors);
  delete observer;
  delete[] connectors;
  return composed;
}

b_automaton* merge(b_automaton* a1, b_automaton* a2) {
  if (!a1 || !a2) return nullptr;
  std::list<std::string> L1 = a1->outputs_list(), L2 = a2->outputs_list();
  std::list<b_automaton_connector> wires;
  for (int j = 0; j < a1->nb_inputs(); ++j)
    if (int p = item_where(L2, a1->nom_input(j))) wires.emplace_back(1, p - 1, 0, j);
  for (int j = 0; j < a2->nb_inputs(); ++j)
    if (int p = item_where(L1, a2->nom_input(j))) wires.emplace_back(0, p - 1, 1, j);
  std::vector<b_automaton_connector> connectors(wires.begin(), wires.end());
  b_automaton* instances[] = {a1, a2};
  std::string names[] = {"inst0", "inst1"};
  return new b_automaton(2, instances, names, static_cast<int>(connectors.size()),
                         connectors.empty() ? nullptr : connectors.data());
}
