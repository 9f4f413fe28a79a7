// Editing a chart in place: appending steps and transitions, adding and
// removing the arcs between them (kept on both sides and drawn in the
// graphic links), removing steps and transitions with the renumbering of
// every later position, and the largest numbers in use.
#include <iostream>

#include "grafcet/gt_norm.h"
#include "utils/Stringpp.h"

namespace {

// The set with every member above k lowered by one; k itself, which no
// longer designates anything, is dropped.
std::set<int> after_removal(const std::set<int>& positions, int k) {
  std::set<int> renumbered;
  for (int p : positions)
    if (p != k) renumbered.insert(p > k ? p - 1 : p);
  return renumbered;
}

// Element k leaves `table`: the later ones move down one place, and so do
// the positions that the elements of the other table and the link branches
// of that kind hold.
template <class Removed, class Other>
void erase_and_renumber(std::vector<Removed>& table, int k, std::vector<Other>& others,
                        std::set<int> Other::*upstream, std::set<int> Other::*downstream,
                        std::vector<lien_graphique>& links, int branch_kind) {
  table.erase(table.begin() + k);
  for (Other& o : others) {
    o.*upstream = after_removal(o.*upstream, k);
    o.*downstream = after_removal(o.*downstream, k);
  }
  for (lien_graphique& l : links) l.decrement_identification(branch_kind, k);
}

}  // namespace

// ---------------------------------------------------------------------------
// Appending

void tpen_fichier::add_fin_etape(const tpen_etape& e) { table_etapes.push_back(e); }

void tpen_fichier::add_fin_transition(const tpen_transition& t) { table_transitions.push_back(t); }

void tpen_fichier::add_fin_action(const tpen_action& /*a*/) {
  std::cerr << "tpen_fichier::add_fin_action(tpen_action & action) a refaire !" << std::endl;
}

// ---------------------------------------------------------------------------
// Arcs

void tpen_fichier::add_etape_transition_link(int s, int t) {
  if (!etape_valide(s) || !transition_valide(t)) return;
  tpen_etape& step = table_etapes[s];
  tpen_transition& transition = table_transitions[t];
  // An arc that exists already has its branch (or was read without one).
  const bool exists = item_in(step.transitions_aval, t) || item_in(transition.etapes_amont, s);
  step.transitions_aval.insert(t);
  transition.etapes_amont.insert(s);
  if (exists) return;
  for (lien_graphique& l : table_liens)
    if (l.trans_aval() == t) {
      l.add_etape_transition_sublink(s, step.mon_xpos(), step.mon_ypos(), t, transition.mon_xpos(),
                                     transition.mon_ypos());
      return;
    }
  table_liens.push_back(lien_graphique());
  table_liens.back().add_etape_transition_sublink(s, step.mon_xpos(), step.mon_ypos(), t,
                                                  transition.mon_xpos(), transition.mon_ypos());
}

void tpen_fichier::add_transition_etape_link(int t, int s) {
  if (!etape_valide(s) || !transition_valide(t)) return;
  tpen_etape& step = table_etapes[s];
  tpen_transition& transition = table_transitions[t];
  const bool exists = item_in(step.transitions_amont, t) || item_in(transition.etapes_aval, s);
  step.transitions_amont.insert(t);
  transition.etapes_aval.insert(s);
  if (exists) return;
  for (lien_graphique& l : table_liens)
    if (l.trans_amont() == t) {
      l.add_transition_etape_sublink(t, transition.mon_xpos(), transition.mon_ypos(), s,
                                     step.mon_xpos(), step.mon_ypos());
      return;
    }
  table_liens.push_back(lien_graphique());
  table_liens.back().add_transition_etape_sublink(t, transition.mon_xpos(), transition.mon_ypos(),
                                                  s, step.mon_xpos(), step.mon_ypos());
}

