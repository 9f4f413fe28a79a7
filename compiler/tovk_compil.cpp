// The symbolic PFI computation: every instantaneous evolution of the chart
// from one situation.
#include "compiler/tovk_compil.h"

#include <algorithm>
#include <vector>

#include "utils/list_templates.h"
#include "utils/mode_flags.h"

namespace {

// The state of one call.  Each context goes through take_context, then
// iterate until nothing changes, then conclude.
class pfi_computation {
 public:
  pfi_computation(tpen_BDD_fichier& f, const std::set<int>& X, bool explain, std::ostream& log,
                  std::list<trans_instantanee>* evolutions, std::set<int>* erreurs)
      : f(f), m(f.man()), X(X), explain(explain), log(log), evolutions(evolutions),
        erreurs(erreurs), V(f), emission(f.nbr_outputs())
  {
  }

  int run(const std::set<int>& Ecp0, const std::set<int>& Eca0)
  {
    prepare();
    start(Ecp0, Eca0);
    // A cycle ends the call at once.  Undecided transitions let the other
    // contexts settle first, so that a cycle in any of them is the verdict,
    // whichever order the splits gave the contexts.
    int result = 0;
    std::set<int> undecided;
    while (result != 1 && !queue.empty()) {
      take_context();
      const bool cycle_found = iterate();
      if (explain_mode) log << '\n' << " CONCLUSION FINALE :" << '\n';
      const int outcome = conclude(cycle_found);
      if (outcome == 2 && result == 0) undecided = *erreurs;
      if (outcome != 0) result = outcome;
    }
    if (result == 2) *erreurs = undecided;
    log << "PFI_symbolique termine" << std::endl;
    return result;
  }

 private:
  // P: the valuation, the context 1, the conjunction of the assertions.
  void prepare()
  {
    context = m->Bdd_one();
    assertion_generale = m->Bdd_one();
    evolutions->clear();
    erreurs->clear();
    for (int i = 0; i < f.nbr_assertions(); ++i)
      assertion_generale = m->Bdd_and(assertion_generale, f.assertion(i));
    k = 0;
    if (explain)
      log << "pre-iteration " << '\n'
          << "contexte booleen= " << text(context) << '\n'
          << "assertion generale= " << text(assertion_generale) << '\n';
  }

  // I: the initial context, reduced by the assertions, queued.
  void start(const std::set<int>& Ecp0, const std::set<int>& Eca0)
  {
    Xk = X;
    pec_etapes_initiales(V, f, X);
    Ecp = Ecp0;
    Eca = Eca0;
    pec_ev_present(V, Ecp);
    pec_ev_absent(V, Eca);
    V.contraint_contexte(context);
    V.contraint_contexte(assertion_generale);
    if (explain) {
      block_steps(Xk);
      block_edges(Ecp);
      block_edges(Eca);
      log << Tcf << '\n';
      V.put(log);
    }
    Tcf.clear();
    Tcnf = cree_Tcnf(f, X, Eca, V);
    if (explain) {
      line_transitions(Tcnf);
      line_transitions(cree_Tpf(f, X, Ecp, V));
    }
    queue.push(Xk, Ecp, Eca, Tcf, Tcnf, V);
  }

  // T: the next context from the queue, with its first sets.
  void take_context()
  {
    if (explain_mode) log << '\n' << "depilement d'un contexte" << '\n';
    queue.pop(Xk, Ecp, Eca, Tcf, Tcnf, V);
    if (explain_mode) {
      line_steps(Xk);
      line_edges(Ecp);
      line_edges(Eca);
      line_transitions(Tcf);
      line_transitions(Tcnf);
      V.put(log);
      log << '\n';
    }
    context = V.contraintes_evol();
    compute_firing_sets();
  }

  // Tpf, Tsf and Tk under the current valuation.
  void compute_firing_sets()
  {
    Tpf = cree_Tpf(f, X, Ecp, V);
    if (explain) line_transitions(Tpf);
    Tsf = cree_Tsf(f, X, Xk, V);
    if (explain) line_transitions(Tsf);
    Tk = firing_round();
    if (explain) line_transitions(Tk);
  }

  // Whether t can fire from Xk: its upstream steps are active (a guarded
  // transition also needs them active from the start, and fires once).
  bool enabled_in_Xk(int t) const
  {
    const std::set<int>& pre = f.pre_transition(t);
    if (f.transition_gardee(t) && (Tcf.count(t) != 0 || !includes(X, pre))) return false;
    return includes(Xk, pre);
  }

