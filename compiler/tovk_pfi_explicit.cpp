// The explicit PFI variant, for one input valuation, and two builders of its
// own.  Nothing in the compilation calls them; they are kept beside the
// symbolic computation for tools and tests.
#include "compiler/tovk_compil.h"

#include "utils/list_templates.h"
#include "utils/mode_flags.h"

int PFI(tpen_BDD_fichier& f, std::set<int>& X, std::set<int>& E0, std::set<int>& W,
        std::set<int>* final, std::set<int>* actions, std::set<int>* erreurs, bool explain,
        std::ostream& log)
{
  valuateur V(f);
  std::set<int> Tcf;
  int k = 0;
  if (explain) log << "pre-iteration " << '\n';

  // Every input has a value: the present events and true conditions of W,
  // every other input absent or false.
  std::set<int> Xk = X;
  const std::set<int> P = set_inter(W, f.ens_evenements_externes());
  std::set<int> Ecp = set_union(E0, P);
  std::set<int> Eca = priv(f.ens_evenements_externes(), P);
  pec_etapes_initiales(V, f, X);
  pec_ev_present(V, E0);
  pec_ev_absent(V, Eca);
  pec_cond_vrai(V, W);
  pec_cond_faux(V, priv(f.ens_conditions_externes(), W));
  if (explain) {
    bloc_etapes(log, f, Xk);
    bloc_evenements(log, f, Ecp);
    bloc_evenements(log, f, Eca);
    log << Tcf << '\n';
  }

  // Tk is built from the transitions enabled in the situation reached (Tsf),
  // as in the symbolic computation: built from Tpf, which looks at the
  // starting situation only, every transition fired would fire again and be
  // reported as a cycle.
  std::set<int> Tcnf = cree_Tcnf(f, X, Eca, V);
  std::set<int> Tpf = cree_Tpf(f, X, Ecp, V);
  std::set<int> Tk = cree_Tk(f, cree_Tsf(f, X, Xk, V), Tcf, Tcnf, Ecp, Eca);
  if (explain) {
    ligne_transitions(log, f, Tcnf);
    ligne_transitions(log, f, Tpf);
    ligne_transitions(log, f, Tk);
  }

  std::set<int> dEcp, dEca;
  do {
    Xk = set_union(priv(Xk, f.etapes_amont_de(Tk)), f.etapes_aval_de(Tk));
    if (explain) {
      log << "conclusion: " << Xk;
      affiche_ens_nom_etapes(log, f, Xk);
      log << '\n' << '\n';
    }
    ++k;
    if (explain) log << "iteration " << k << '\n';
    Tcf = set_union(Tcf, Tk);
    if (explain) ligne_transitions(log, f, Tcf);

    apprend_fronts(f, X, Tpf, Ecp, Eca, Tcnf, dEcp, dEca, V, explain, log);
    if (explain) {
      log << "Ecp= ";
      bloc_evenements(log, f, Ecp);
      bloc_evenements(log, f, Eca);
    }

    Tpf = cree_Tpf(f, X, Ecp, V);
    if (explain) ligne_transitions(log, f, Tpf);
    Tk = cree_Tk(f, cree_Tsf(f, X, Xk, V), Tcf, Tcnf, Ecp, Eca);
    if (explain) ligne_transitions(log, f, Tk);
    const std::set<int> again = set_inter(Tk, Tcf);
    if (!again.empty()) {
      *erreurs = again;
      return 1;
    }
  } while (!Tk.empty() || !dEcp.empty() || !dEca.empty());

  const std::set<int> decided = set_union(Tcf, Tcnf);
  const std::set<int> undecided = priv(f.ens_ident_transitions(), decided);
  if (!undecided.empty()) {
    *erreurs = undecided;
    if (explain) {
      log << "NON PARTITION sur les ensembles Tcnf et Tcf" << '\n';
      ligne_transitions(log, f, Tcnf);
      ligne_transitions(log, f, Tcf);
    }
    return 2;
  }

  *final = Xk;
  std::set<int> emitted;
  for (int s = 0; s < f.nbr_etapes(); ++s)
    if (Ecp.count(f.re_index(s))) emitted = set_union(emitted, f.ens_ident_outputs_impuls_etape(s));
  *actions = emitted;
  if (explain_mode) log << "ACT IMP: " << emitted << '\n';
  return 0;
}

std::set<int> cree_Tcnf_MPI(tpen_BDD_fichier& f, std::set<int>& X, std::set<int>& A,
                            std::set<int>& B, std::set<int>& T, valuateur& V)
{
  std::set<int> result;
  for (int t = 0; t < f.nbr_transitions(); ++t) {
    const std::set<int>& pre = f.pre_transition(t);
    bool taken = V.cond(t) == 1;
    if (!taken && f.transition_gardee(t)) {
      taken = !set_in(X, pre) || V.garde(t) == 1;
    } else if (!taken) {
      for (int s : pre)
        if (!X.count(s) && A.count(f.re_index(s))) taken = true;
      if (!taken && !T.count(t))
        for (int s : pre)
          if (B.count(f.fe_index(s))) {
            taken = true;
            break;
          }
    }
    if (taken) result.insert(t);
  }
  return result;
}

std::set<int> cree_Tk_MPI(tpen_BDD_fichier& f, std::set<int>& T, std::set<int>& G)
{
  std::set<int> result;
  for (int t : T)
    if (!(G.count(t) && f.transition_gardee(t))) result.insert(t);
  return result;
}

bdd inputversbdd(tpen_BDD_fichier& f, std::set<int>& A, std::set<int>& B, std::set<int>& CA,
                 std::set<int>& CB)
{
  bddpp_manager* m = f.man();
  bdd r;
  bool set = false;
  auto add_literals = [&](const std::set<int>& vars, const std::set<int>& true_ones) {
    for (int v : vars) {
      const bdd variable = f.bdd_variable(v);
      const bdd literal = true_ones.count(v) ? variable : m->Bdd_not(variable);
      r = set ? m->Bdd_and(r, literal) : literal;
      set = true;
    }
  };
  add_literals(B, CB);
  add_literals(A, CA);
  return set ? r : m->Bdd_one();
}