void tpen_fichier::sup_etape_transition_link(int s, int t) {
  if (!etape_valide(s) || !transition_valide(t)) {
    std::cerr << "ERROR in tpen_fichier::sup_etape_transition_link(): OUT OF RAGE" << std::endl;
    return;
  }
  table_transitions[t].etapes_amont.erase(s);
  table_etapes[s].transitions_aval.erase(t);
  // The convergence into t loses the step's branch; emptied, it goes.
  // Links that were not t's convergence are left alone.
  for (std::size_t k = 0; k < table_liens.size(); ++k) {
    lien_graphique& l = table_liens[k];
    if (!l.suisje_convergence() || l.trans_aval() != t) continue;
    l.sup_etape_transition_sublink(s, t);
    if (l.trans_aval() == -1) table_liens.erase(table_liens.begin() + k--);
  }
}

void tpen_fichier::sup_transition_etape_link(int t, int s) {
  if (!etape_valide(s) || !transition_valide(t)) {
    std::cerr << "ERROR in tpen_fichier::sup_transition_etape_link(): out of range" << std::endl;
    return;
  }
  table_etapes[s].transitions_amont.erase(t);
  table_transitions[t].etapes_aval.erase(s);
  for (std::size_t k = 0; k < table_liens.size(); ++k) {
    lien_graphique& l = table_liens[k];
    if (l.suisje_convergence() || l.trans_amont() != t) continue;
    l.sup_transition_etape_sublink(t, s);
    if (l.trans_amont() == -1) table_liens.erase(table_liens.begin() + k--);
  }
}

// ---------------------------------------------------------------------------
// Removing steps and transitions

void tpen_fichier::sup_etape(int s) {
  if (!etape_valide(s)) {
    std::cerr << "ERROR in tpen_fichier::sup_etape: out of range" << std::endl;
    return;
  }
  const std::set<int> upstream = table_etapes[s].transitions_amont;
  const std::set<int> downstream = table_etapes[s].transitions_aval;
  for (int t = 0; t < nbr_transitions(); ++t) {
    if (item_in(upstream, t)) sup_transition_etape_link(t, s);
    if (item_in(downstream, t)) sup_etape_transition_link(s, t);
  }
  erase_and_renumber(table_etapes, s, table_transitions, &tpen_transition::etapes_amont,
                     &tpen_transition::etapes_aval, table_liens, lien_vers_etape);
}

void tpen_fichier::sup_transition(int t) {
  if (!transition_valide(t)) {
    std::cerr << "ERROR in tpen_fichier::sup_transition: out of range" << std::endl;
    return;
  }
  const std::set<int> upstream = table_transitions[t].etapes_amont;
  const std::set<int> downstream = table_transitions[t].etapes_aval;
  for (int s = 0; s < nbr_etapes(); ++s) {
    if (item_in(downstream, s)) sup_transition_etape_link(t, s);
    if (item_in(upstream, s)) sup_etape_transition_link(s, t);
  }
  erase_and_renumber(table_transitions, t, table_etapes, &tpen_etape::transitions_amont,
                     &tpen_etape::transitions_aval, table_liens, lien_vers_transition);
}

void tpen_fichier::sup_action(int /*num*/) {
  std::cerr << "tpen_fichier::sup_action(int num) a refaire !" << std::endl;
}

void tpen_fichier::sup_lien(int k) {
  if (k >= 0 && k < nbr_liens())
    std::cerr << " tpen_fichier::sup_lien(int numlien) a faire !" << std::endl;
}

// ---------------------------------------------------------------------------
// Largest numbers

int tpen_fichier::identification_numero_etape_max() const {
  int largest = 0;
  for (const tpen_etape& e : table_etapes) {
    const int number = Stol(e.mon_nom());
    if (number > largest) largest = number;
  }
  return largest;
}

int tpen_fichier::identification_numero_transition_max() const {
  int largest = 0;
  for (const tpen_transition& t : table_transitions)
    if (t.mon_numero_grafcet() > largest) largest = t.mon_numero_grafcet();
  return largest;
}