  // The transitions that fire next: every one that can fire from Xk, all
  // together, once each of them is decided; none while one is not.  Firing
  // part of a round would make the result depend on which part was decided
  // first.
  std::set<int> firing_round() const
  {
    std::set<int> round;
    for (int t = 0; t < f.nbr_transitions(); ++t) {
      if (!enabled_in_Xk(t)) continue;
      if (V.cond(t) == 2) return {};
      if (V.cond(t) == 0) round.insert(round.end(), t);
    }
    return round;
  }

  static bool includes(const std::set<int>& situation, const std::set<int>& steps)
  {
    return std::includes(situation.begin(), situation.end(), steps.begin(), steps.end());
  }

  // A transition already fired that can fire again in Xk (guarded ones
  // fire once by design): the reaction would not settle.
  std::set<int> firing_again() const
  {
    std::set<int> again;
    for (int t : Tsf)
      if (Tcf.count(t) != 0 && !f.transition_gardee(t)) again.insert(t);
    return again;
  }

  // Present edges that the current Tpf brings and Ecp does not hold yet.
  bool edges_to_learn() { return !cree_delta_Ecp(f, Ecp, Tpf).empty(); }

  // N, repeated until the context settles.  True on a cycle.
  bool iterate()
  {
    empty_context = false;
    for (;;) {
      fire();
      learn_edges();
      compute_firing_sets();
      cycle = firing_again();
      if (!cycle.empty()) {
        if (explain) log << "intersection de Tk et de Tcf non vide ==> CYCLE !!!" << '\n' << '\n';
        return true;
      }
      // A context that no input satisfies cannot be split into smaller
      // ones: it ends here, and yields no evolution.
      if (Tk.empty() && m->Bdd_is_zero_tautologic(context)) {
        empty_context = true;
        return false;
      }
      const bool split = Tk.empty() && split_context();
      if (!split && Tk.empty() && dEcp.empty() && dEca.empty() && !edges_to_learn())
        return false;
    }
  }

  // N1 to N3: Tk fires.
  void fire()
  {
    // Xk := (Xk \ pre(Tk)) u post(Tk), in place.
    for (int t : Tk)
      for (int s : f.pre_transition(t)) Xk.erase(s);
    for (int t : Tk) Xk.insert(f.post_transition(t).begin(), f.post_transition(t).end());
    if (explain) {
      log << "pre-conclusion: ";
      line_steps(Xk);
      log << '\n';
    }
    ++k;
    if (explain) log << "iteration " << k << '\n';
    Tcf.insert(Tk.begin(), Tk.end());
    if (explain) line_transitions(Tcf);
  }

  // N4 to N8: the edges now known present and absent.
  void learn_edges()
  {
    apprend_fronts(f, X, Tpf, Ecp, Eca, Tcnf, dEcp, dEca, V, explain, log);
    if (explain) {
      block_edges(Ecp);
      block_edges(Eca);
      V.put(log);
    }
  }

  // N11: nothing fires; split on the literal some receptivity still reads.
  // The half where it holds is queued, the other half goes on now.
  bool split_context()
  {
    const bdd h = help_Tpf(f, X, Ecp, Eca, Tcnf, Tcf, V);
    if (explain_mode) log << " suite de l'evolution depend de " << text(h) << '\n';
    if (m->Bdd_is_tautology(h, 0)) return false;

    valuateur later(V);
    later.contraint_contexte(m->Bdd_and(context, h));
    queue.push(Xk, Ecp, Eca, Tcf, Tcnf, later);
    if (explain_mode) trace_valuation(" --> valuation a etudier plus tard : ", later);

    context = m->Bdd_and(context, m->Bdd_not(h));
    V.contraint_contexte(context);
    if (explain_mode) trace_valuation(" --> valuation a etudier maintenant : ", V);
    return true;
  }

  // E: no evolution for an empty context, a cycle, undecided transitions,
  // or one evolution.
  int conclude(bool cycle_found)
  {
    if (empty_context) {
      if (explain_mode) log << "contexte vide : aucune evolution" << '\n';
      return 0;
    }
    if (cycle_found) {
      *erreurs = cycle;
      return 1;
    }
    // Undecided: a transition that could still fire from Xk, or one counted
    // on to fire (its edges were learnt) that did not.  A transition that
    // cannot fire from the settled situation does not fire in this reaction.
    std::set<int> undecided;
    for (int t = 0; t < f.nbr_transitions(); ++t)
      if (Tcnf.count(t) == 0 && Tcf.count(t) == 0 && enabled_in_Xk(t))
        undecided.insert(undecided.end(), t);
    if (undecided.empty()) undecided = counted_on_in_vain();
    if (!undecided.empty()) {
      *erreurs = undecided;
      if (explain) {
        log << "NON PARTITION sur les ensembles Tcnf et Tcf" << '\n';
        line_transitions(Tcnf);
        line_transitions(Tcf);
      }
      return 2;
    }

    if (explain_mode) log << "simplification du contexte par les assertions" << '\n';
    context = m->Bdd_reduce(context, assertion_generale);
    if (explain_mode) log << "contexte final : " << text(context) << '\n';
    // An action condition that does not parse ends the run: what the trace
    // holds so far must be in the file by then.
    if (explain || explain_mode) log.flush();
    compute_emissions();
    evolutions->push_back(trans_instantanee(X, Xk, emission.data(), context, &f));
    if (explain_mode) log << "  " << evolutions->back() << '\n';
    return 0;
  }

