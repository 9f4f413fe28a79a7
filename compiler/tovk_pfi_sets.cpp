/*
 * Builds the sets through which the PFI computation decides firing, over bit sets in pfi_bits,
 * with ordered-set forms that turn each std::set argument into an index_set sized by the chart's
 * count of steps, transitions or variables and turn the result back with to_set. apprend_fronts
 * chains the builders for one round of edge learning: present edges from Tpf, Tcnf from the known
 * absent edges, absent edges from that Tcnf, then the new edges go into the valuation and into Ecp
 * and Eca. help_Tpf picks the input literal to split on, the pec_ loaders write known values into
 * a valuateur, and the printers write the sets for the trace.
 */
#include "compiler/tovk_pfi_sets.h"

#include <utility>
#include <vector>

#include "utils/Stringpp.h"
#include "utils/list_templates.h"

namespace {

// Whether transition t can be enabled: its upstream steps are active at the
// start, or (when it is not guarded) active at the start or known to be
// activated (`activated`: the steps whose rising edge is in Ecp).
bool enabled(tpen_BDD_fichier& f, int t, const index_set& X, const index_set& activated)
{
  const index_set& pre = f.pre_bits(t);
  return f.transition_gardee(t) ? pre.subset_of(X) : pre.subset_of_union(X, activated);
}

// The sets of the ordered-set forms as bits: steps, transitions, variables.
index_set steps_of(tpen_BDD_fichier& f, const std::set<int>& S)
{
  return index_set(S, f.nbr_etapes());
}
index_set transitions_of(tpen_BDD_fichier& f, const std::set<int>& T)
{
  return index_set(T, f.nbr_transitions());
}
index_set variables_of(tpen_BDD_fichier& f, const std::set<int>& E)
{
  return index_set(E, f.nombre_variables());
}

}  // namespace

// ---------------------------------------------------------------------------
// Transition sets

index_set pfi_bits::steps_by_RE(tpen_BDD_fichier& f, const index_set& E)
{
  index_set steps(f.nbr_etapes());
  // The step set is what the rules on rising edges read: cree_Tpf counts its steps as entered and
  // cree_Tcnf counts them as unentered.
  E.for_each([&](int v) { steps.insert(f.step_of_re(v)); });
  return steps;
}

// The steps outside X known not to be activated are those of `unentered`
// outside X.
index_set pfi_bits::cree_Tcnf(tpen_BDD_fichier& f, const index_set& X, const index_set& unentered,
                              const valuateur& V)
{
  index_set result(f.nbr_transitions());
  for (int t = 0, n = f.nbr_transitions(); t < n; ++t) {
    if (V.cond(t) == 1) {
      result.insert(t);
      continue;
    }
    const index_set& pre = f.pre_bits(t);
    if (f.transition_gardee(t) && (!pre.subset_of(X) || V.garde(t) == 1)) {
      result.insert(t);
      continue;
    }
    // Guarded transitions not caught above also reach this test, so an undecided transition is
    // refused as soon as one of its upstream steps, inactive at the start, has its rising edge
    // known absent.
    if (pre.meets_outside(unentered, X)) result.insert(t);
  }
  return result;
}

index_set pfi_bits::cree_Tpf(tpen_BDD_fichier& f, const index_set& X, const index_set& entered,
                             const valuateur& V)
{
  index_set result(f.nbr_transitions());
  for (int t = 0, n = f.nbr_transitions(); t < n; ++t) {
    // Only a receptivity known true (0) qualifies; an unknown one (2) stays out of Tpf and is left
    // for help_Tpf to split on.
    if (V.cond(t) != 0) continue;
    if (f.transition_gardee(t) && V.garde(t) != 0) continue;
    if (enabled(f, t, X, entered)) result.insert(t);
  }
  return result;
}

index_set pfi_bits::cree_Tsf(tpen_BDD_fichier& f, const index_set& X, const index_set& Xk,
                             const valuateur& V)
{
  index_set result(f.nbr_transitions());
  for (int t = 0, n = f.nbr_transitions(); t < n; ++t) {
    if (V.cond(t) != 0) continue;
    const index_set& pre = f.pre_bits(t);
    // Example: with pre(t) = {3}, step 3 outside X but in Xk, an unguarded t fires and a guarded
    // one does not, because its upstream steps must already have been active at the start.
    const bool fires = f.transition_gardee(t)
                           ? pre.subset_of(X) && pre.subset_of(Xk) && V.garde(t) == 0
                           : pre.subset_of(Xk);
    if (fires) result.insert(t);
  }
  return result;
}

