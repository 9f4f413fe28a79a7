/*
 * Implements the instantaneous evolutions and the queue of set-aside contexts. An evolution's
 * emission conditions are sized by its chart's output count, so its constructor, its assignment
 * and reprend copy conditions only when a chart is given. The queue's set-based push and pop
 * convert to and from bit sets and pass through push_bits and pop_bits. Those keep every context
 * in a slot ring, so a slot freed by pop is refilled by a later push rather than allocated again.
 */
#include "compiler/tovk_evolution.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "utils/list_templates.h"

// ---------------------------------------------------------------------------
// trans_instantanee

trans_instantanee::trans_instantanee() : fichier(nullptr) {}

trans_instantanee::trans_instantanee(std::set<int> initiale, std::set<int> finale,
                                     const bdd* actions, bdd cond, tpen_BDD_fichier* f)
    : situation_initiale(std::move(initiale)), situation_finale(std::move(finale)), fichier(f)
{
  // The early return is needed because the emission count comes from f->nbr_outputs(), which a
  // null chart cannot give.
  if (f == nullptr) return;
  condition = cond;
  // actions must point to at least nbr_outputs() BDDs: with 3 outputs, actions[0], actions[1] and
  // actions[2] are copied.
  cond_actions.assign(actions, actions + f->nbr_outputs());
}

trans_instantanee::trans_instantanee(int i, int j, const bdd* actions, bdd cond,
                                     tpen_BDD_fichier* f)
    : trans_instantanee(std::set<int>{i}, std::set<int>{j}, actions, cond, f)
{
  std::cerr << " A NE PLUS UTILISER ! " << std::endl;
}

trans_instantanee& trans_instantanee::operator=(const trans_instantanee& e)
{
  fichier = e.fichier;
  situation_initiale = e.situation_initiale;
  situation_finale = e.situation_finale;
  if (fichier != nullptr) {
    condition = e.condition;
    cond_actions = e.cond_actions;
  } else {
    // Nothing to size the emission conditions by: none are kept.
    condition = bdd();
    cond_actions.clear();
    std::cerr << "in ``trans_instantanee::operator='': bad initialisation" << std::endl;
  }
  return *this;
}

void trans_instantanee::reprend(const std::set<int>& initiale, const index_set& finale,
                                const bdd* actions, const bdd& cond, tpen_BDD_fichier* f)
{
  // A copy assignment reuses the nodes the set holds.
  situation_initiale = initiale;
  // The final situation's nodes are taken out one by one, given the new
  // members in ascending order and put back at the end.
  std::set<int> old;
  old.swap(situation_finale);
  // Old {4,7,9} and finale {1,5}: the nodes of 4 and 7 are relabelled 1 and 5, and the node of 9
  // is freed with old; a longer finale allocates fresh nodes once old runs out. The end() hint
  // costs constant time because the members arrive ascending.
  finale.for_each([&](int step) {
    if (old.empty()) {
      situation_finale.insert(situation_finale.end(), step);
      return;
    }
    auto node = old.extract(old.begin());
    node.value() = step;
    situation_finale.insert(situation_finale.end(), std::move(node));
  });
  fichier = f;
  condition = cond;
  // Unlike the constructor, f is dereferenced without a check, so it must not be null.
  cond_actions.assign(actions, actions + f->nbr_outputs());
}

bool operator!=(const trans_instantanee& a, const trans_instantanee& b)
{
  // Two evolutions that differ only in condition or cond_actions give false here.
  return !(a.situation_initiale == b.situation_initiale &&
           a.situation_finale == b.situation_finale && a.fichier == b.fichier);
}

std::ostream& operator<<(std::ostream& os, const trans_instantanee& e)
{
  const tpen_BDD_fichier& f = *e.fichier;
  // Mode 0 writes the constants as "1" and "0", with no prefix or suffix around the names.
  os << "[ initial: " << e.situation_initiale << ", final:" << e.situation_finale
     << ", cond: " << f.bddtoString(e.condition, 0, "", "") << " cond actions : ";
  for (int o = 0; o < static_cast<int>(e.cond_actions.size()); ++o)
    os << o << "--> " << f.bddtoString(e.cond_actions[o], 0, "", "") << " ";
  os << "]" << '\n';
  return os;
}

// ---------------------------------------------------------------------------
// tpe_contexte

void tpe_contexte::push(const std::set<int>& X, const std::set<int>& Ecp,
                        const std::set<int>& Eca, const std::set<int>& Tcf,
                        const std::set<int>& Tcnf, const valuateur& V)
{
  // Default derived sets go with the context: empty, absent_known false, null literal cubes.
  push_bits(index_set(X, 0), index_set(Ecp, 0), index_set(Eca, 0), index_set(Tcf, 0),
            index_set(Tcnf, 0), V, derived_sets());
}

valuateur& tpe_contexte::push_bits(const index_set& X, const index_set& Ecp,
                                   const index_set& Eca, const index_set& Tcf,
                                   const index_set& Tcnf, const valuateur& V,
                                   const derived_sets& derived)
{
  bool made = false;
  // The lambda runs only when the ring is full and a slot must be made; that slot is then built
  // from the arguments directly, and `made` skips the field-by-field copy below.
  context& slot = slots.push([&] {
    made = true;
    return context{X, Ecp, Eca, Tcf, Tcnf, V, derived};
  });
  if (made) return slot.V;
  slot.X = X;
  slot.Ecp = Ecp;
  slot.Eca = Eca;
  slot.Tcf = Tcf;
  slot.Tcnf = Tcnf;
  slot.V = V;
  slot.derived = derived;
  return slot.V;
}

void tpe_contexte::pop(std::set<int>& X, std::set<int>& Ecp, std::set<int>& Eca,
                       std::set<int>& Tcf, std::set<int>& Tcnf, valuateur& V)
{
  index_set x, present, absent, fired, not_firing;
  derived_sets derived;
  // The derived sets are dropped: this overload hands back only the five sets and the valuation.
  pop_bits(x, present, absent, fired, not_firing, V, derived);
  X = x.to_set();
  Ecp = present.to_set();
  Eca = absent.to_set();
  Tcf = fired.to_set();
  Tcnf = not_firing.to_set();
}

// The sets are copied rather than moved out, and the valuation exchanged
// with the slot's, so that both the slot and the arguments keep their room.
void tpe_contexte::pop_bits(index_set& X, index_set& Ecp, index_set& Eca, index_set& Tcf,
                            index_set& Tcnf, valuateur& V, derived_sets& derived)
{
  // The reference is good only until the next push, which may rotate or grow the vector, so
  // everything is taken out before returning.
  context& front = slots.pop();
  X = front.X;
  Ecp = front.Ecp;
  Eca = front.Eca;
  Tcf = front.Tcf;
  Tcnf = front.Tcnf;
  // A queued valuation holds no values: it was copied in.
  swap(V, front.V);
  derived = front.derived;
}
