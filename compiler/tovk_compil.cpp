// The symbolic PFI computation: every instantaneous evolution of the chart
// from one situation.
#include "compiler/tovk_compil.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "compiler/tovk_outcomes.h"
#include "utils/list_templates.h"
#include "utils/mode_flags.h"

int pfi_splits_before_grouping = 16;
bool pfi_verify_grouping = false;
long pfi_grouped_situations = 0;
long pfi_grouping_mismatches = 0;

namespace {

// Concludes the contexts one by one while `more` says some are left, `next`
// taking one and giving its outcome (0: one evolution or none, 1: a cycle,
// 2: undecided transitions; the transitions named in `erreurs`).  A cycle
// ends the call at once.
// Undecided transitions let the other contexts settle first, so that a
// cycle in any of them is the verdict, whichever order the splits gave the
// contexts; the transitions named are then the first undecided context's.
template <class More, class Next>
int first_verdict(std::set<int>& erreurs, More more, Next next)
{
  int result = 0;
  std::set<int> undecided;
  while (result != 1 && more()) {
    const int outcome = next();
    if (outcome == 2 && result == 0) undecided = erreurs;
    if (outcome != 0) result = outcome;
  }
  if (result == 2) erreurs = undecided;
  return result;
}

// The transitions counted on to fire (in Tpf) that did not fire (not in
// Tcf), each of whose upstream steps was active at some point of the
// evolution (in X or entered by a transition of Tcf): another transition
// took one of those steps first.  Those counted on only because one of
// them would have entered their steps are left out.
index_set counted_on_in_vain(tpen_BDD_fichier& f, const index_set& X_bits, const index_set& Tcf,
                             const index_set& Tpf)
{
  index_set reached = X_bits;
  Tcf.for_each([&](int t) { reached.insert_all(f.post_bits(t)); });
  index_set in_vain(f.nbr_transitions()), first_ones(f.nbr_transitions());
  Tpf.for_each([&](int t) {
    if (Tcf.contains(t)) return;
    in_vain.insert(t);
    if (f.pre_bits(t).subset_of(reached)) first_ones.insert(t);
  });
  return first_ones.empty() ? in_vain : first_ones;
}

// E3.2, E3.3: every action of step s emits its event output under its
// condition (whatever its qualifier).
void emit_actions(tpen_BDD_fichier& f, int s, std::vector<bdd>& emission)
{
  bddpp_manager* m = f.man();
  int a = 0;
  for (const tpen_action& action : f.ma_table_etapes()[static_cast<std::size_t>(s)].actions) {
    const int o = action.mon_ident();
    if (f.type_output(o) == "event") emission[o] = m->Bdd_or(f.bdd_cond_action(s, a), emission[o]);
    ++a;
  }
}

// The same when the rising edge of s is in Ecp.
void emit_actions_of(tpen_BDD_fichier& f, const index_set& Ecp, int s, std::vector<bdd>& emission)
{
  if (Ecp.contains(f.re_index(s))) emit_actions(f, s, emission);
}

// The state of one call.  Each context goes through take_context, then
// iterate until nothing changes, then conclude.
class pfi_computation {
 public:
  pfi_computation(tpen_BDD_fichier& f, const std::set<int>& X, bool explain, std::ostream& log,
                  std::list<trans_instantanee>* evolutions, std::set<int>* erreurs,
                  pfi_room& room)
      : f(f), m(f.man()), X(X), X_bits(X, f.nbr_etapes()), explain(explain),
        traced(explain || explain_mode != 0), log(log),
        evolutions(evolutions), erreurs(erreurs), V(f), queue(room.queue), spare(room.spare),
        finals(room.finals),
        emission(f.nbr_outputs())
  {
  }

  // What run gives instead of the rules' result when a computation that may
  // group splits more than its budget, and what order_parts gives when the
  // parts do not account for the contexts it meets.
  static constexpr int too_many_contexts = -2;
  static constexpr int grouping_failed = -1;

  // `budget`: the splits after which a computation that may group gives up
  // (see "Grouping" below); negative, no limit.
  int run(const std::set<int>& Ecp0, const std::set<int>& Eca0, int budget)
  {
    prepare();
    if (may_group(Ecp0, Eca0)) split_budget = budget;
    start(Ecp0, Eca0);
    const int result = first_verdict(*erreurs, [&] { return !queue.empty() && !over_budget; }, [&] {
      take_context();
      const bool cycle_found = iterate();
      if (over_budget) return 0;
      if (explain_mode) log << '\n' << " CONCLUSION FINALE :" << '\n';
      return conclude(cycle_found);
    });
    return over_budget ? too_many_contexts : result;
  }

  // Whether the computation of the situation may group: untraced, no edge
  // known at the start, no assertion, receptivities that read more than
  // inputs and step activities (the wider cut serves those).
  bool may_group(const std::set<int>& Ecp0, const std::set<int>& Eca0) const
  {
    return !traced && !split_when_learnt && Ecp0.empty() && Eca0.empty() &&
           m->Bdd_is_tautology(assertion_generale, 1);
  }

 private:
  // P: the valuation, the context 1, the conjunction of the assertions.
  void prepare()
  {
    context = m->Bdd_one();
    assertion_generale = m->Bdd_one();
    spare.splice(spare.end(), *evolutions);
    finals.clear();
    erreurs->clear();
    queue.clear();
    for (int i = 0; i < f.nbr_assertions(); ++i)
      assertion_generale = m->Bdd_and(assertion_generale, f.assertion(i));
    split_when_learnt = !traced && m->Bdd_is_tautology(assertion_generale, 1) &&
                        f.reads_inputs_and_activities_only();
    k = 0;
    if (explain)
      log << "pre-iteration " << '\n'
          << "contexte booleen= " << text(context) << '\n'
          << "assertion generale= " << text(assertion_generale) << '\n';
  }

