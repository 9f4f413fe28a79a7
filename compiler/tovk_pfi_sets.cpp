#include "compiler/tovk_pfi_sets.h"

#include <vector>

#include "utils/Stringpp.h"
#include "utils/list_templates.h"

namespace {

bool is_in(const std::set<int>& s, int x) { return s.find(x) != s.end(); }

bool within(const std::set<int>& steps, const std::set<int>& container)
{
  for (int s : steps)
    if (!is_in(container, s)) return false;
  return true;
}

// pre(t) within X and the steps known to be activated (rising edge in Ecp).
bool within_X_or_activated(tpen_BDD_fichier& f, const std::set<int>& steps,
                           const std::set<int>& X, const std::set<int>& Ecp)
{
  for (int s : steps)
    if (!is_in(X, s) && !is_in(Ecp, f.re_index(s))) return false;
  return true;
}

// Whether transition t can be enabled: its upstream steps are active at the
// start, or (when it is not guarded) known to be activated.
bool enabled(tpen_BDD_fichier& f, int t, const std::set<int>& X, const std::set<int>& Ecp)
{
  const std::set<int>& pre = f.pre_transition(t);
  return f.transition_gardee(t) ? within(pre, X) : within_X_or_activated(f, pre, X, Ecp);
}

// The steps that no transition outside T has upstream (downstream when
// `downstream`), as flags by step position.
std::vector<char> only_linked_within(tpen_BDD_fichier& f, const std::set<int>& T,
                                     bool downstream)
{
  std::vector<char> only(f.nbr_etapes(), 1);
  for (int t = 0; t < f.nbr_transitions(); ++t) {
    if (is_in(T, t)) continue;
    for (int s : downstream ? f.post_transition(t) : f.pre_transition(t))
      if (s >= 0 && s < static_cast<int>(only.size())) only[s] = 0;
  }
  return only;
}

// The edges of the steps come in ascending order when taken step by step,
// RE before FE: the end of the set is the place to try first.
void insert_if_absent(std::set<int>& into, int edge, const std::set<int>& known)
{
  if (!is_in(known, edge)) into.emplace_hint(into.end(), edge);
}

}  // namespace

// ---------------------------------------------------------------------------
// Transition sets

std::set<int> cree_Tcnf(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Eca,
                        const valuateur& V)
{
  std::set<int> result;
  for (int t = 0; t < f.nbr_transitions(); ++t) {
    if (V.cond(t) == 1) {
      result.insert(result.end(), t);
      continue;
    }
    const std::set<int>& pre = f.pre_transition(t);
    if (f.transition_gardee(t) && (!within(pre, X) || V.garde(t) == 1)) {
      result.insert(result.end(), t);
      continue;
    }
    for (int s : pre)
      if (!is_in(X, s) && is_in(Eca, f.re_index(s))) {
        result.insert(result.end(), t);
        break;
      }
  }
  return result;
}

std::set<int> cree_Tpf(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Ecp,
                       const valuateur& V)
{
  std::set<int> result;
  for (int t = 0; t < f.nbr_transitions(); ++t) {
    if (V.cond(t) != 0) continue;
    if (f.transition_gardee(t) && V.garde(t) != 0) continue;
    if (enabled(f, t, X, Ecp)) result.insert(result.end(), t);
  }
  return result;
}

std::set<int> cree_Tsf(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Xk,
                       const valuateur& V)
{
  std::set<int> result;
  for (int t = 0; t < f.nbr_transitions(); ++t) {
    if (V.cond(t) != 0) continue;
    const std::set<int>& pre = f.pre_transition(t);
    const bool fires = f.transition_gardee(t)
                           ? within(pre, X) && within(pre, Xk) && V.garde(t) == 0
                           : within(pre, Xk);
    if (fires) result.insert(result.end(), t);
  }
  return result;
}

std::set<int> cree_Tprimk(tpen_BDD_fichier& f, const std::set<int>& Tsf,
                          const std::set<int>& Tcnf)
{
  std::set<int> T = Tsf;
  for (;;) {
    // D: the members of T with a competitor outside Tcnf and outside T;
    // they are all removed together.
    std::vector<int> D;
    for (int t : T)
      for (int u : f.concurrentes(t))
        if (!is_in(Tcnf, u) && !is_in(T, u)) {
          D.push_back(t);
          break;
        }
    if (D.empty()) return T;
    for (int t : D) T.erase(t);
  }
}