index_set pfi_bits::cree_Tprimk(tpen_BDD_fichier& f, const index_set& Tsf, const index_set& Tcnf)
{
  index_set T = Tsf;
  // The loop stops because each round that finds something removes at least one member. Example:
  // Tsf = {1,4}, competitors of 1 = {3}, of 4 = {1}, Tcnf empty. Round 1 removes 1, since 3 is
  // outside T; round 2 removes 4, since 1 has now left T; round 3 finds nothing and returns the
  // empty set.
  for (;;) {
    // D: the members of T with a competitor outside Tcnf and outside T;
    // they are all removed together.
    std::vector<int> D;
    T.for_each([&](int t) {
      for (int u : f.concurrentes(t))
        if (!Tcnf.contains(u) && !T.contains(u)) {
          // The members are only collected during the walk, so every test in a round reads the
          // same T and T is not changed while for_each runs over it.
          D.push_back(t);
          break;
        }
    });
    if (D.empty()) return T;
    for (int t : D) T.erase(t);
  }
}

index_set pfi_bits::cree_Tk(tpen_BDD_fichier& f, const index_set& Tsf, const index_set& Tcf,
                  const index_set& Tcnf, const index_set& Ecp, const index_set& Eca)
{
  index_set result(f.nbr_transitions());
  cree_Tprimk(f, Tsf, Tcnf).for_each([&](int t) {
    if (f.transition_gardee(t) && Tcf.contains(t)) return;
    // A transition with an undecided downstream falling edge is left out of this round; it can
    // come back in a later one once apprend_fronts has decided that edge.
    for (int edge : f.FE_post(t))
      if (!Ecp.contains(edge) && !Eca.contains(edge)) return;
    result.insert(t);
  });
  return result;
}

index_set pfi_bits::cree_delta_Ecp(tpen_BDD_fichier& f, const index_set& Ecp, const index_set& T)
{
  index_set result(f.nombre_variables());
  T.for_each([&](int t) { result.insert_all(f.edges_of_firing(t)); });
  // Only edges not already known present are returned, so an empty result means the firing of T
  // teaches nothing new.
  result.erase_all(Ecp);
  return result;
}

bool pfi_bits::brings_edges(tpen_BDD_fichier& f, const index_set& Ecp, const index_set& T)
{
  bool brings = false;
  // Once one transition brings an edge, the || skips the subset tests of the members still
  // visited.
  T.for_each([&](int t) { brings = brings || !f.edges_of_firing(t).subset_of(Ecp); });
  return brings;
}

// A step that only transitions of T enter (leave) is not entered (left) by
// any other: its rising (falling) edge is absent.  The steps that the other
// transitions enter and leave are gathered first.
index_set pfi_bits::absent_edges(tpen_BDD_fichier& f, const index_set& T)
{
  index_set entered(f.nbr_etapes()), left(f.nbr_etapes());
  for (int t = 0, n = f.nbr_transitions(); t < n; ++t) {
    // Transitions of T are skipped, so entered and left gather only what the other transitions can
    // do.
    if (T.contains(t)) continue;
    entered.insert_all(f.post_bits(t));
    left.insert_all(f.pre_bits(t));
  }
  index_set result(f.nombre_variables());
  for (int s = 0, n = f.nbr_etapes(); s < n; ++s) {
    // A step that no transition enters has its rising edge absent for any T, the empty T included.
    if (!entered.contains(s)) result.insert(f.re_index(s));
    if (!left.contains(s)) result.insert(f.fe_index(s));
  }
  return result;
}

void pfi_bits::absent_edges_added(tpen_BDD_fichier& f, const index_set& T, const index_set& added,
                                  index_set& absent)
{
  const int steps = f.nbr_etapes();
  added.for_each([&](int t) {
    f.post_bits(t).for_each([&](int s) {
      // Each step is tested against the whole of T, so T must already contain `added`; bits are
      // only inserted, since a larger T can only add absent edges.
      if (s < steps && f.entering_bits(s).subset_of(T)) absent.insert(f.re_index(s));
    });
    f.pre_bits(t).for_each([&](int s) {
      if (s < steps && f.leaving_bits(s).subset_of(T)) absent.insert(f.fe_index(s));
    });
  });
}

index_set pfi_bits::cree_delta_Eca(tpen_BDD_fichier& f, const index_set& Eca, const index_set& T)
{
  index_set result = absent_edges(f, T);
  // Only absences not yet in Eca are returned, which makes an empty result the sign that nothing
  // new was learned.
  result.erase_all(Eca);
  return result;
}

// The ordered-set forms.