  // I: the initial context, reduced by the assertions, queued.
  void start(const std::set<int>& Ecp0, const std::set<int>& Eca0)
  {
    Xk = X_bits;
    pfi_bits::pec_etapes_initiales(V, f, X_bits);
    Ecp = index_set(Ecp0, f.nombre_variables());
    Eca = index_set(Eca0, f.nombre_variables());
    learn_steps_of_edges();
    pfi_bits::pec_ev_present(V, Ecp);
    pfi_bits::pec_ev_absent(V, Eca);
    V.contraint_contexte(context);
    V.contraint_contexte(assertion_generale);
    Tcf = index_set(f.nbr_transitions());
    if (explain) {
      block_steps(Xk);
      block_edges(Ecp);
      block_edges(Eca);
      log << Tcf.to_set() << '\n';
      V.put(log);
    }
    Tcnf = pfi_bits::cree_Tcnf(f, X_bits, known.unentered, V);
    if (explain) {
      line_transitions(Tcnf);
      line_transitions(pfi_bits::cree_Tpf(f, X_bits, known.entered, V));
    }
    queue_context();
  }

  // T: the next context from the queue, with its first sets.
  void take_context()
  {
    if (explain_mode) log << '\n' << "depilement d'un contexte" << '\n';
    queue.pop_bits(Xk, Ecp, Eca, Tcf, Tcnf, V, known);
    absent_for = Tcnf;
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

  // Tpf, Tsf and Tk under the current valuation, in one walk of the
  // transitions; each is what pfi_bits::cree_Tpf and cree_Tsf give, and Tk
  // the transitions that fire next: every one that can fire from Xk, all
  // together, once each of them is decided; none while one is not.  Firing
  // part of a round would make the result depend on which part was decided
  // first.  A transition whose receptivity is false is in none of them.
  void compute_firing_sets()
  {
    Tpf.clear();
    Tsf.clear();
    Tk.clear();
    bool undecided = false;
    for (int t = 0, n = f.nbr_transitions(); t < n; ++t) {
      const int c = V.cond(t);
      if (c == 1) continue;
      const index_set& pre = f.pre_bits(t);
      const bool guarded = f.transition_gardee(t) != 0;
      const bool from_X = pre.subset_of(X_bits);
      const bool in_Xk = pre.subset_of(Xk);
      // Whether t can fire from Xk (see enabled_in_Xk).
      const bool enabled = in_Xk && !(guarded && (Tcf.contains(t) || !from_X));
      if (c == 2) {
        undecided = undecided || enabled;
        continue;
      }
      if (guarded ? V.garde(t) == 0 && from_X : pre.subset_of_union(X_bits, known.entered))
        Tpf.insert(t);
      if (guarded ? from_X && in_Xk && V.garde(t) == 0 : in_Xk) Tsf.insert(t);
      if (enabled) Tk.insert(t);
    }
    if (undecided) Tk.clear();
    if (explain) {
      line_transitions(Tpf);
      line_transitions(Tsf);
      line_transitions(Tk);
    }
  }

  // Whether t can fire from Xk: its upstream steps are active (a guarded
  // transition also needs them active from the start, and fires once).
  bool enabled_in_Xk(int t) const
  {
    const index_set& pre = f.pre_bits(t);
    if (f.transition_gardee(t) && (Tcf.contains(t) || !pre.subset_of(X_bits))) return false;
    return pre.subset_of(Xk);
  }

  // A transition already fired that can fire again in Xk (guarded ones
  // fire once by design): the reaction would not settle.
  index_set firing_again() const
  {
    index_set again(f.nbr_transitions());
    Tsf.for_each([&](int t) {
      if (Tcf.contains(t) && !f.transition_gardee(t)) again.insert(t);
    });
    return again;
  }

  // Present edges that the current Tpf brings and Ecp does not hold yet.
  bool edges_to_learn() { return pfi_bits::brings_edges(f, Ecp, Tpf); }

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
      const bool learning = !dEcp.empty() || !dEca.empty() || edges_to_learn();
      const bool split = Tk.empty() && !(split_when_learnt && learning) && split_context();
      if (over_budget || unit_done) return false;
      if (!split && Tk.empty() && !learning) return false;
    }
  }

  // N1 to N3: Tk fires.
  void fire()
  {
    // Xk := (Xk \ pre(Tk)) u post(Tk), in place.
    Tk.for_each([&](int t) { Xk.erase_all(f.pre_bits(t)); });
    Tk.for_each([&](int t) { Xk.insert_all(f.post_bits(t)); });
    if (explain) {
      log << "pre-conclusion: ";
      line_steps(Xk);
      log << '\n';
    }
    ++k;
    if (explain) log << "iteration " << k << '\n';
    Tcf.insert_all(Tk);
    if (explain) line_transitions(Tcf);
  }

