// The symbolic PFI computation: every instantaneous evolution of the chart
// from one situation.
#include "compiler/tovk_compil.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "compiler/tovk_hashed_keys.h"
#include "compiler/tovk_held_errors.h"
#include "compiler/tovk_outcomes.h"
#include "utils/list_templates.h"
#include "utils/mode_flags.h"
#include "utils/run_error.h"

int pfi_splits_before_grouping = 16;

namespace {

// The room of the outcomes of a situation kept for the next one, at least
// (bytes).
constexpr std::size_t kept_outcomes_room = 128 * 1024;

}  // namespace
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

// What a computation given a budget of splits gives instead of the rules'
// result once it splits past it.
constexpr int too_many_contexts = -2;

// The splits a computation may make: a budget (negative: no limit), and
// four more for each outcome concluded so far, told apart by the situation
// and the present edges of the context that settled, which decide it.
class split_allowance {
 public:
  explicit split_allowance(int budget = -1) : budget(budget) {}
  // Whether one more split goes past the allowance.
  bool exceeded_by_one_more()
  {
    return budget >= 0 && ++splits > budget + 4 * static_cast<int>(outcomes.size());
  }
  void concluded(const index_set& Xk, const index_set& Ecp)
  {
    if (budget < 0) return;
    uint64_t h = 0x9E3779B97F4A7C15ull;
    Xk.for_each([&](int s) { h = (h ^ static_cast<uint64_t>(s)) * 0x100000001b3ull; });
    h = (h ^ 0xff) * 0x9E3779B97F4A7C15ull;
    Ecp.for_each([&](int v) { h = (h ^ static_cast<uint64_t>(v)) * 0x100000001b3ull; });
    outcomes.insert(h ^ (h >> 29));
  }

 private:
  int budget;
  int splits = 0;
  std::unordered_set<uint64_t> outcomes;
};