std::set<int> cree_Tcnf(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Eca,
                        const valuateur& V)
{
  // The absent edges of Eca become the steps whose rising edge is in Eca, which is the step set
  // cree_Tcnf reads as unentered.
  return pfi_bits::cree_Tcnf(f, steps_of(f, X), pfi_bits::steps_by_RE(f, variables_of(f, Eca)), V)
      .to_set();
}

std::set<int> cree_Tpf(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Ecp,
                       const valuateur& V)
{
  return pfi_bits::cree_Tpf(f, steps_of(f, X), pfi_bits::steps_by_RE(f, variables_of(f, Ecp)), V)
      .to_set();
}

std::set<int> cree_Tsf(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Xk,
                       const valuateur& V)
{
  return pfi_bits::cree_Tsf(f, steps_of(f, X), steps_of(f, Xk), V).to_set();
}

std::set<int> cree_Tprimk(tpen_BDD_fichier& f, const std::set<int>& Tsf,
                          const std::set<int>& Tcnf)
{
  return pfi_bits::cree_Tprimk(f, transitions_of(f, Tsf), transitions_of(f, Tcnf)).to_set();
}

std::set<int> cree_Tk(tpen_BDD_fichier& f, const std::set<int>& Tsf, const std::set<int>& Tcf,
                      const std::set<int>& Tcnf, const std::set<int>& Ecp,
                      const std::set<int>& Eca)
{
  return pfi_bits::cree_Tk(f, transitions_of(f, Tsf), transitions_of(f, Tcf), transitions_of(f, Tcnf),
                 variables_of(f, Ecp), variables_of(f, Eca))
      .to_set();
}

std::set<int> cree_delta_Ecp(tpen_BDD_fichier& f, const std::set<int>& Ecp,
                             const std::set<int>& T)
{
  return pfi_bits::cree_delta_Ecp(f, variables_of(f, Ecp), transitions_of(f, T)).to_set();
}

std::set<int> cree_delta_Eca(tpen_BDD_fichier& f, const std::set<int>& Eca,
                             const std::set<int>& T)
{
  return pfi_bits::cree_delta_Eca(f, variables_of(f, Eca), transitions_of(f, T)).to_set();
}

void apprend_fronts(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Tpf,
                    std::set<int>& Ecp, std::set<int>& Eca, std::set<int>& Tcnf,
                    std::set<int>& dEcp, std::set<int>& dEca, valuateur& V, bool explain,
                    std::ostream& log)
{
  // dEcp is computed against Ecp before Ecp grows, so it holds exactly the edges new in this
  // round.
  dEcp = cree_delta_Ecp(f, Ecp, Tpf);
  // Tcnf is rebuilt from Eca as it stood before this round, and the caller's Tcnf is overwritten;
  // absences found in this round change Tcnf only in the next call.
  Tcnf = cree_Tcnf(f, X, Eca, V);
  if (explain) ligne_transitions(log, f, Tcnf);
  dEca = cree_delta_Eca(f, Eca, Tcnf);
  // The valuation gets the new edges before the sets grow, so the receptivities read in the next
  // builders see them.
  pec_ev_present(V, dEcp);
  pec_ev_absent(V, dEca);
  Ecp.insert(dEcp.begin(), dEcp.end());
  Eca.insert(dEca.begin(), dEca.end());
}

// ---------------------------------------------------------------------------
// The splitting literal

bdd pfi_bits::help_Tpf(tpen_BDD_fichier& f, const index_set& X, const index_set& entered,
                       const index_set& Tcnf, const index_set& Tcf, const valuateur& V)
{
  bddpp_manager* m = f.man();
  // The last candidate whose input part is not constant wins, so the
  // candidates are tried from the last one down.
  bdd h = m->Bdd_zero();
  bool found = false;
  // A constant receptivity has a constant input part.
  const int last = f.nbr_transitions() - 1;
  // `!found` in the loop test stops at the first hit going down, that is, the transition of
  // highest position. Only unknown receptivities (2) of transitions enabled from X and the entered
  // steps are tried in this pass.
  for (int t = last; t >= 0 && !found; --t) {
    if (V.cond(t) != 2 || !enabled(f, t, X, entered)) continue;
    bdd b = V.bdd_entrees(t);
    if (!m->Bdd_is_tautology(b)) {
      h = std::move(b);
      found = true;
    }
  }
  // This fallback pass tries any transition whose receptivity is unknown and that is in neither
  // Tcnf nor Tcf, whether enabled or not.
  for (int t = last; t >= 0 && !found; --t) {
    if (V.cond(t) != 2 || Tcnf.contains(t) || Tcf.contains(t)) continue;
    bdd b = V.bdd_entrees(t);
    if (!m->Bdd_is_tautology(b)) {
      h = std::move(b);
      found = true;
    }
  }
  // An input part that is already a literal, positive or negative, is returned as it is.
  if (!m->Bdd_is_tautology(h) && !m->Bdd_is_var(h) && !m->Bdd_is_negvar(h)) h = m->Bdd_if(h);
  return h;
}