  // N4 to N8: the edges now known present and absent: dEcp from Tpf, Tcnf
  // afresh, dEca from it; the new edges are then loaded into V and added to
  // Ecp and Eca.
  void learn_edges()
  {
    dEcp = pfi_bits::cree_delta_Ecp(f, Ecp, Tpf);
    Tcnf = pfi_bits::cree_Tcnf(f, X_bits, known.unentered, V);
    if (explain) line_transitions(Tcnf);
    dEca = absent_edges_of_Tcnf();
    dEca.erase_all(Eca);
    pfi_bits::pec_ev_present(V, dEcp);
    pfi_bits::pec_ev_absent(V, dEca);
    Ecp.insert_all(dEcp);
    Eca.insert_all(dEca);
    dEcp.for_each([&](int v) { known.entered.insert(f.step_of_re(v)); });
    dEca.for_each([&](int v) { known.unentered.insert(f.step_of_re(v)); });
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
    const bdd h = pfi_bits::help_Tpf(f, X_bits, known.entered, Tcnf, Tcf, V);
    if (explain_mode) log << " suite de l'evolution depend de " << text(h) << '\n';
    if (m->Bdd_is_tautology(h, 0)) return false;

    if (split_budget >= 0 && ++splits > split_budget) {
      over_budget = true;
      return true;
    }
    // The context is V's: each half constrains V by the literal, the queued
    // one in its place in the queue (in a descent, only when some target
    // lies in it).
    if (!descent || descend(h)) {
      valuateur& later = queue_context();
      later.contraint_litteral(h);
      if (explain_mode) trace_valuation(" --> valuation a etudier plus tard : ", later);
    }

    V.contraint_litteral(m->Bdd_not(h));
    context = V.contraintes_evol();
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
      *erreurs = cycle.to_set();
      return 1;
    }
    // Undecided: a transition that could still fire from Xk, or one counted
    // on to fire (its edges were learnt) that did not.  A transition that
    // cannot fire from the settled situation does not fire in this reaction.
    index_set undecided(f.nbr_transitions());
    for (int t = 0, n = f.nbr_transitions(); t < n; ++t)
      if (!Tcnf.contains(t) && !Tcf.contains(t) && enabled_in_Xk(t)) undecided.insert(t);
    if (undecided.empty()) undecided = counted_on_in_vain();
    if (!undecided.empty()) {
      *erreurs = undecided.to_set();
      if (explain) {
        log << "NON PARTITION sur les ensembles Tcnf et Tcf" << '\n';
        line_transitions(Tcnf);
        line_transitions(Tcf);
      }
      return 2;
    }