std::set<int> cree_Tk(tpen_BDD_fichier& f, const std::set<int>& Tsf, const std::set<int>& Tcf,
                      const std::set<int>& Tcnf, const std::set<int>& Ecp,
                      const std::set<int>& Eca)
{
  std::set<int> result;
  for (int t : cree_Tprimk(f, Tsf, Tcnf)) {
    if (f.transition_gardee(t) && is_in(Tcf, t)) continue;
    bool decided = true;
    for (int edge : f.FE_post(t))
      if (!is_in(Ecp, edge) && !is_in(Eca, edge)) {
        decided = false;
        break;
      }
    if (decided) result.insert(result.end(), t);
  }
  return result;
}

std::set<int> cree_delta_Ecp(tpen_BDD_fichier& f, const std::set<int>& Ecp,
                             const std::set<int>& T)
{
  std::set<int> result;
  for (int t : T) {
    for (int s : f.pre_transition(t)) insert_if_absent(result, f.fe_index(s), Ecp);
    for (int s : f.post_transition(t)) insert_if_absent(result, f.re_index(s), Ecp);
  }
  return result;
}

std::set<int> cree_delta_Eca(tpen_BDD_fichier& f, const std::set<int>& Eca,
                             const std::set<int>& T)
{
  const std::vector<char> keeps_activity = only_linked_within(f, T, false);
  const std::vector<char> not_entered = only_linked_within(f, T, true);
  std::set<int> result;
  for (int s = 0; s < f.nbr_etapes(); ++s) {
    if (not_entered[s]) insert_if_absent(result, f.re_index(s), Eca);
    if (keeps_activity[s]) insert_if_absent(result, f.fe_index(s), Eca);
  }
  return result;
}

void apprend_fronts(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Tpf,
                    std::set<int>& Ecp, std::set<int>& Eca, std::set<int>& Tcnf,
                    std::set<int>& dEcp, std::set<int>& dEca, valuateur& V, bool explain,
                    std::ostream& log)
{
  dEcp = cree_delta_Ecp(f, Ecp, Tpf);
  Tcnf = cree_Tcnf(f, X, Eca, V);
  if (explain) ligne_transitions(log, f, Tcnf);
  dEca = cree_delta_Eca(f, Eca, Tcnf);
  pec_ev_present(V, dEcp);
  pec_ev_absent(V, dEca);
  Ecp.insert(dEcp.begin(), dEcp.end());
  Eca.insert(dEca.begin(), dEca.end());
}

// ---------------------------------------------------------------------------
// The splitting literal

bdd help_Tpf(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Ecp,
             const std::set<int>& /*Eca*/, const std::set<int>& Tcnf, const std::set<int>& Tcf,
             const valuateur& V)
{
  bddpp_manager* m = f.man();
  bdd h = m->Bdd_zero();
  // Every candidate's input part is computed, the last non-constant one
  // winning, so that the manager creates the same nodes whichever wins.
  bool found = false;
  for (int t = 0; t < f.nbr_transitions(); ++t) {
    if (!enabled(f, t, X, Ecp)) continue;
    bdd b = V.bdd_entrees(t);
    if (!m->Bdd_is_tautology(b)) {
      h = b;
      found = true;
    }
  }
  if (!found)
    for (int t = 0; t < f.nbr_transitions(); ++t) {
      if (is_in(Tcnf, t) || is_in(Tcf, t)) continue;
      bdd b = V.bdd_entrees(t);
      if (!m->Bdd_is_tautology(b)) h = b;
    }
  if (!m->Bdd_is_tautology(h) && !m->Bdd_is_var(h) && !m->Bdd_is_negvar(h)) h = m->Bdd_if(h);
  return h;
}

// ---------------------------------------------------------------------------
// Loaders

void pec_cond_vrai(valuateur& V, const std::set<int>& vars)
{
  for (int v : vars) V.vrai(v);
}

void pec_ev_present(valuateur& V, const std::set<int>& vars) { pec_cond_vrai(V, vars); }

void pec_cond_faux(valuateur& V, const std::set<int>& vars)
{
  for (int v : vars) V.faux(v);
}

void pec_ev_absent(valuateur& V, const std::set<int>& vars) { pec_cond_faux(V, vars); }

void pec_etapes_initiales(valuateur& V, tpen_BDD_fichier& f, const std::set<int>& X)
{
  for (int s = 0; s < f.nbr_etapes(); ++s) {
    if (is_in(X, s))
      V.vrai(f.ident_cond_X_etape(s));
    else
      V.faux(f.ident_cond_X_etape(s));
  }
}

// ---------------------------------------------------------------------------
// Printers

namespace {

// "{", the members' texts separated by ",", "}".
template <class Text>
void write_members(std::ostream& os, const std::set<int>& members, Text text)
{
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
  affiche_ens_nom_event(os, f, E);
}

void ligne_etapes(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& S)
{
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