bdd help_Tpf(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Ecp,
             const std::set<int>& /*Eca*/, const std::set<int>& Tcnf, const std::set<int>& Tcf,
             const valuateur& V)
{
  return pfi_bits::help_Tpf(f, steps_of(f, X), pfi_bits::steps_by_RE(f, variables_of(f, Ecp)),
                            transitions_of(f, Tcnf), transitions_of(f, Tcf), V);
}

// ---------------------------------------------------------------------------
// Loaders

void pec_cond_vrai(valuateur& V, const std::set<int>& vars)
{
  // The condition and event forms do the same thing: present means vrai and absent means faux.
  for (int v : vars) V.vrai(v);
}

void pfi_bits::pec_ev_present(valuateur& V, const index_set& vars)
{
  vars.for_each([&](int v) { V.vrai(v); });
}

void pfi_bits::pec_ev_absent(valuateur& V, const index_set& vars)
{
  vars.for_each([&](int v) { V.faux(v); });
}

void pec_ev_present(valuateur& V, const std::set<int>& vars) { pec_cond_vrai(V, vars); }

void pec_cond_faux(valuateur& V, const std::set<int>& vars)
{
  for (int v : vars) V.faux(v);
}

void pec_ev_absent(valuateur& V, const std::set<int>& vars) { pec_cond_faux(V, vars); }

void pec_etapes_initiales(valuateur& V, tpen_BDD_fichier& f, const std::set<int>& X)
{
  pfi_bits::pec_etapes_initiales(V, f, steps_of(f, X));
}

void pfi_bits::pec_etapes_initiales(valuateur& V, tpen_BDD_fichier& f, const index_set& X)
{
  // Every step's activity variable is written, either 1 or 0, so no step keeps a value from an
  // earlier load into the same valuateur.
  for (int s = 0, n = f.nbr_etapes(); s < n; ++s) {
    if (X.contains(s))
      V.vrai(f.x_index(s));
    else
      V.faux(f.x_index(s));
  }
}

// ---------------------------------------------------------------------------
// Printers

namespace {

// "{", the members' texts separated by ",", "}".
template <class Text>
void write_members(std::ostream& os, const std::set<int>& members, Text text)
{
  // An empty set writes "{}".
  os << "{";
  bool first = true;
  for (int m : members) {
    if (!first) os << ",";
    first = false;
    text(m);
  }
  os << "}";
}

}  // namespace

std::string chaine_ens_num_grafcet_trans(tpen_BDD_fichier& f, const std::set<int>& T)
{
  // The same text as affiche_ens_num_grafcet_trans without " soit ", built as a string for the
  // text of a thrown message. Example: positions {0,3} bearing chart numbers 1 and 5 give
  // "{t1,t5}".
  std::string text = "{";
  bool first = true;
  for (int t : T) {
    if (!first) text += ",";
    first = false;
    text += "t" + unslong2S(static_cast<uint32_t>(f.num_grafcet_transition(t)));
  }
  return text + "}";
}

void affiche_ens_num_grafcet_trans(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& T)
{
  os << " soit ";
  write_members(os, T, [&](int t) { os << "t" << f.num_grafcet_transition(t); });
}

void affiche_ens_nom_etapes(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& S)
{
  os << " soit ";
  write_members(os, S, [&](int s) { os << "X" << f.nom_etape(s); });
}

void affiche_ens_nom_event(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& E)
{
  os << " soit ";
  write_members(os, E, [&](int v) { os << f.nom_variable(v); });
}

void affiche_ens_nom_cond(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& E)
{
  // Conditions are printed by variable name, exactly as events are.
  affiche_ens_nom_event(os, f, E);
}

void ligne_etapes(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& S)
{
  // The bare members and the named form stay on one line.
  os << S;
  affiche_ens_nom_etapes(os, f, S);
  os << '\n';
}

void ligne_evenements(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& E)
{
  os << E;
  affiche_ens_nom_event(os, f, E);
  os << '\n';
}

void ligne_transitions(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& T)
{
  os << T;
  affiche_ens_num_grafcet_trans(os, f, T);
  os << '\n';
}

void bloc_etapes(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& S)
{
  // The block form puts a line end between the bare members and the named form.
  os << S << '\n';
  affiche_ens_nom_etapes(os, f, S);
  os << '\n';
}

void bloc_evenements(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& E)
{
  os << E << '\n';
  affiche_ens_nom_event(os, f, E);
  os << '\n';
}