    if (explain_mode) log << "simplification du contexte par les assertions" << '\n';
    // Without assertions Bdd_reduce would give the context back.
    if (!m->Bdd_is_tautology(assertion_generale, 1))
      context = m->Bdd_reduce(context, assertion_generale);
    if (explain_mode) log << "contexte final : " << text(context) << '\n';
    // An action condition that does not parse ends the run: what the trace
    // holds so far must be in the file by then.
    if (explain || explain_mode) log.flush();
    compute_emissions();
    append_evolution(Xk, context);
    if (explain_mode) log << "  " << evolutions->back() << '\n';
    return 0;
  }

  void append_evolution(const index_set& final_situation, const bdd& condition)
  {
    if (spare.empty()) {
      evolutions->push_back(
          trans_instantanee(X, final_situation.to_set(), emission.data(), condition, &f));
    } else {
      evolutions->splice(evolutions->end(), spare, spare.begin());
      evolutions->back().reprend(X, final_situation, emission.data(), condition, &f);
    }
    finals.push_back(final_situation);
  }

 public:
  // --- Grouping ------------------------------------------------------------
  //
  // Where receptivities read step edges, previous values or RTL<N>, the rules
  // can cut one situation's input space into 2^N contexts for N inputs,
  // most of which conclude alike.  Once the contexts of a situation have
  // split more than pfi_splits_before_grouping times, the outcome of every
  // input is computed at once (outcomes_by_input, tovk_outcomes.cpp): the
  // parts of the input space that conclude alike, each with the number of
  // times its inputs' contexts were queued.  What is still owed is the
  // order in which the rules conclude the contexts: the first context that
  // cycles, or else the first left undecided, names the verdict, and the
  // order of the evolutions decides the order in which the search finds
  // new situations.
  //
  // The rules take the contexts from a queue.  A context taken goes on
  // through its splits, each queueing the half where the literal holds,
  // until it concludes; call it a unit.  The first unit is level 0, and the
  // units that a unit of level q queues are of level q + 1, so that every
  // unit of level q is queued, and concludes, before any of level q + 1;
  // among the units of one level, those queued by an earlier unit come
  // first, and among those queued by one unit, those split off first.  The
  // context that concludes a unit is therefore placed by its key: its
  // level, then the positions, within each unit on its way, of the splits
  // that queued it.  The first context of a part is the one of least key
  // among those that hold its inputs, and its inputs queued the fewest
  // times are those of by_level[q], q least: they are concluded by units of
  // level q.  Going down from the first unit, the least key is reached by
  // following, in each unit, the first split whose queued half holds some
  // of those inputs: every one of them leaves the unit at such a split
  // (none concludes above level q), and an earlier split gives a smaller
  // key.  So only the units on the way to each part's first context are
  // followed, each only up to its last split needed (with
  // pfi_verify_grouping, to its conclusion, which must show its part), and
  // sorting the parts by key gives the order of their first contexts.
  //
  // The rules' outcome follows: the first part, in that order, that
  // cycles names a cycle; else the first one left undecided names the
  // undecided transitions; the evolutions are those of the evolution parts
  // in that order, each with every input of its part.  The automaton reads
  // an evolution through its situations, condition and emissions, and two
  // contexts with one outcome give the same situations and emissions, so
  // one evolution per part is the evolutions of all its contexts, joined;
  // and the first evolution of each final situation comes in the same
  // order.  Action conditions are read in that order too, so that one
  // that does not parse ends the run where the rules would end it.

  // The outcome of the rules from the parts, in `erreurs` and `evolutions`,
  // or grouping_failed when a unit does not split or conclude as its parts
  // say.
  int order_parts(std::vector<outcome_part>& parts)
  {
    prepare();
    descent = true;
    const std::set<int> none;
    start(none, none);
    units.clear();
    targets.clear();
    unit_info first;
    for (std::size_t p = 0; p < parts.size(); ++p) {
      std::size_t level = 0;
      while (level < parts[p].by_level.size() && m->Bdd_is_zero_tautologic(parts[p].by_level[level]))
        ++level;
      if (level == parts[p].by_level.size()) return grouping_failed;
      targets.push_back({p, level, parts[p].by_level[level], {}});
      first.targets.push_back(targets.size() - 1);
    }
    units.push_back(std::move(first));
    while (!queue.empty()) {
      take_context();
      current = std::move(units.front());
      units.pop_front();
      // The target concluded by this unit, if any; the others leave it.
      const std::size_t depth = current.key.size();
      int concluding = -1;
      for (std::size_t k = 0; k < current.targets.size();) {
        target& tau = targets[current.targets[k]];
        if (tau.level != depth) {
          ++k;
          continue;
        }
        if (concluding >= 0) return grouping_failed;
        concluding = static_cast<int>(current.targets[k]);
        tau.key = current.key;
        tau.placed = true;
        current.targets.erase(current.targets.begin() + static_cast<std::ptrdiff_t>(k));
      }
      const bool check = pfi_verify_grouping && concluding >= 0;
      if (current.targets.empty() && !check) continue;
      unit_splits = 0;
      unit_done = false;
      keep_going = check;
      const bool cycle_found = iterate();
      if (unit_done) continue;
      if (!current.targets.empty()) return grouping_failed;
      if (check && !concludes_in(parts[targets[static_cast<std::size_t>(concluding)].part], cycle_found))
        return grouping_failed;
    }
    for (const target& tau : targets)
      if (!tau.placed) return grouping_failed;
    return outcome_of_parts(parts);
  }

 private:
  struct target {
    std::size_t part;
    std::size_t level;  // the fewest times its inputs were queued
    bdd inputs;         // the part's inputs queued that many times
    std::vector<int> key;  // its first context's split positions
    bool placed = false;
  };
  // A unit queued in the descent: its key and the targets that lie in it.
  struct unit_info {
    std::vector<int> key;
    std::vector<std::size_t> targets;
  };

  // In a descent, at a split of the current unit: the targets whose inputs
  // lie in the queued half h leave the unit there; whether any does.  The
  // unit is done once no target is left in it.
  bool descend(const bdd& h)
  {
    ++unit_splits;
    const bdd half = m->Bdd_and(context, h);
    unit_info queued;
    for (std::size_t k = 0; k < current.targets.size();) {
      const std::size_t tau = current.targets[k];
      if (m->Bdds_exclude(targets[tau].inputs, half)) {
        ++k;
        continue;
      }
      queued.targets.push_back(tau);
      current.targets.erase(current.targets.begin() + static_cast<std::ptrdiff_t>(k));
    }
    unit_done = current.targets.empty() && !keep_going;
    if (queued.targets.empty()) return false;
    queued.key = current.key;
    queued.key.push_back(unit_splits);
    units.push_back(std::move(queued));
    return true;
  }

  // Whether the context that ends the current unit concludes with the part's
  // outcome, within its inputs.
  bool concludes_in(const outcome_part& part, bool cycle_found)
  {
    rule_outcome outcome;
    const int result = conclude(cycle_found);
    if (result == 0) {
      if (evolutions->empty()) return false;
      outcome = evolution_outcome(f, Xk, Ecp);
    } else {
      outcome.kind = result == 1 ? rule_outcome::cycle : rule_outcome::undecided;
      outcome.transitions = index_set(*erreurs, f.nbr_transitions());
    }
    return outcome == part.outcome &&
           m->Bdd_is_zero_tautologic(m->Bdd_and(context, m->Bdd_not(part.inputs)));
  }

  // The rules' outcome over the parts taken in the order of their keys.
  int outcome_of_parts(const std::vector<outcome_part>& parts)
  {
    std::vector<const target*> order;
    for (const target& tau : targets) order.push_back(&tau);
    std::sort(order.begin(), order.end(), [](const target* a, const target* b) {
      if (a->level != b->level) return a->level < b->level;
      return a->key < b->key;
    });
    spare.splice(spare.end(), *evolutions);
    finals.clear();
    erreurs->clear();
    int result = 0;
    for (const target* tau : order) {
      const rule_outcome& outcome = parts[tau->part].outcome;
      if (outcome.kind == rule_outcome::cycle) {
        *erreurs = outcome.transitions.to_set();
        return 1;
      }
      if (outcome.kind == rule_outcome::undecided) {
        if (result == 0) *erreurs = outcome.transitions.to_set();
        result = 2;
        continue;
      }
      for (bdd& e : emission) e = m->Bdd_zero();
      outcome.emitting.for_each([&](int s) { emit_actions(f, s, emission); });
      append_evolution(outcome.steps, parts[tau->part].inputs);
    }
    return result;
  }

  index_set counted_on_in_vain() const { return ::counted_on_in_vain(f, X_bits, Tcf, Tpf); }

  // The emissions of the steps entered during the evolution.
  void compute_emissions()
  {
    for (bdd& e : emission) e = m->Bdd_zero();
    for (int s = 0, n = f.nbr_etapes(); s < n; ++s) emit_actions_of(f, Ecp, s, emission);
  }

  // The edges that Tcnf leaves absent.  Within a context Tcnf only grows
  // from one round to the next: from the set of the last round, only the
  // steps around the transitions added can change.
  const index_set& absent_edges_of_Tcnf()
  {
    if (known.absent_known && absent_for.subset_of(Tcnf)) {
      index_set added = Tcnf;
      added.erase_all(absent_for);
      pfi_bits::absent_edges_added(f, Tcnf, added, known.absent);
    } else {
      known.absent = pfi_bits::absent_edges(f, Tcnf);
    }
    absent_for = Tcnf;
    known.absent_known = true;
    return known.absent;
  }

  // The context as it stands at the back of the queue, with what is known
  // of it; the absent edges go with it when they are those of its Tcnf.
  valuateur& queue_context()
  {
    known.absent_known = known.absent_known && absent_for == Tcnf;
    return queue.push_bits(Xk, Ecp, Eca, Tcf, Tcnf, V, known);
  }

  // The steps whose rising edge is in Ecp, and in Eca.
  void learn_steps_of_edges()
  {
    known.entered = pfi_bits::steps_by_RE(f, Ecp);
    known.unentered = pfi_bits::steps_by_RE(f, Eca);
  }

  // --- Trace lines -------------------------------------------------------
  std::string text(const bdd& b) const { return f.bddtoString(b, 0, "", ""); }
  void line_steps(const index_set& S) { ligne_etapes(log, f, S.to_set()); }
  void line_edges(const index_set& E) { ligne_evenements(log, f, E.to_set()); }
  void line_transitions(const index_set& T) { ligne_transitions(log, f, T.to_set()); }
  void block_steps(const index_set& S) { bloc_etapes(log, f, S.to_set()); }
  void block_edges(const index_set& E) { bloc_evenements(log, f, E.to_set()); }
  void trace_valuation(const char* title, const valuateur& valuation)
  {
    log << title << '\n' << valuation << "pour ";
    line_steps(Xk);
    log << '\n';
  }

  tpen_BDD_fichier& f;
  bddpp_manager* m;
  const std::set<int>& X;  // the situation of the whole computation
  const index_set X_bits;  // the same as bits
  const bool explain;
  // When a context is split.  The rules split as soon as nothing fires.
  // Where every receptivity reads inputs and step activities only, its
  // value is fixed for the whole reaction by the inputs, so that each input
  // sees the same rounds of firing, the same edges learnt and the same
  // outcome however the contexts cut the input space: an untraced
  // computation without assertions then splits a context only once the
  // edges it implies are all learnt, so that no split is made on the input
  // of a transition that those edges show cannot fire; the evolutions cut
  // the input space into fewer parts, with the same final situation and
  // emissions for each input.  Elsewhere the cut is part of the outcome: a
  // receptivity reading an edge is decided by the edges learnt so far, one
  // reading a previous value or an RTL<N> (which no rule values) may stay
  // undecided while the input that another receptivity reads is split on,
  // so that splitting later can let transitions fire, or be counted on,
  // in another order.  Such charts are split as the trace shows, as are
  // charts with assertions, whose settled contexts the assertions simplify.
  const bool traced;
  bool split_when_learnt = false;
  std::ostream& log;
  std::list<trans_instantanee>* evolutions;
  std::set<int>* erreurs;

  valuateur V;
  bdd context;
  bdd assertion_generale;
  tpe_contexte& queue;  // the room's
  std::list<trans_instantanee>& spare;  // the room's
  std::vector<index_set>& finals;  // the room's
  std::vector<bdd> emission;  // by output
  // Steps (Xk), edge variables (Ecp, Eca, dEcp, dEca) and transitions.
  index_set Xk, Ecp, Eca, Tcf, Tcnf;
  index_set Tpf, Tsf, Tk, dEcp, dEca, cycle;
  // The steps whose rising edge is in Ecp, Eca; the edges that absent_for
  // leaves absent, once computed.  They go into the queue with the context.
  tpe_contexte::derived_sets known;
  index_set absent_for;
  int k = 0;  // iteration number, for the trace only
  bool empty_context = false;  // the context ended as the constant 0

  // Grouping: the splits allowed before giving up (negative: no limit) and
  // made so far; the descent's targets and queued units (alongside the
  // queue), the unit being followed, its splits so far, whether it is done
  // or must go on to its conclusion.
  int split_budget = -1;
  int splits = 0;
  bool over_budget = false;
  bool descent = false;
  std::vector<target> targets;
  std::deque<unit_info> units;
  unit_info current;
  int unit_splits = 0;
  bool unit_done = false;
  bool keep_going = false;
};

}  // namespace