  // The transitions counted on to fire (in Tpf) that did not fire, each of
  // whose upstream steps was active at some point of the evolution: another
  // transition took one of those steps first.  Those counted on only
  // because one of them would have entered their steps are left out.
  std::set<int> counted_on_in_vain() const
  {
    std::set<int> reached = X;
    for (int t : Tcf) reached.insert(f.post_transition(t).begin(), f.post_transition(t).end());
    std::set<int> in_vain, first_ones;
    for (int t : Tpf)
      if (Tcf.count(t) == 0) {
        in_vain.insert(in_vain.end(), t);
        if (includes(reached, f.pre_transition(t))) first_ones.insert(first_ones.end(), t);
      }
    return first_ones.empty() ? in_vain : first_ones;
  }

  // E3.2, E3.3: every action of a step entered during the evolution emits
  // its event output under its condition (whatever its qualifier).
  void compute_emissions()
  {
    for (bdd& e : emission) e = m->Bdd_zero();
    const std::vector<tpen_etape>& steps = f.ma_table_etapes();
    for (int s = 0; s < f.nbr_etapes(); ++s) {
      if (Ecp.count(f.re_index(s)) == 0) continue;
      int a = 0;
      for (const tpen_action& action : steps[s].actions) {
        const int o = action.mon_ident();
        if (f.type_output(o) == "event")
          emission[o] = m->Bdd_or(f.bdd_cond_action(s, a), emission[o]);
        ++a;
      }
    }
  }

  // --- Trace lines -------------------------------------------------------
  std::string text(const bdd& b) const { return f.bddtoString(b, 0, "", ""); }
  void line_steps(const std::set<int>& S) { ligne_etapes(log, f, S); }
  void line_edges(const std::set<int>& E) { ligne_evenements(log, f, E); }
  void line_transitions(const std::set<int>& T) { ligne_transitions(log, f, T); }
  void block_steps(const std::set<int>& S) { bloc_etapes(log, f, S); }
  void block_edges(const std::set<int>& E) { bloc_evenements(log, f, E); }
  void trace_valuation(const char* title, const valuateur& valuation)
  {
    log << title << '\n' << valuation << "pour ";
    line_steps(Xk);
    log << '\n';
  }

  tpen_BDD_fichier& f;
  bddpp_manager* m;
  const std::set<int>& X;  // the situation of the whole computation
  const bool explain;
  std::ostream& log;
  std::list<trans_instantanee>* evolutions;
  std::set<int>* erreurs;

  valuateur V;
  bdd context;
  bdd assertion_generale;
  tpe_contexte queue;
  std::vector<bdd> emission;  // by output
  std::set<int> Xk, Ecp, Eca, Tcf, Tcnf;
  std::set<int> Tpf, Tsf, Tk, dEcp, dEca, cycle;
  int k = 0;  // iteration number, for the trace only
  bool empty_context = false;  // the context ended as the constant 0
};

}  // namespace

int PFI_symbolique(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Ecp,
                   const std::set<int>& Eca, std::list<trans_instantanee>* evolutions,
                   std::set<int>* erreurs, bool explain, std::ostream& log)
{
  // The argument sets are copied: the caller may pass sets held by one of
  // the evolutions or by `erreurs`, which are cleared first.
  const std::set<int> situation = X, present = Ecp, absent = Eca;
  pfi_computation computation(f, situation, explain, log, evolutions, erreurs);
  return computation.run(present, absent);
}

void lis_Xtheta(tpen_BDD_fichier& f, std::set<int>& S)
{
  const std::vector<tpen_etape>& steps = f.ma_table_etapes();
  for (int s = 0; s < static_cast<int>(steps.size()); ++s)
    if (steps[s].mon_type() == etape_IS) S.insert(s);
}
