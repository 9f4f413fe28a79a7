// Running the automaton: its initial state, one reaction on three-valued
// values, one reaction on bdds, and one reaction split into all its cases.
#include <deque>
#include <iostream>
#include <memory>

#include "equational/b_automaton.h"
#include "equational/working_forest.h"

void b_automaton::etat_init(std::vector<int>& values) const {
  wood->update_bdd_vars();
  values.assign(static_cast<std::size_t>(wood->Nb_bdd_vars()), 2);
  for (int i = 0; i < nb_state_vars() && i < static_cast<int>(values.size()); ++i)
    values[i] = init_values[i];
}

bdd b_automaton::bdd_etat_init() const {
  bddpp_manager* m = manager_associe();
  bdd state = m->Bdd_one();
  for (int i = 0; i < nb_state_vars(); ++i) {
    bdd x = m->Bdd_var_by_index(i);
    state = m->Bdd_and(state, init_values[i] == 1 ? x : m->Bdd_not(x));
  }
  return state;
}

namespace {

// The sums of products of the evaluation's error texts.
std::string sop_text(bddpp_manager* m, const bdd& f) {
  return m->Print_sop_to_String_pref_suff("+", ".", "!", "", f, "", "", 1);
}

// Where a text meant for the message box goes: the caller's text, or the
// error stream (the half of the message box that a library can reach).
void show_text(const std::string& text, std::string* shown) {
  if (shown)
    *shown += text;
  else
    std::cerr << text << std::endl;
}

}  // namespace

int b_automaton::evaluation_etat_suivant(const std::vector<int>& current, int show,
                                         std::vector<int>& next, std::string* shown) const {
  bddpp_manager* m = manager_associe();
  const std::size_t count = static_cast<std::size_t>(m->nb_vars);
  if (current.size() < count) {
    std::cerr << "b_automaton::evaluation_etat_suivant(): " << current.size()
              << " values given, " << count << " awaited" << std::endl;
    return 0;
  }
  int flag = 1;
  std::string error;
  next.assign(current.begin(), current.begin() + static_cast<long>(count));
  std::list<long> order = wood->earliest_sort();
  if (order.empty()) {
    if (show) show_text("ERROR IN SORTING EQUATIONS ... ", shown);
    return 0;
  }
  for (long i : order) {
    Bddexpression* e = wood->exp_by_index(i);
    const int v = m->Bdd_eval_for_literal(e->getExp(), next.data());
    const long left = e->getVar().node() ? m->Index_var_by_bdd(e->getVar()) : -1;
    if (left >= 0 && left < static_cast<long>(count)) next[left] = v;
    if (v != 2) continue;
    flag = 0;
    if (!show) continue;
    error += "ERROR IN EVALUATION: \n\n";
    if (left < 0) {
      error += " left member of equation  not defined\n";
    } else {
      error += " because the variable " + sop_text(m, e->getVar()) + "  depends on " +
               sop_text(m, m->Literals_to_bdd(next.data())) +
               "\n\n and I don't know how to evaluate it!\n";
    }
  }
  const int n = nb_state_vars();
  if (flag == 1)
    for (int i = 0; i < n; ++i) next[i] = next[n + i];
  else if (!error.empty())
    show_text(error, shown);
  return flag;
}

namespace {

// The literals of the decided next-state and output equations of a
// reduced copy: the registers' next values and the outputs' values.  An
// undecided one is reported and gives nothing.
void next_state_and_outputs(const b_automaton& a, Bddexpressionwood& copy, bdd& state,
                            bdd* outputs) {
  bddpp_manager* m = copy.my_bdd_manager();
  const long n = a.nb_state_vars(), first_output = 2 * n + a.nb_inputs();
  state = m->Bdd_one();
  bdd literal;
  bool present = false;
  for (long i = 0; i < n; ++i) {
    if (decided_literal(copy, n + i, i, literal, present))
      state = m->Bdd_and(state, literal);
    else if (present)
      std::cerr << "no possible evaluation for index " << i << std::endl;
  }
  if (!outputs) return;
  *outputs = m->Bdd_one();
  for (long k = 0; k < a.nb_outputs(); ++k) {
    const long v = first_output + k;
    if (decided_literal(copy, v, v, literal, present))
      *outputs = m->Bdd_and(*outputs, literal);
    else if (present)
      std::cerr << "no possible evaluation for output index " << k << std::endl;
  }
}

}  // namespace