// ---------------------------------------------------------------------------
// The computation restricted to the steps a situation reaches.
//
// Where every receptivity reads inputs and step activities only, and
// without assertions or trace, the transitions that fire, the evolutions'
// final situations and emissions, the cycles and the transitions left
// undecided are all decided by the transitions whose upstream steps are
// active at the start or known to be entered ("near"): the rules fire a
// transition only from the steps of Xk, count on one only from those
// steps, and split on the input of a near one while one is undecided.  The
// absent edges, which only tell which other transitions surely do not
// fire, change none of them: they are not learnt, and only the near
// transitions' receptivities are evaluated and constrained, so that the
// work of a situation does not grow with the chart.  A context whose near
// transitions are all decided settles here at once, where the whole
// computation would still split it on the input of a transition away from
// the situation: every receptivity being fixed by the inputs, that split
// changes nothing near, and the evolutions cut the input space into fewer
// parts with the same outcome for each input.  A receptivity that reads a
// previous value or an RTL<N>, which no rule values, can stay undecided
// with no input of its own to split on while a far transition's input is
// split on, and one that reads an edge is decided by the edges learnt so
// far: either makes the far splits part of the outcome, so such charts
// take the whole computation.

struct pfi_room::near_room {
  // The context as the computation leaves it in the queue.
  struct context {
    index_set Xk, Ecp, Tcf, entered, near;
    // The near transitions' receptivities, in the order they came near
    // (`at` finds them for the context being computed and its copies).
    std::vector<std::pair<int, bdd>> receptivity;
    std::vector<int> literals;     // the context's literals: variable, 1 or 0
    bdd condition;
  };
  slot_ring<context> slots;
  std::vector<int> values;  // by variable: X<N> 0 but for the situation's steps, else 2
  std::vector<int> at;      // by transition: its place in the receptivities
  const tpen_BDD_fichier* chart = nullptr;  // the chart the fields below describe
  bool applies = false;  // the chart is one the restriction holds for
};