// --- Cutting ------------------------------------------------------------
//
// Where every receptivity shows its inputs (tpen_BDD_fichier::
// receptivities_show_their_inputs) and the chart has no assertion that the
// rules read (chart_assertions::inert), each
// input reaches the same outcome however the input space is cut, so that
// the contexts may be cut wider than the rules cut them, or every input
// followed as if it were known from the start (tovk_outcomes.h).  Why:
//
// - Within a context, what is learnt does not depend on what fires: Tpf
//   and Tcnf, and so the edges learnt present and absent, are computed from
//   the situation at the start, the edges known and the receptivities,
//   never from Xk or Tcf.
// - No edge is ever learnt both present and absent.  A present edge comes
//   from a transition of Tpf: true, its upstream steps active at the start
//   or entered.  The edge absent would need that transition in Tcnf, which
//   its being true excludes, and which its upstream steps exclude unless
//   one of them were already both entered and not entered: no edge is the
//   first to be learnt both ways.  So a receptivity once decided keeps its
//   value, and what a context has learnt once it settles does not depend
//   on the order in which it learnt it.
// - A round fires every enabled transition once all of them are decided,
//   so the situations reached in turn, a transition firing again, and
//   the transitions counted on in vain depend on the values decided only,
//   not on the round in which each was decided.
// - What is decided depends on the inputs the context knows.  A context
//   settles only once help_Tpf finds nothing to split on: every transition
//   neither fired nor surely not firing has a constant input part.  Where
//   the receptivity shows its inputs, it then depends on no input any more:
//   it is what it would be with every input known.
//
// Each input of a settled context therefore ends as it would had every
// input been known from the start.  Where some receptivity does not show
// its inputs ("a_pre_ or b"), whether it is decided depends on whether
// another transition made the context split on b, which depends on the
// cut; with assertions, the contexts are simplified by the assertions as
// they are cut, and the conditions of the evolutions with them.  Such
// charts are cut as the rules cut them.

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

  // What run and order_parts give when the parts do not account for the
  // contexts the rules concluded.
  static constexpr int grouping_failed = -1;

  // How the rules are run.
  struct options {
    // The splits allowed (see split_allowance); past them the run gives up
    // with too_many_contexts.  Negative: no limit.
    int budget = -1;
    // Split a context only once the edges it implies are learnt: for
    // evolutions in any order, without assertions, on a chart whose
    // receptivities show their inputs (see "Cutting").  A split made later
    // may not be needed at all once more is learnt.
    bool wider_cut = false;
    // Follow only the contexts that may conclude first with an outcome of
    // these parts, the outcomes of every input (see "Following").
    const std::vector<outcome_part>* parts = nullptr;
    // End at the first context left undecided: no context of the
    // situation can cycle.
    bool stop_at_undecided = false;
    // Where a refusal ends the run, only the contexts that may refuse need
    // following, but that every action condition of an event output
    // parses: one that does not ends the run at the first context that
    // reads it, which may come before the refusal.
    bool refusals_alone = true;
    // Where the parts are followed and the rules read the chart's
    // assertions: those.  The inputs of a context are then those of its
    // literals, and its state holds its literals on the inputs of the
    // assertions (see "Following").
    const chart_assertions* assertions = nullptr;
  };

  int run(const std::set<int>& Ecp0, const std::set<int>& Eca0, const options& o)
  {
    run_options = o;
    prepare();
    start(Ecp0, Eca0);
    if (run_options.parts) follow(*run_options.parts);
    auto more = [&] { return !queue.empty() && !over_budget && !stopped; };
    const int result = first_verdict(*erreurs, more, [&] {
      take_context();
      context_cut = true;
      part_at_hand = no_part;
      const bool cycle_found = iterate();
      if (over_budget || unit_dropped) return 0;
      if (explain_mode) log << '\n' << " CONCLUSION FINALE :" << '\n';
      const int outcome = part_at_hand != no_part ? conclude_as_part() : conclude(cycle_found);
      if (outcome == 2 && run_options.stop_at_undecided) stopped = true;
      return outcome;
    });
    if (disagree) return grouping_failed;
    return over_budget ? too_many_contexts : result;
  }

 private:
  // P: the valuation, the context 1, the conjunction of the assertions.
  void prepare()
  {
    context = m->Bdd_one();
    assertion_generale = m->Bdd_one();
    forget_evolutions();
    erreurs->clear();
    queue.clear();
    for (int i = 0; i < f.nbr_assertions(); ++i)
      assertion_generale = m->Bdd_and(assertion_generale, f.assertion(i));
    split_when_learnt = run_options.wider_cut;
    k = 0;
    allowance = split_allowance(run_options.budget);
    over_budget = stopped = false;
    unit_dropped = disagree = false;
    states.clear();
    if (explain)
      log << "pre-iteration " << '\n'
          << "contexte booleen= " << text(context) << '\n'
          << "assertion generale= " << text(assertion_generale) << '\n';
  }

  // I: the initial context, reduced by the assertions, queued.
  void start(const std::set<int>& Ecp0, const std::set<int>& Eca0)
  {
    literals_followed = run_options.parts && run_options.assertions;
    if (literals_followed) known.literals = known.assertion_literals = m->Bdd_one();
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
    unit_dropped = false;
    for (;;) {
      if (run_options.parts) {
        // A unit holding no input followed, or at a state met before, is
        // dropped; a context cut anew that lies within one part concludes
        // with its outcome, as does every context it queues (see
        // "Following").
        if (m->Bdds_exclude(inputs_at_hand(), wanted)) {
          unit_dropped = true;
          return false;
        }
        if (context_cut) {
          context_cut = false;
          if (within_one_part()) return false;
        }
        if (met_before()) {
          unit_dropped = true;
          return false;
        }
      }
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
      if (over_budget) return false;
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

    if (allowance.exceeded_by_one_more()) {
      over_budget = true;
      return true;
    }
    // The context is V's: each half constrains V by the literal, the queued
    // one in its place in the queue.
    const bdd literals = known.literals, assertion_literals = known.assertion_literals;
    const bool on_assertion = literals_followed &&
                              run_options.assertions->block_of(static_cast<int>(m->Bdd_if_index(h))) >= 0;
    if (literals_followed) {
      known.literals = m->Bdd_and(literals, h);
      if (on_assertion) known.assertion_literals = m->Bdd_and(assertion_literals, h);
    }
    valuateur& later = queue_context();
    if (literals_followed) {
      known.literals = m->Bdd_and(literals, m->Bdd_not(h));
      if (on_assertion) known.assertion_literals = m->Bdd_and(assertion_literals, m->Bdd_not(h));
    }
    later.contraint_litteral(h);
    if (explain_mode) trace_valuation(" --> valuation a etudier plus tard : ", later);

    V.contraint_litteral(m->Bdd_not(h));
    context = V.contraintes_evol();
    context_cut = true;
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
      if (run_options.parts) {
        rule_outcome outcome;
        outcome.kind = rule_outcome::cycle;
        outcome.transitions = cycle;
        concluded_with(outcome);
      }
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
      if (run_options.parts) {
        rule_outcome outcome;
        outcome.kind = rule_outcome::undecided;
        outcome.transitions = undecided;
        concluded_with(outcome);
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
    allowance.concluded(Xk, Ecp);
    if (run_options.parts) concluded_with(evolution_outcome(f, Xk, Ecp));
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
  // --- Following -----------------------------------------------------------
  //
  // The rules take the contexts from a queue.  A context taken goes on
  // through its splits, each queueing the half where the literal holds,
  // until it concludes; call it a unit.  The first unit is level 0, and the
  // units that a unit of level q queues are of level q + 1: every unit of
  // level q is taken before any of level q + 1, and among the units of one
  // level, those queued by an earlier unit come first, and among those
  // queued by one unit, those split off first.  So the units come in the
  // order of their keys: the level, then the positions, within each unit
  // on its way, of the splits that queued it.
  //
  // What the rules owe the search is the first context to conclude with
  // each outcome (a final situation with its emissions, a cycle, undecided
  // transitions), in that order: the first cycle is the verdict, or else
  // the first undecided context, and the first evolution to each new
  // situation decides the order in which the search finds it.  Given the
  // outcome of every input (outcomes_by_input), the computation follows the
  // rules unit by unit, in their order, but drops a unit, at the start of
  // any of its rounds, when
  //
  // - none of its inputs has an outcome that no context concluded with
  //   yet: every context that it, or a unit it queues, concludes holds
  //   some of its inputs, and so concludes with an outcome met before; or
  // - it reaches a state that a unit taken before it went through.  What a
  //   unit does from the start of a round on depends only on its state
  //   there: the situation reached (Xk), the edges known (Ecp, Eca), the
  //   transitions fired (Tcf), the sets it fires and learns from next (Tk,
  //   Tpf) and its receptivities; its context is read only by the
  //   conditions of its evolutions (Tcnf is computed afresh before it is
  //   read; without assertions a context is a cube of input literals, never
  //   empty), and, where the assertions simplify the contexts, by the
  //   simplifications to come, which read its literals on the inputs of
  //   the assertions: those are part of the state (tovk_assertions.h; a
  //   context is never empty there either).  The inputs of a context are
  //   then those of its literals.  The receptivity of a transition that surely does not fire in
  //   the reaction, because it is guarded and some upstream step is not
  //   active at the start, or some upstream step not active at the start is
  //   known not to be entered, is never read again: such a transition is not
  //   counted on, not fired, not split on and not undecided, and its
  //   receptivity is left out of the state.  From that state on, the unit
  //   does what the earlier one did, splitting on the same literals and
  //   concluding alike; every context it concludes or queues comes after
  //   the one of the earlier unit that it copies: at a lower level the
  //   earlier unit and all its copies come first, and at one level its key
  //   is the smaller, as are those that extend it.
  //
  // So the units dropped conclude no outcome first: the first context of
  // each outcome, and their order, are the rules'.  Where some context
  // cycles, only the inputs that cycle are followed, and the run ends at
  // the first cycle; where none does and the run may end at the first
  // undecided context, only the inputs left undecided.  The evolutions are
  // then one per outcome with all its inputs, in the order in which the
  // rules concluded each first, each with the join of the conditions of the
  // contexts the rules conclude with it (outcome_part::condition).  Action
  // conditions are read as the rules read them, at each context concluded,
  // so that one that does not parse
  // ends the run where the rules would end it.  Each context concluded is
  // checked against the part of its outcome; a context that concludes
  // outside it makes the run give grouping_failed.

  // The outcome of the situation from its parts, taken in the order they
  // come: one evolution per evolution part; a cycle part, or else an
  // undecided one, gives the verdict and the transitions it names.
  int take_parts(const std::vector<outcome_part>& parts)
  {
    forget_evolutions();
    erreurs->clear();
    int result = 0;
    for (const outcome_part& part : parts) {
      if (part.outcome.kind == rule_outcome::cycle) {
        *erreurs = part.outcome.transitions.to_set();
        return 1;
      }
      if (part.outcome.kind == rule_outcome::undecided) {
        if (result == 0) *erreurs = part.outcome.transitions.to_set();
        result = 2;
        continue;
      }
      emissions_of(part.outcome);
      append_evolution(part.outcome.steps, part.condition);
    }
    return result;
  }

  // The evolutions of the parts, in the order in which the rules concluded
  // each first; grouping_failed when an evolution part concluded nowhere.
  int order_parts(const std::vector<outcome_part>& parts, int result)
  {
    if (result == 1 || (result == 2 && run_options.stop_at_undecided)) return result;
    for (std::size_t p = 0; p < parts.size(); ++p)
      if (!part_seen[p] && parts[p].outcome.kind != rule_outcome::undecided) return grouping_failed;
    forget_evolutions();
    for (std::size_t p : order) {
      const outcome_part& part = parts[p];
      if (part.outcome.kind != rule_outcome::evolution) continue;
      emissions_of(part.outcome);
      append_evolution(part.outcome.steps, part.condition);
    }
    return result;
  }

 private:
  // The inputs to follow: those that cycle, where some do; else those left
  // undecided, where some are and the run may end at the first; else all
  // of them.
  void follow(const std::vector<outcome_part>& parts)
  {
    part_by_hash.clear();
    part_seen.assign(parts.size(), 0);
    order.clear();
    for (std::size_t p = 0; p < parts.size(); ++p)
      part_by_hash.emplace(outcome_hash(parts[p].outcome), p);
    bdd cycling = m->Bdd_zero(), undecided = m->Bdd_zero();
    for (const outcome_part& part : parts) {
      if (part.outcome.kind == rule_outcome::cycle) cycling = m->Bdd_or(cycling, part.inputs);
      if (part.outcome.kind == rule_outcome::undecided)
        undecided = m->Bdd_or(undecided, part.inputs);
    }
    const bool cycles = run_options.refusals_alone && !m->Bdd_is_zero_tautologic(cycling);
    const bool first_undecided = run_options.refusals_alone && run_options.stop_at_undecided &&
                                 !m->Bdd_is_zero_tautologic(undecided);
    only_first = cycles || first_undecided;
    wanted = cycles ? cycling : first_undecided ? undecided : m->Bdd_one();
  }

  // The context at hand concluded with `outcome`: its part is checked, and,
  // concluded for the first time, placed.
  void concluded_with(const rule_outcome& outcome)
  {
    const std::vector<outcome_part>& parts = *run_options.parts;
    std::size_t found = parts.size();
    for (auto [at, end] = part_by_hash.equal_range(outcome_hash(outcome)); at != end; ++at)
      if (parts[at->second].outcome == outcome) found = at->second;
    if (found == parts.size() || !m->Bdd_imply(inputs_at_hand(), parts[found].inputs)) {
      disagree = stopped = true;
      return;
    }
    if (part_seen[found]) return;
    part_seen[found] = 1;
    order.push_back(found);
    if (!only_first) wanted = m->Bdd_and(wanted, m->Bdd_not(parts[found].inputs));
    if (m->Bdd_is_zero_tautologic(wanted)) stopped = true;
  }

  // Whether the context lies within the inputs of one part, then at hand:
  // the part of one of its inputs (its literals, the other inputs false).
  bool within_one_part()
  {
    const std::vector<outcome_part>& parts = *run_options.parts;
    const bdd inputs = inputs_at_hand();
    witness.assign(static_cast<std::size_t>(m->nb_vars), 0);
    if (!m->Bdd_is_tautology(inputs, 1)) {
      m->Bdd_to_literals(inputs, witness.data());
      for (int& value : witness)
        if (value == 2) value = 0;
    }
    for (std::size_t p = 0; p < parts.size(); ++p) {
      if (m->Bdd_eval_for_literal(parts[p].inputs, witness.data()) != 1) continue;
      if (!m->Bdd_imply(inputs, parts[p].inputs)) return false;
      part_at_hand = p;
      return true;
    }
    return false;
  }

  // The unit at hand concludes with the outcome of the part it lies in, as
  // the rules would conclude it later: a cycle or undecided transitions
  // named, or an evolution whose action conditions are read now, in the
  // order of the rules.
  int conclude_as_part()
  {
    const outcome_part& part = (*run_options.parts)[part_at_hand];
    concluded_with(part.outcome);
    if (part.outcome.kind != rule_outcome::evolution) {
      *erreurs = part.outcome.transitions.to_set();
      return part.outcome.kind == rule_outcome::cycle ? 1 : 2;
    }
    emissions_of(part.outcome);
    return 0;
  }

  // The emissions of an evolution outcome: those of its steps entered.
  void emissions_of(const rule_outcome& outcome)
  {
    for (bdd& e : emission) e = m->Bdd_zero();
    outcome.emitting.for_each([&](int s) { emit_actions(f, s, emission); });
  }

  // The evolutions made so far go back to the room.
  void forget_evolutions()
  {
    spare.splice(spare.end(), *evolutions);
    finals.clear();
  }

  // The inputs of the context at hand: its condition, or, where it holds
  // the assertions besides, its literals.
  const bdd& inputs_at_hand() const { return literals_followed ? known.literals : context; }

  // Whether the state at the start of this round was met before; it is
  // recorded.  See "Following".
  bool met_before()
  {
    key.clear();
    if (literals_followed) {
      const bdd& cube = known.assertion_literals;
      key.push_back(reinterpret_cast<uintptr_t>(cube.node()) ^ (cube.link_type() == 1 ? 0u : 1u));
    }
    const std::size_t step_words = index_set::words_for(f.nbr_etapes());
    const std::size_t variable_words = index_set::words_for(f.nombre_variables());
    const std::size_t transition_words = index_set::words_for(f.nbr_transitions());
    Xk.append_words(key, step_words);
    Ecp.append_words(key, variable_words);
    Eca.append_words(key, variable_words);
    Tcf.append_words(key, transition_words);
    Tk.append_words(key, transition_words);
    Tpf.append_words(key, transition_words);
    for (int t = 0, n = f.nbr_transitions(); t < n; ++t) {
      const index_set& pre = f.pre_bits(t);
      const bool never = f.transition_gardee(t) ? !pre.subset_of(X_bits)
                                                : pre.meets_outside(known.unentered, X_bits);
      if (never) {
        key.push_back(0);
        continue;
      }
      const bdd& r = V.receptivite(t);
      key.push_back(reinterpret_cast<uintptr_t>(r.node()) ^ (r.link_type() == 1 ? 0u : 1u));
    }
    return !states.insert(key);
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
  const bool traced;
  // Whether the context's literals are followed with it (see
  // options::assertions).
  bool literals_followed = false;
  // When a context is split.  The rules split as soon as nothing fires.
  // With options::wider_cut a context is split only once the edges it
  // implies are all learnt, so that no split is made on the input of a
  // transition that those edges show cannot fire: the evolutions cut the
  // input space into fewer parts, with the same final situation and
  // emissions for each input (see "Cutting"), in another order, and a
  // refusal may be met in another context.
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

  // The run's options; its splits allowed, whether it gave up past them or
  // stopped at an undecided context.
  options run_options;
  split_allowance allowance;
  bool over_budget = false;
  bool stopped = false;
  // Following: the states met, the key of the one at hand, whether the
  // unit at hand was dropped; the parts by the hash of their outcome, those
  // concluded and in what order, the inputs still followed, whether only
  // the first cycle or undecided context is wanted, and whether a context
  // concluded outside the part of its outcome.
  hashed_keys<uint64_t> states;
  std::vector<uint64_t> key;
  bool unit_dropped = false;
  std::unordered_multimap<uint64_t, std::size_t> part_by_hash;
  std::vector<char> part_seen;
  std::vector<std::size_t> order;
  bdd wanted;
  bool only_first = false;
  bool disagree = false;
  // Whether the context at hand was cut since it was last looked at, and
  // the part it lies within, once found.
  static constexpr std::size_t no_part = static_cast<std::size_t>(-1);
  bool context_cut = false;
  std::size_t part_at_hand = no_part;
  std::vector<int> witness;  // by variable position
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
// parts with the same outcome for each input, though in another order than
// the rules': it serves callers that ask for the evolutions in any order.
// A receptivity that reads a
// previous value or an RTL<N>, which no rule values, can stay undecided
// with no input of its own to split on while a far transition's input is
// split on, and one that reads an edge is decided by the edges learnt so
// far: either makes the far splits part of the outcome, so such charts
// take the whole computation.

// What the computations keep of one chart from call to call: the room of
// the computation restricted to near transitions, and where the outcomes
// of every input are computed.
struct pfi_room::chart_room {
  // The context as the near computation leaves it in the queue.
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
  std::unique_ptr<outcome_space> space;    // where its outcomes are computed, once needed
  // The outcomes of the situation last computed for every input at once;
  // their room is kept from one situation to the next.
  std::vector<outcome_part> parts;
  // Its assertions; `without_assertions` when it has none or the rules read
  // them as none (chart_assertions::inert), `assertions_read` when the
  // computations below read them.
  std::unique_ptr<chart_assertions> assertions;
  bool without_assertions = false;
  bool assertions_read = false;
  bool applies = false;  // the chart is one the near computation holds for
  // Whether every condition of an action on an event output parses (where
  // one does not, the run must end at the first context that reads it),
  // once asked: 1 yes, 0 no, -1 not asked yet.
  int event_conditions_parse = -1;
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

// A stream that writes nothing.
std::ostream& null_log()
{
  static std::ostream nowhere(nullptr);
  return nowhere;
}

class near_computation {
 public:
  using context = pfi_room::chart_room::context;

  near_computation(tpen_BDD_fichier& f, const std::set<int>& X, std::list<trans_instantanee>* evolutions,
                   std::set<int>* erreurs, pfi_room& room, std::ostream& log)
      : f(f), m(f.man()), X(X), X_bits(X, f.nbr_etapes()), evolutions(evolutions),
        erreurs(erreurs), spare(room.spare), finals(room.finals), r(*room.chart), log(log),
        emission(f.nbr_outputs())
  {
  }

  // Past the splits allowed by `budget` (see split_allowance), gives up
  // with too_many_contexts.  With `parts`, the evolutions are not made:
  // each context concluded joins the part of its outcome.
  int run(int budget, std::vector<outcome_part>* parts = nullptr)
  {
    outcome_parts_made = parts;
    allowance = split_allowance(budget);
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
    const int result = first_verdict(*erreurs, [&] { return !r.slots.empty() && !over_budget; }, [&] {
      take_context();
      const bool cycle_found = iterate();
      return over_budget ? 0 : conclude(cycle_found);
    });
    return over_budget ? too_many_contexts : result;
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
      if (over_budget) return false;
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
    if (allowance.exceeded_by_one_more()) {
      over_budget = true;
      return true;
    }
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
    if (outcome_parts_made) {
      rule_outcome outcome = evolution_outcome(f, cur.Xk, cur.Ecp);
      auto part = std::find_if(outcome_parts_made->begin(), outcome_parts_made->end(),
                               [&](const outcome_part& p) { return p.outcome == outcome; });
      if (part == outcome_parts_made->end())
        outcome_parts_made->push_back({std::move(outcome), cur.condition, cur.condition});
      else
        part->inputs = part->condition = m->Bdd_or(part->inputs, cur.condition);
      allowance.concluded(cur.Xk, cur.Ecp);
      return 0;
    }
    compute_emissions();
    if (spare.empty()) {
      evolutions->push_back(trans_instantanee(X, cur.Xk.to_set(), emission.data(), cur.condition, &f));
    } else {
      evolutions->splice(evolutions->end(), spare, spare.begin());
      evolutions->back().reprend(X, cur.Xk, emission.data(), cur.condition, &f);
    }
    finals.push_back(cur.Xk);
    allowance.concluded(cur.Xk, cur.Ecp);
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
  pfi_room::chart_room& r;
  std::ostream& log;
  std::vector<bdd> emission;
  context cur;
  index_set Tpf, Tsf, Tk, dEcp, cycle;
  std::vector<int> near_descending;
  bool empty_context = false;
  split_allowance allowance;
  bool over_budget = false;
  std::vector<outcome_part>* outcome_parts_made = nullptr;
};

// Whether every condition of an action on an event output parses.  Those
// that do are kept parsed, as they would be when first read; the messages
// of those that do not are dropped: the rules write them when they read
// them.
bool event_conditions_parse(tpen_BDD_fichier& f)
{
  held_error_stream quiet;
  for (int s = 0, n = f.nbr_etapes(); s < n; ++s) {
    int a = 0;
    for (const tpen_action& action : f.ma_table_etapes()[static_cast<std::size_t>(s)].actions) {
      if (f.type_output(action.mon_ident()) == "event") {
        try {
          f.bdd_cond_action(s, a);
        } catch (const run_error&) {
          return false;
        }
      }
      ++a;
    }
  }
  return true;
}

// The room's record of the chart: whether its computations may take the
// shortcuts below (no assertion that the rules read) and be restricted to
// near transitions.
pfi_room::chart_room& chart_record(tpen_BDD_fichier& f, pfi_room& room)
{
  if (!room.chart) room.chart = std::make_shared<pfi_room::chart_room>();
  pfi_room::chart_room& r = *room.chart;
  if (r.chart != &f) {
    r.chart = &f;
    r.space.reset();
    r.assertions = std::make_unique<chart_assertions>(f);
    r.without_assertions = r.assertions->none() || r.assertions->inert();
    r.assertions_read = !r.without_assertions && r.assertions->readable();
    r.applies = r.without_assertions && near_computation_holds(f);
    r.values.assign(static_cast<std::size_t>(f.nombre_variables()), 2);
    r.at.assign(static_cast<std::size_t>(f.nbr_transitions()), 0);
    for (int s = 0, n = f.nbr_etapes(); s < n; ++s) r.values[f.x_index(s)] = 0;
    r.slots.release();
    r.event_conditions_parse = -1;
  }
  return r;
}

// The outcome of every input from X.  Under assertions, on a chart the
// near computation holds for but for its assertions, the outcomes of the
// chart without them come from the near computation, where it concludes
// every input with an evolution within its budget.  They are held by the
// room's record of the chart until the next call.
const std::vector<outcome_part>& outcomes_of(tpen_BDD_fichier& f, const std::set<int>& X,
                                             outcome_parts wanted, pfi_room& room)
{
  pfi_room::chart_room& r = chart_record(f, room);
  chart_assertions* read = r.assertions_read ? r.assertions.get() : nullptr;
  if (!r.space) r.space = std::make_unique<outcome_space>(f, read != nullptr);
  plain_outcomes near;
  if (read && near_computation_holds(f))
    near = [&](std::vector<outcome_part>& parts) {
      std::list<trans_instantanee> evolutions;
      std::set<int> failing;
      near_computation computation(f, X, &evolutions, &failing, room, null_log());
      return computation.run(pfi_splits_before_grouping, &parts) == 0;
    };
  outcomes_by_input(r.parts, f, index_set(X, f.nbr_etapes()), wanted, r.space.get(), read, near);
  return r.parts;
}

// The evolutions of X, in any order; the verdict's kind is the rules', but
// the transitions it names may be another context's than the rules' first
// (see pfi_room::free_order).  Contexts are cut wider where every
// receptivity shows its inputs (see "Cutting"), and only around the
// situation where they read inputs and step activities only; past a budget
// of splits, the outcome of every input is computed at once, one evolution
// per outcome.
int evolutions_in_any_order(tpen_BDD_fichier& f, const std::set<int>& X, bool explain,
                            std::ostream& log, std::list<trans_instantanee>* evolutions,
                            std::set<int>* erreurs, pfi_room& room)
{
  const std::set<int> none;
  int result;
  if (chart_record(f, room).applies) {
    near_computation computation(f, X, evolutions, erreurs, room, log);
    result = computation.run(pfi_splits_before_grouping);
  } else {
    pfi_computation computation(f, X, explain, log, evolutions, erreurs, room);
    pfi_computation::options o;
    o.budget = pfi_splits_before_grouping;
    o.wider_cut = f.receptivities_show_their_inputs() && chart_record(f, room).without_assertions;
    result = computation.run(none, none, o);
  }
  if (result != too_many_contexts) return result;
  ++pfi_grouped_situations;
  const std::vector<outcome_part>& parts = outcomes_of(f, X, outcome_parts::first_cycle, room);
  pfi_computation computation(f, X, explain, log, evolutions, erreurs, room);
  return computation.take_parts(parts);
}

// The rules' evolutions of X, verdict and transitions named.  Past a budget
// of splits, the outcome of every input is computed at once, and the rules
// are followed only where a context may conclude first with an outcome
// (see "Following"); the evolutions then come one per outcome, in the order
// of the rules.
int evolutions_in_order(tpen_BDD_fichier& f, const std::set<int>& X, bool explain,
                        std::ostream& log, std::list<trans_instantanee>* evolutions,
                        std::set<int>* erreurs, pfi_room& room)
{
  const std::set<int> none;
  pfi_computation::options o;
  o.stop_at_undecided = room.stop_at_undecided;
  int result;
  {
    pfi_computation computation(f, X, explain, log, evolutions, erreurs, room);
    o.budget = pfi_splits_before_grouping;
    result = computation.run(none, none, o);
  }
  if (result != too_many_contexts) return result;
  ++pfi_grouped_situations;
  pfi_room::chart_room& r = chart_record(f, room);
  if (r.event_conditions_parse < 0) r.event_conditions_parse = event_conditions_parse(f);
  o.refusals_alone = r.event_conditions_parse == 1;
  const std::vector<outcome_part>& parts = outcomes_of(
      f, X, o.refusals_alone ? outcome_parts::cycles_first : outcome_parts::every_one, room);
  {
    pfi_computation computation(f, X, explain, log, evolutions, erreurs, room);
    o.budget = -1;
    o.parts = &parts;
    o.assertions = r.assertions_read ? r.assertions.get() : nullptr;
    result = computation.run(none, none, o);
    if (result != pfi_computation::grouping_failed) result = computation.order_parts(parts, result);
  }
  if (result != pfi_computation::grouping_failed) return result;
  // The parts did not account for the contexts: the rules in full.
  ++pfi_grouping_mismatches;
  pfi_computation computation(f, X, explain, log, evolutions, erreurs, room);
  o.parts = nullptr;
  return computation.run(none, none, o);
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
  int result;
  // Traced, with edges known at the start, or with assertions that read
  // more than inputs and step activities: the rules as they are written,
  // context by context.
  const pfi_room::chart_room& r = chart_record(f, room);
  if (explain || explain_mode || !present.empty() || !absent.empty() ||
      (!r.without_assertions && !r.assertions_read)) {
    pfi_computation computation(f, situation, explain, log, evolutions, erreurs, room);
    result = computation.run(present, absent, pfi_computation::options{});
  } else if (room.free_order) {
    result = evolutions_in_any_order(f, situation, explain, log, evolutions, erreurs, room);
  } else {
    result = evolutions_in_order(f, situation, explain, log, evolutions, erreurs, room);
  }
  // The outcomes of the situation are used up.  Their room stays where it
  // is large: freed, a block past the 128 KiB that the C library gives back
  // to the system from the top of its heap would be taken from the system
  // and given back again by each situation, one page fault a page.  A small
  // one goes, as any other memory of the situation.
  std::vector<outcome_part>& parts = room.chart->parts;
  if (parts.capacity() * sizeof(outcome_part) >= kept_outcomes_room) parts.clear();
  else std::vector<outcome_part>().swap(parts);
  log << "PFI_symbolique termine" << std::endl;
  return result;
}

void lis_Xtheta(tpen_BDD_fichier& f, std::set<int>& S)
{
  const std::vector<tpen_etape>& steps = f.ma_table_etapes();
  for (int s = 0; s < static_cast<int>(steps.size()); ++s)
    if (steps[s].mon_type() == etape_IS) S.insert(s);
}