bdd b_automaton::evaluation_etat_suivant(const bdd& condition, bdd* outputs) {
  working_forest copy(wood);
  std::list<int> none;
  copy->reduce_expressions(condition, none, behaviour_indices(*this));
  bdd state;
  next_state_and_outputs(*this, *copy.get(), state, outputs);
  return state;
}

namespace {

// The first undecided equation's right member in late-date order, the one
// whose implicant the forest proposes; the constant true when none.
bdd first_undecided(Bddexpressionwood& w) {
  bddpp_manager* m = w.my_bdd_manager();
  for (long i : w.latest_sort()) {
    const bdd& f = w.Exp_table()[i]->getExp();
    if (!m->Bdd_is_tautology(f)) return f;
  }
  return m->Bdd_one();
}

// One cube of g's variables that implies g and meets `whole`: the cube of
// g ∧ whole with the other variables abstracted.
bdd implicant_within(bddpp_manager* m, const bdd& g, const bdd& whole) {
  bdd cube = m->Bdd_one_implicant(m->Bdd_and(g, whole));
  const std::set<long> own = m->set_of_index_depend_on(g);
  for (long v : m->set_of_index_depend_on(cube))
    if (!own.count(v)) cube = m->Bdd_exist(cube, m->Bdd_var_by_index(v));
  return cube;
}

}  // namespace

// Each waiting case is reduced under the whole of what is known (the
// condition and the case's own), so that an equation decided there is a
// constant; the split cube is the forest's proposal unless that misses the
// case, then a cube of the same equation within the case.  Both halves of a
// split are thus non-empty and smaller than the case, and the splitting
// ends.
int b_automaton::evaluation_etats_suivants(const bdd& condition, std::vector<bdd>& conditions,
                                           std::vector<bdd>& states, std::vector<bdd>& outputs) {
  conditions.clear();
  states.clear();
  outputs.clear();
  bddpp_manager* m = manager_associe();
  if (m->Bdd_is_zero_tautologic(condition)) return 0;
  std::list<int> kept{1};
  const std::set<long> behaviour = behaviour_indices(*this);
  working_forest first(wood);
  first->reduce_expressions(condition, kept, behaviour);
  struct waiting {
    std::unique_ptr<Bddexpressionwood> wood;
    bdd c;
  };
  std::deque<waiting> queue;
  queue.push_back({first.release(), m->Bdd_one()});
  while (!queue.empty()) {
    waiting w = std::move(queue.front());
    queue.pop_front();
    const bdd whole = m->Bdd_and(condition, w.c);
    bdd a = w.wood->reduce_proposition_by_assertion();
    if (!m->Bdd_is_one_tautologic(a)) {
      const bdd g = first_undecided(*w.wood);
      if (m->Bdd_is_zero_tautologic(m->Bdd_and(whole, g)) ||
          m->Bdd_is_zero_tautologic(m->Bdd_and(whole, m->Bdd_not(g)))) {
        // Decided by the case but not yet a constant: reduce again.
        w.wood->reduce_expressions(whole, kept, behaviour);
        queue.push_front(std::move(w));
        continue;
      }
      if (m->Bdd_is_zero_tautologic(m->Bdd_and(whole, a))) a = implicant_within(m, g, whole);
      auto other = std::make_unique<Bddexpressionwood>(w.wood.get());
      const bdd with = m->Bdd_and(w.c, a), without = m->Bdd_and(w.c, m->Bdd_not(a));
      w.wood->reduce_expressions(m->Bdd_and(condition, with), kept, behaviour);
      other->reduce_expressions(m->Bdd_and(condition, without), kept, behaviour);
      queue.push_back({std::move(w.wood), with});
      queue.push_back({std::move(other), without});
      continue;
    }
    bdd state, emitted;
    next_state_and_outputs(*this, *w.wood, state, &emitted);
    conditions.push_back(w.c);
    states.push_back(state);
    outputs.push_back(emitted);
  }
  return static_cast<int>(conditions.size());
}