namespace {

// Whether every transition leaves some step and the receptivities read
// inputs and step activities only.
bool near_computation_holds(tpen_BDD_fichier& f)
{
  for (int t = 0, n = f.nbr_transitions(); t < n; ++t)
    if (f.pre_bits(t).empty()) return false;
  return f.reads_inputs_and_activities_only();
}

class near_computation {
 public:
  using context = pfi_room::near_room::context;

  near_computation(tpen_BDD_fichier& f, const std::set<int>& X, std::list<trans_instantanee>* evolutions,
                   std::set<int>* erreurs, pfi_room& room, std::ostream& log)
      : f(f), m(f.man()), X(X), X_bits(X, f.nbr_etapes()), evolutions(evolutions),
        erreurs(erreurs), spare(room.spare), finals(room.finals), r(*room.near), log(log),
        emission(f.nbr_outputs())
  {
  }

  int run()
  {
    spare.splice(spare.end(), *evolutions);
    finals.clear();
    erreurs->clear();
    r.slots.clear();
    // The situation's steps are active in the values for this call only,
    // even when an action condition that does not parse ends it.
    struct active_steps {
      near_computation& c;
      explicit active_steps(near_computation& c) : c(c) { set(1); }
      ~active_steps() { set(0); }
      void set(int value) { c.X_bits.for_each([&](int s) { c.r.values[c.f.x_index(s)] = value; }); }
    } active(*this);
    start();
    const int result = first_verdict(*erreurs, [&] { return !r.slots.empty(); }, [&] {
      take_context();
      return conclude(iterate());
    });
    return result;
  }

 private:
  void start()
  {
    context& c = push();
    c.Xk = X_bits;
    c.Ecp = index_set(f.nombre_variables());
    c.Tcf = index_set(f.nbr_transitions());
    c.entered = index_set(f.nbr_etapes());
    c.near = index_set(f.nbr_transitions());
    c.receptivity.clear();
    c.literals.clear();
    c.condition = m->Bdd_one();
    X_bits.for_each([&](int s) { bring_near(c, s); });
  }

  // The transitions leaving step s whose upstream steps are all active at
  // the start or entered join the near ones, their receptivities evaluated
  // under the situation and restricted by the context.
  void bring_near(context& c, int s)
  {
    const int* literals = nullptr;
    f.leaving_bits(s).for_each([&](int t) {
      if (c.near.contains(t) || !f.pre_bits(t).subset_of_union(X_bits, c.entered)) return;
      c.near.insert(t);
      bdd b = f.bdd_receptivite_transition(t);
      if (!m->Bdd_is_tautology(b) && reads_steps(b)) b = m->Bdd_eval(b, r.values.data());
      if (!c.literals.empty() && !m->Bdd_is_tautology(b)) {
        if (literals == nullptr) literals = set_literals(c);
        int link = 1;
        bdd_node* node = m->Bdd_cube_reduce(b.link_type(), b.node(), f.litteraux_libres(), link);
        b = bdd(m, link, node);
      }
      r.at[static_cast<std::size_t>(t)] = static_cast<int>(c.receptivity.size());
      c.receptivity.emplace_back(t, std::move(b));
    });
    if (literals != nullptr) clear_literals(c);
  }

  bool reads_steps(const bdd& b) const
  {
    return m->Node_support(b.node()).meets(f.support_interne());
  }
  const int* set_literals(const context& c)
  {
    int* literals = f.litteraux_libres();
    for (std::size_t k = 0; k < c.literals.size(); k += 2) literals[c.literals[k]] = c.literals[k + 1];
    return literals;
  }
  void clear_literals(const context& c)
  {
    int* literals = f.litteraux_libres();
    for (std::size_t k = 0; k < c.literals.size(); k += 2) literals[c.literals[k]] = 2;
  }

  int cond(int t) const
  {
    const bdd& b = receptivity_of(cur, t);
    if (b.node() != m->one_node) return 2;
    return b.link_type() == 1 ? 0 : 1;
  }
  // Near transition t's receptivity in c, the context computed or a copy.
  bdd& receptivity_of(context& c, int t) const
  {
    return c.receptivity[static_cast<std::size_t>(r.at[static_cast<std::size_t>(t)])].second;
  }
  const bdd& receptivity_of(const context& c, int t) const
  {
    return c.receptivity[static_cast<std::size_t>(r.at[static_cast<std::size_t>(t)])].second;
  }

  context& push()
  {
    return r.slots.push([] { return context(); });
  }

  void take_context()
  {
    std::swap(cur, r.slots.pop());
    for (std::size_t k = 0; k < cur.receptivity.size(); ++k)
      r.at[static_cast<std::size_t>(cur.receptivity[k].first)] = static_cast<int>(k);
    compute_firing_sets();
  }

  void compute_firing_sets()
  {
    Tpf.clear();
    Tsf.clear();
    Tk.clear();
    bool undecided = false;
    cur.near.for_each([&](int t) {
      const int c = cond(t);
      if (c == 1) return;
      // A guarded transition fires only from the steps active at the
      // start, and once.
      const bool guarded = f.transition_gardee(t) != 0;
      const bool from_X = !guarded || f.pre_bits(t).subset_of(X_bits);
      const bool in_Xk = f.pre_bits(t).subset_of(cur.Xk);
      const bool enabled = in_Xk && from_X && !(guarded && cur.Tcf.contains(t));
      if (c == 2) {
        undecided = undecided || enabled;
        return;
      }
      if (!from_X) return;
      Tpf.insert(t);
      if (in_Xk) Tsf.insert(t);
      if (enabled) Tk.insert(t);
    });
    if (undecided) Tk.clear();
  }

  bool iterate()
  {
    empty_context = false;
    for (;;) {
      fire();
      learn_edges();
      compute_firing_sets();
      cycle = fired_again();
      if (!cycle.empty()) return true;
      if (Tk.empty() && m->Bdd_is_zero_tautologic(cur.condition)) {
        empty_context = true;
        return false;
      }
      const bool learning = !dEcp.empty() || pfi_bits::brings_edges(f, cur.Ecp, Tpf);
      const bool split = Tk.empty() && !learning && split_context();
      if (!split && Tk.empty() && !learning) return false;
    }
  }

  // The transitions of Tsf already fired, guarded ones left out.
  index_set fired_again() const
  {
    index_set again(f.nbr_transitions());
    Tsf.for_each([&](int t) {
      if (cur.Tcf.contains(t) && !f.transition_gardee(t)) again.insert(t);
    });
    return again;
  }

  void fire()
  {
    Tk.for_each([&](int t) { cur.Xk.erase_all(f.pre_bits(t)); });
    Tk.for_each([&](int t) { cur.Xk.insert_all(f.post_bits(t)); });
    cur.Tcf.insert_all(Tk);
  }

  // The present edges that Tpf brings; the steps they enter bring their
  // transitions near.
  void learn_edges()
  {
    dEcp = pfi_bits::cree_delta_Ecp(f, cur.Ecp, Tpf);
    cur.Ecp.insert_all(dEcp);
    dEcp.for_each([&](int v) {
      const int s = f.step_of_re(v);
      if (s < 0 || cur.entered.contains(s)) return;
      cur.entered.insert(s);
      bring_near(cur, s);
    });
  }

  bool split_context()
  {
    // The last near transition, undecided, whose input part is not
    // constant; its top variable.
    bdd h = m->Bdd_zero();
    near_descending.clear();
    cur.near.for_each([&](int t) { near_descending.push_back(t); });
    for (auto t = near_descending.rbegin(); t != near_descending.rend(); ++t) {
      if (cond(*t) != 2) continue;
      if (f.transition_gardee(*t) && !f.pre_bits(*t).subset_of(X_bits)) continue;
      bdd b = input_part(f, receptivity_of(cur, *t));
      if (!m->Bdd_is_tautology(b)) {
        h = std::move(b);
        break;
      }
    }
    if (m->Bdd_is_tautology(h, 0)) return false;
    if (!m->Bdd_is_var(h) && !m->Bdd_is_negvar(h)) h = m->Bdd_if(h);
    context& later = push();
    later = cur;
    constrain(later, h);
    constrain(cur, m->Bdd_not(h));
    return true;
  }

  // The context's receptivities that read l's variable restricted by l.
  void constrain(context& c, const bdd& l)
  {
    const int position = static_cast<int>(m->Bdd_if_index(l));
    const long id = m->Bdd_if_id(l);
    int* literals = f.litteraux_libres();
    literals[position] = m->Bdd_is_var(l) ? 1 : 0;
    for (auto& [t, b] : c.receptivity) {
      if (m->Bdd_is_tautology(b)) continue;
      if (!m->Node_support(b.node()).contains(id)) continue;
      int link = 1;
      bdd_node* node = m->Bdd_cube_reduce(b.link_type(), b.node(), literals, link);
      b = bdd(m, link, node);
    }
    c.literals.push_back(position);
    c.literals.push_back(literals[position]);
    literals[position] = 2;
    c.condition = m->Bdd_and(c.condition, l);
  }

  int conclude(bool cycle_found)
  {
    if (empty_context) return 0;
    if (cycle_found) {
      *erreurs = cycle.to_set();
      return 1;
    }
    index_set undecided(f.nbr_transitions());
    cur.near.for_each([&](int t) {
      if (cond(t) == 1 || cur.Tcf.contains(t) || !f.pre_bits(t).subset_of(cur.Xk)) return;
      if (f.transition_gardee(t) && !f.pre_bits(t).subset_of(X_bits)) return;
      undecided.insert(t);
    });
    if (undecided.empty()) undecided = counted_on_in_vain();
    if (!undecided.empty()) {
      *erreurs = undecided.to_set();
      return 2;
    }
    compute_emissions();
    if (spare.empty()) {
      evolutions->push_back(trans_instantanee(X, cur.Xk.to_set(), emission.data(), cur.condition, &f));
    } else {
      evolutions->splice(evolutions->end(), spare, spare.begin());
      evolutions->back().reprend(X, cur.Xk, emission.data(), cur.condition, &f);
    }
    finals.push_back(cur.Xk);
    return 0;
  }

  index_set counted_on_in_vain() const { return ::counted_on_in_vain(f, X_bits, cur.Tcf, Tpf); }

  void compute_emissions()
  {
    for (bdd& e : emission) e = m->Bdd_zero();
    // The steps whose rising edge is present are among those of X and
    // those entered, in ascending order.
    index_set candidates = X_bits;
    candidates.insert_all(cur.entered);
    candidates.for_each([&](int s) { emit_actions_of(f, cur.Ecp, s, emission); });
  }

  tpen_BDD_fichier& f;
  bddpp_manager* m;
  const std::set<int>& X;
  const index_set X_bits;
  std::list<trans_instantanee>* evolutions;
  std::set<int>* erreurs;
  std::list<trans_instantanee>& spare;
  std::vector<index_set>& finals;
  pfi_room::near_room& r;
  std::ostream& log;
  std::vector<bdd> emission;
  context cur;
  index_set Tpf, Tsf, Tk, dEcp, cycle;
  std::vector<int> near_descending;
  bool empty_context = false;
};

// Whether the computation of X may be restricted to its near transitions.
bool computed_near(tpen_BDD_fichier& f, const std::set<int>& Ecp, const std::set<int>& Eca,
                   bool explain, pfi_room& room)
{
  if (explain || explain_mode || !Ecp.empty() || !Eca.empty()) return false;
  if (!room.near) room.near = std::make_shared<pfi_room::near_room>();
  pfi_room::near_room& r = *room.near;
  if (r.chart != &f) {
    r.chart = &f;
    r.applies = near_computation_holds(f);
    r.values.assign(static_cast<std::size_t>(f.nombre_variables()), 2);
    r.at.assign(static_cast<std::size_t>(f.nbr_transitions()), 0);
    for (int s = 0, n = f.nbr_etapes(); s < n; ++s) r.values[f.x_index(s)] = 0;
    r.slots.release();
  }
  if (!r.applies) return false;
  bddpp_manager* m = f.man();
  bdd assertions = m->Bdd_one();
  for (int i = 0; i < f.nbr_assertions(); ++i) assertions = m->Bdd_and(assertions, f.assertion(i));
  return m->Bdd_is_tautology(assertions, 1) != 0;
}

}  // namespace

int PFI_symbolique(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Ecp,
                   const std::set<int>& Eca, std::list<trans_instantanee>* evolutions,
                   std::set<int>* erreurs, bool explain, std::ostream& log)
{
  pfi_room room;
  return PFI_symbolique(f, X, Ecp, Eca, evolutions, erreurs, explain, log, room);
}

int PFI_symbolique(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Ecp,
                   const std::set<int>& Eca, std::list<trans_instantanee>* evolutions,
                   std::set<int>* erreurs, bool explain, std::ostream& log, pfi_room& room)
{
  // The argument sets are copied: the caller may pass sets held by one of
  // the evolutions or by `erreurs`, which are cleared first.
  const std::set<int> situation = X, present = Ecp, absent = Eca;
  if (computed_near(f, present, absent, explain, room)) {
    near_computation computation(f, situation, evolutions, erreurs, room, log);
    const int result = computation.run();
    log << "PFI_symbolique termine" << std::endl;
    return result;
  }
  // The rules, context by context; a computation that may group gives up
  // past its budget of splits.
  int result;
  {
    pfi_computation computation(f, situation, explain, log, evolutions, erreurs, room);
    result = computation.run(present, absent, pfi_splits_before_grouping);
  }
  // Grouped: the outcome of every input, then the order of the first
  // contexts of each outcome.
  if (result == pfi_computation::too_many_contexts) {
    ++pfi_grouped_situations;
    std::vector<outcome_part> parts = outcomes_by_input(f, index_set(situation, f.nbr_etapes()));
    pfi_computation computation(f, situation, explain, log, evolutions, erreurs, room);
    result = computation.order_parts(parts);
  }
  // The parts did not account for the contexts: the rules in full.
  if (result == pfi_computation::grouping_failed) {
    ++pfi_grouping_mismatches;
    pfi_computation computation(f, situation, explain, log, evolutions, erreurs, room);
    result = computation.run(present, absent, -1);
  }
  log << "PFI_symbolique termine" << std::endl;
  return result;
}

void lis_Xtheta(tpen_BDD_fichier& f, std::set<int>& S)
{
  const std::vector<tpen_etape>& steps = f.ma_table_etapes();
  for (int s = 0; s < static_cast<int>(steps.size()); ++s)
    if (steps[s].mon_type() == etape_IS) S.insert(s);
}
