// The outcomes of the evolution rules for every input at once.
//
// Why the paths of the inputs can be followed together.  Take one input w
// and the context of the rules that holds it.  What the context does next
// depends on its own state only: the situation reached (Xk), the edges
// known present and absent (Ecp, Eca), the transitions fired (Tcf) and
// surely not firing (Tcnf), the sets of its last round (Tpf, Tsf, Tk) and
// its valuation.  The valuation's receptivities are the chart's, evaluated
// under the situation's activities and under the edges as they were learnt
// (a receptivity keeps the first value learnt of an edge; within a round
// the present edges are loaded before the absent ones), and restricted by
// the context's literals.  Without assertions a context is a cube of input
// literals, and restricting by it is giving those inputs w's values; with
// assertions, simplifying under them and its literals, which reads w's
// values and which of the assertions' inputs its context was cut on (see
// "Assertions" below).  So
// the rules, read for w alone, are a machine: its rounds are those of the
// contexts that hold w, whichever other contexts the rules work on in
// between.  A split sends w to one half.  The half where the literal holds
// is queued and, when taken again, computes Tpf, Tsf and Tk afresh before
// it fires; the other half goes on at once with the sets it had, so that
// its next round fires nothing and learns from the Tpf computed before the
// split.
//
// Here every quantity of the machine is held as the set of inputs for
// which it holds, a BDD over the input variables, and each receptivity as
// pieces: disjoint sets of inputs for which it is reduced to the same
// function.  One round here is one round of the machine for every input
// at once, each set computed from the others by the rules' operations,
// input by input.  A set is computed again only when one it is computed
// from has changed.
//
// When its context concludes.  The rules conclude a context in the round
// in which it neither fires, splits nor learns (no edge learnt, and none
// of the present edges of its Tpf left to learn).  Its state is then a
// fixed point of the round: the next round would fire, learn and split
// nothing, and compute the same sets.  So an input may go on taking rounds
// after its context has concluded without changing: all of them conclude
// in the first round in which nothing changes for any input, each with the
// state its context concluded with.  A context in which a transition
// already fired would fire again concludes at once on that cycle; its
// inputs leave the rounds there, and fire no more.
//
// Where some context cycles, a caller may ask for the cycles alone: the
// parts of the contexts that settle are then not told apart; or for the
// cycles of the first round in which some context cycles, the rounds
// stopping there.
#include "compiler/tovk_outcomes.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "compiler/tovk_valuation.h"

bool operator==(const rule_outcome& a, const rule_outcome& b)
{
  return a.kind == b.kind && a.steps == b.steps && a.emitting == b.emitting &&
         a.transitions == b.transitions;
}

namespace {

// Whether some action of step s acts on an event output: the evolutions
// that enter s emit it.
bool acts_on_events(tpen_BDD_fichier& f, int s)
{
  for (const tpen_action& action : f.ma_table_etapes()[static_cast<std::size_t>(s)].actions)
    if (f.type_output(action.mon_ident()) == "event") return true;
  return false;
}

}  // namespace

rule_outcome evolution_outcome(tpen_BDD_fichier& f, const index_set& Xk, const index_set& Ecp)
{
  rule_outcome outcome;
  outcome.kind = rule_outcome::evolution;
  outcome.steps = Xk;
  for (int s = 0, n = f.nbr_etapes(); s < n; ++s)
    if (Ecp.contains(f.re_index(s)) && acts_on_events(f, s)) outcome.emitting.insert(s);
  return outcome;
}

namespace {

uint64_t hash_of(const index_set& s, uint64_t h)
{
  s.for_each([&](int i) { h = (h ^ static_cast<uint32_t>(i)) * 0x100000001b3ull + (h >> 29); });
  return (h ^ 0xff) * 0x9E3779B97F4A7C15ull;
}

}  // namespace

uint64_t outcome_hash(const rule_outcome& o)
{
  uint64_t h = static_cast<uint64_t>(o.kind) + 1;
  h = hash_of(o.steps, h);
  h = hash_of(o.emitting, h);
  return hash_of(o.transitions, h);
}

// --- The space of the computation -----------------------------------------

outcome_space::outcome_space(tpen_BDD_fichier& f, bool chart_order) : f(f), m(f.man())
{
  if (chart_order) return;
  bddpp_manager* chart = f.man();
  const long n = chart->nb_vars;
  // The inputs come first, each Boolean one with its previous value: the
  // blocks of positions of one input each, in declared order.
  std::vector<std::vector<long>> blocks;
  long v = 0;
  while (v < n) {
    if (f.ens_conditions_externes().count(static_cast<int>(v))) {
      blocks.push_back({v, v + 1});
      v += 2;
    } else if (f.ens_evenements_externes().count(static_cast<int>(v))) {
      blocks.push_back({v});
      v += 1;
    } else {
      break;
    }
  }
  const long inputs_end = v;
  // Each block where the first transition reading it reads it.
  std::vector<long> block_of(static_cast<std::size_t>(inputs_end), -1);
  for (std::size_t b = 0; b < blocks.size(); ++b)
    for (long position : blocks[b])
      block_of[static_cast<std::size_t>(position)] = static_cast<long>(b);
  const int T = f.nbr_transitions();
  std::vector<int> first(blocks.size(), T);
  for (int t = 0; t < T; ++t)
    for (long position : chart->set_of_index_depend_on(f.bdd_receptivite_transition(t)))
      if (position < inputs_end) {
        int& at = first[static_cast<std::size_t>(block_of[static_cast<std::size_t>(position)])];
        at = std::min(at, t);
      }
  std::vector<std::size_t> order(blocks.size());
  for (std::size_t b = 0; b < order.size(); ++b) order[b] = b;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return first[a] < first[b]; });
  own = !std::is_sorted(order.begin(), order.end());
  if (!own) return;

  own_manager = std::make_unique<bddpp_manager>();
  m = own_manager.get();
  to_here.assign(static_cast<std::size_t>(n), -1);
  auto add = [&](long position) {
    to_here[static_cast<std::size_t>(position)] = static_cast<long>(to_chart_table.size());
    to_chart_table.push_back(position);
    m->New_var_last(chart->Name_var_by_index(position));
  };
  for (std::size_t b : order)
    for (long position : blocks[b]) add(position);
  for (long position = inputs_end; position < n; ++position) add(position);
  for (int t = 0; t < T; ++t)
    receptivities.push_back(
        Bdd_isomorphe(m, chart, f.bdd_receptivite_transition(t), to_here.data()));
  readers_here.resize(static_cast<std::size_t>(n));
  internal_here.assign(static_cast<std::size_t>(n), 1);
  for (long position = 0; position < n; ++position) {
    const std::size_t at = static_cast<std::size_t>(to_here[static_cast<std::size_t>(position)]);
    readers_here[at] = f.transitions_dependant_de(static_cast<int>(position));
    const int chart_position = static_cast<int>(position);
    if (f.ens_conditions_externes().count(chart_position) ||
        f.ens_evenements_externes().count(chart_position))
      internal_here[at] = 0;
  }
}

bdd outcome_space::receptivity(int t) const
{
  return own ? receptivities[static_cast<std::size_t>(t)] : f.bdd_receptivite_transition(t);
}

bool outcome_space::is_input(long v) const
{
  if (own) return !internal_here[static_cast<std::size_t>(v)];
  const int position = static_cast<int>(v);
  return f.ens_conditions_externes().count(position) || f.ens_evenements_externes().count(position);
}

bdd outcome_space::variable(int v) const
{
  return own ? m->Bdd_var_by_index(v) : f.bdd_variable(v);
}

const std::vector<char>& outcome_space::receptivities_read_activity() const
{
  if (read_activity.empty() && f.nbr_transitions() > 0) {
    std::vector<char> activity(static_cast<std::size_t>(m->nb_vars), 0);
    for (int s = 0, n = f.nbr_etapes(); s < n; ++s)
      activity[static_cast<std::size_t>(here(f.x_index(s)))] = 1;
    read_activity.assign(static_cast<std::size_t>(f.nbr_transitions()), 0);
    for (int t = 0, n = f.nbr_transitions(); t < n; ++t)
      for (long v : m->set_of_index_depend_on(receptivity(t)))
        if (activity[static_cast<std::size_t>(v)]) read_activity[static_cast<std::size_t>(t)] = 1;
  }
  return read_activity;
}

bool outcome_space::reads_activity(int t) const
{
  return receptivities_read_activity()[static_cast<std::size_t>(t)] != 0;
}

int* outcome_space::literals() const
{
  if (!own) return f.litteraux_libres();
  if (literal_values.empty()) literal_values.assign(static_cast<std::size_t>(m->nb_vars), 2);
  return literal_values.data();
}

const std::vector<int>& outcome_space::readers(int v) const
{
  return own ? readers_here[static_cast<std::size_t>(v)] : f.transitions_dependant_de(v);
}

bdd outcome_space::split_literal(const bdd& r) const
{
  if (m->Bdd_is_tautology(r)) return m->Bdd_zero();
  bdd b = r;
  if (own) {
    for (long i : m->set_of_index_depend_on(r))
      if (internal_here[static_cast<std::size_t>(i)]) b = m->Bdd_exist(b, m->Bdd_var_by_index(i));
  } else {
    b = input_part(f, r);
  }
  if (m->Bdd_is_tautology(b)) return m->Bdd_zero();
  if (m->Bdd_is_var(b) || m->Bdd_is_negvar(b)) return b;
  if (!own) return m->Bdd_if(b);
  long first = -1;
  auto chart_position = [&](long i) { return to_chart_table[static_cast<std::size_t>(i)]; };
  for (long i : m->set_of_index_depend_on(b))
    if (first < 0 || chart_position(i) < chart_position(first)) first = i;
  return m->Bdd_var_by_index(first);
}

bdd outcome_space::to_chart(const bdd& b) const
{
  // The copy reads the table only.
  return own ? Bdd_isomorphe(f.man(), m, b, const_cast<long*>(to_chart_table.data())) : b;
}

namespace {

// A cut of a set of inputs: where `bit` holds, `member` joins the set
// `field` of the outcome.
struct outcome_cut {
  const bdd* bit;
  index_set rule_outcome::*field;
  int member;
};

class outcome_computation {
 public:
  // The parts go into `parts`, emptied first.
  outcome_computation(tpen_BDD_fichier& f, outcome_space& space, const index_set& X,
                      outcome_parts wanted, chart_assertions* assertions,
                      std::vector<outcome_part>& parts, const plain_outcomes& plain = nullptr);
  void run();

 private:
  using piece = receptivity_piece;

  // One round: fire, learn, the sets afresh, the cycles, the splits and
  // the conclusions.
  void round();
  void fire();
  void learn();
  void update_sets();
  void conclude_cycles();
  void split_or_conclude();
  bool bringing() const;
  std::vector<std::pair<bdd, bdd>> split_literals(const bdd& idle) const;
  void conclude(const bdd& concluding);

  // The inputs cut by the transitions of `bits`, each cell recorded with
  // the outcome `base` and the transitions that hold for it.
  void record(const bdd& inputs, const rule_outcome& base, const std::vector<bdd>& bits);
  // The inputs cut by cuts[k], cuts[k+1]...: each cell recorded with
  // `outcome` and the members of the cuts that hold for it.
  void record_cells(const bdd& inputs, rule_outcome& outcome, const std::vector<outcome_cut>& cuts,
                    std::size_t k = 0);
  void record_part(const bdd& inputs, rule_outcome outcome);

  // Receptivities.
  void add_piece(std::vector<piece>& pieces, const bdd& inputs, const bdd& receptivity) const;
  void values_of(int t);
  // Under assertions: the contexts of `inputs` are cut on input v, each
  // input's context on its own value of v (see "Assertions").
  void cut_under_assertions(int v, const bdd& inputs);
  // Under assertions, on a chart whose receptivities read inputs and step
  // activities only: the live inputs whose contexts can no longer be cut
  // on an input of the assertions leave the rounds (see "Settled inputs").
  void settle_inputs();
  // Their outcomes, from those of the chart without its assertions.
  void conclude_settled();
  // The inputs of `within` by the literals of their contexts on the given
  // inputs of the assertions: each set with the cube of those literals.
  std::vector<std::pair<bdd, bdd>> by_assertion_literals(const bdd& within,
                                                         const std::vector<int>& inputs) const
  {
    return assertions->by_literals(within, inputs, cut_on);
  }
  // The receptivities reading variable v take value `value` for `inputs`;
  // with value -1, each input's own value of v.
  void assign(int v, const bdd& inputs, int value);
  bdd cofactor(const bdd& g, int v, int value) const;
  // r for each value of the inputs it reads: the sets of inputs, each
  // with r restricted by their values.
  std::vector<std::pair<bdd, bdd>> by_input_values(const bdd& r) const;

  bool none(const bdd& b) const { return b.node() == m->one_node && b.link_type() != 1; }
  bdd all_of(const index_set& steps, const std::vector<bdd>& values) const;
  // Whether `value` became `next`; it is set.
  static bool set(bdd& value, const bdd& next);

  tpen_BDD_fichier& f;
  outcome_space& space;
  bddpp_manager* m;
  const index_set X;
  const int steps, transitions;
  bdd zero, one;

  int rounds = 0;
  bdd live;    // the inputs whose context has not concluded
  bdd cycled;  // those whose context concluded on a cycle: they fire no more
  bool learnt = false;  // some input learnt an edge in this round
  const outcome_parts wanted;

  // By step: Xk, and the edges known present and absent.
  std::vector<bdd> Xk, REp, REa, FEp, FEa;
  // By transition: Tcf and Tcnf; the receptivity 1, 0, neither.
  std::vector<bdd> Tcf, Tcnf, truth, falsity, unknown;
  // By transition, functions of the state as it stands: enabled in Xk, and
  // undecided; Tpf, Tsf; Tk before and after the inputs that have an
  // undecided transition enabled (`blocked`) are taken out.
  std::vector<bdd> enabled, blocking, Tpf, Tsf, Tk_raw, Tk;
  bdd blocked;
  // The Tpf and Tk that the next round learns from and fires: those of the
  // state, but for the inputs of a split that go on at once, which keep
  // those computed before it.  By transition, whether its Tpf used changed
  // since its edges were last learnt: once learnt, they are known.
  std::vector<bdd> Tpf_used, Tk_used;
  std::vector<char> to_learn;
  std::vector<std::vector<piece>> pieces;

  // What is left to compute again: the sets of a transition, its Tcnf, Tk
  // of a transition (or of every one, `mask_stale`), `blocked`, and the
  // absent edges of a step.
  std::vector<char> sets_stale, cnf_stale, tk_stale, absent_stale;
  bool blocked_stale = true, mask_stale = true;
  std::vector<int> used_changed;  // transitions whose Tpf or Tk changed
  std::vector<char> in_used_changed;

  // Constant by transition: guarded, upstream steps all in X, the upstream
  // steps outside X, a piece with a split literal.
  std::vector<char> guarded, from_X, splittable;
  std::vector<index_set> pre_outside_X;

  std::vector<outcome_part>& parts;
  std::unordered_multimap<uint64_t, std::size_t> part_by_hash;

  // Assertions: the chart's, where the rules read them; by input of the
  // assertions (in the order of chart_assertions::inputs), the inputs
  // whose context was cut on it; by block, the transitions whose
  // receptivities read its inputs.
  chart_assertions* assertions;
  const plain_outcomes& plain;
  std::vector<bdd> cut_on;
  std::vector<std::vector<int>> block_readers;
  // Whether inputs settle (see "Settled inputs"); those settled, which
  // fire no more.
  bool settling = false;
  bdd settled;
  // Whether the edges learnt absent can decide anything.  Where every
  // receptivity reads inputs and step activities only and is given its
  // value at once, they cannot: they only put in Tcnf transitions whose
  // upstream steps are not entered, which are not enabled, not counted on
  // and not fired; an enabled transition is in Tcnf once its receptivity
  // is false, and is otherwise true and fires.  They are then not learnt,
  // and an input's rounds end once its firing and its present edges do.
  bool absent_edges_read = true;
};

outcome_computation::outcome_computation(tpen_BDD_fichier& f, outcome_space& space,
                                         const index_set& X, outcome_parts wanted,
                                         chart_assertions* assertions,
                                         std::vector<outcome_part>& parts, const plain_outcomes& plain)
    : f(f), space(space), m(space.man()), X(X), steps(f.nbr_etapes()),
      transitions(f.nbr_transitions()), wanted(wanted), parts(parts), assertions(assertions),
      plain(plain)
{
  parts.clear();
  zero = m->Bdd_zero();
  one = m->Bdd_one();
  live = one;
  cycled = zero;
  if (assertions) {
    cut_on.assign(assertions->inputs().size(), zero);
    block_readers.resize(assertions->blocks().size());
    for (std::size_t j = 0; j < assertions->blocks().size(); ++j) {
      std::set<int> readers;
      for (int v : assertions->blocks()[j].inputs)
        for (int t : space.readers(v)) readers.insert(t);
      block_readers[j].assign(readers.begin(), readers.end());
    }
  }
  const std::size_t S = static_cast<std::size_t>(steps), T = static_cast<std::size_t>(transitions);
  for (int s = 0; s < steps; ++s) Xk.push_back(X.contains(s) ? one : zero);
  REp.assign(S, zero);
  REa = FEp = FEa = REp;
  Tcf.assign(T, zero);
  Tcnf = truth = falsity = unknown = enabled = blocking = Tpf = Tsf = Tk_raw = Tk = Tcf;
  blocked = zero;
  pieces.resize(T);
  sets_stale.assign(T, 1);
  to_learn.assign(T, 1);
  cnf_stale.assign(T, 1);
  tk_stale.assign(T, 1);
  in_used_changed.assign(T, 0);
  absent_stale.assign(S, 1);
  splittable.assign(T, 0);

  // The receptivities under the activities of the situation, then, as the
  // rules constrain the first context, simplified by the assertions.
  // Where every receptivity shows its inputs and no assertion is read,
  // each input's context settles as it would if the input were known from
  // the start (tovk_compil.cpp, "Cutting"): each receptivity is given at
  // once its value for each input, a function of the internal variables
  // (true or false where it reads inputs and step activities only).
  const bool known_inputs = f.receptivities_show_their_inputs() && !assertions;
  settling = assertions && f.reads_inputs_and_activities_only();
  absent_edges_read = !(known_inputs && f.reads_inputs_and_activities_only());
  settled = zero;
  int* values = space.literals();
  for (int s = 0; s < steps; ++s) values[space.here(f.x_index(s))] = X.contains(s) ? 1 : 0;
  // A receptivity that reads no step activity starts with the same pieces
  // in every situation: they are made once per chart.
  for (int t = 0; t < transitions; ++t) {
    auto first_pieces = [&] {
      bdd r = space.receptivity(t);
      if (!m->Bdd_is_tautology(r)) r = reduced_by_literals(m, r, values);
      if (assertions && !m->Bdd_is_tautology(r)) r = m->Bdd_reduce(r, assertions->all());
      std::vector<piece> list;
      if (known_inputs && !m->Bdd_is_tautology(r)) {
        for (const auto& [inputs, receptivity] : by_input_values(r)) add_piece(list, inputs, receptivity);
      } else {
        add_piece(list, one, r);
      }
      return list;
    };
    std::vector<piece>& list = pieces[static_cast<std::size_t>(t)];
    if (space.reads_activity(t)) list = first_pieces();
    else list = space.situation_free_pieces(t, assertions, first_pieces);
    values_of(t);
    const index_set& pre = f.pre_bits(t);
    guarded.push_back(f.transition_gardee(t) != 0);
    from_X.push_back(pre.subset_of(X));
    index_set outside = pre;
    outside.erase_all(X);
    pre_outside_X.push_back(outside);
  }
  for (int s = 0; s < steps; ++s) values[space.here(f.x_index(s))] = 2;
}

void outcome_computation::run()
{
  // The first context is queued, then taken: its sets are computed afresh.
  update_sets();
  Tpf_used = Tpf;
  Tk_used = Tk;
  while (!none(live)) round();
  if (!none(settled)) conclude_settled();
  for (outcome_part& part : parts) part.condition = part.inputs;
  if (assertions) {
    std::vector<bdd> evolving;
    for (const outcome_part& part : parts)
      if (part.outcome.kind == rule_outcome::evolution) evolving.push_back(part.inputs);
    const std::vector<bdd> joined = assertions->joined_conditions(evolving, cut_on);
    std::size_t k = 0;
    for (outcome_part& part : parts)
      if (part.outcome.kind == rule_outcome::evolution) part.condition = joined[k++];
  }
}

void outcome_computation::round()
{
  fire();
  learn();
  update_sets();
  conclude_cycles();
  split_or_conclude();
  if (settling) settle_inputs();
  // What the rounds left behind is garbage.
  if (++rounds % 8 == 0) m->Bdd_gc_when_grown();
}

bool outcome_computation::set(bdd& value, const bdd& next)
{
  if (value == next) return false;
  value = next;
  return true;
}

bdd outcome_computation::all_of(const index_set& S, const std::vector<bdd>& values) const
{
  bdd result = one;
  S.for_each([&](int s) {
    if (!none(result)) result = m->Bdd_and(result, values[static_cast<std::size_t>(s)]);
  });
  return result;
}

// Xk := (Xk \ pre(Tk)) u post(Tk); Tcf gains Tk.
void outcome_computation::fire()
{
  std::vector<bdd> leaving, entering;
  std::vector<int> touched;
  for (int t = 0; t < transitions; ++t) {
    const std::size_t i = static_cast<std::size_t>(t);
    const bdd& k = Tk_used[i];
    if (none(k)) continue;
    if (leaving.empty()) {
      leaving.assign(static_cast<std::size_t>(steps), zero);
      entering = leaving;
    }
    f.pre_bits(t).for_each([&](int s) {
      leaving[static_cast<std::size_t>(s)] = m->Bdd_or(leaving[static_cast<std::size_t>(s)], k);
      touched.push_back(s);
    });
    f.post_bits(t).for_each([&](int s) {
      entering[static_cast<std::size_t>(s)] = m->Bdd_or(entering[static_cast<std::size_t>(s)], k);
      touched.push_back(s);
    });
    if (set(Tcf[i], m->Bdd_or(Tcf[i], k))) sets_stale[i] = 1;
  }
  for (int s : touched) {
    const std::size_t i = static_cast<std::size_t>(s);
    if (none(leaving[i]) && none(entering[i])) continue;
    const bdd next = m->Bdd_or(m->Bdd_and(Xk[i], m->Bdd_not(leaving[i])), entering[i]);
    leaving[i] = entering[i] = zero;
    if (set(Xk[i], next)) f.leaving_bits(s).for_each([&](int t) { sets_stale[static_cast<std::size_t>(t)] = 1; });
  }
}

// The edges that Tpf makes present; Tcnf afresh, from the valuation and Eca
// as they stand; the edges it makes absent; then the valuation learns the
// present edges, and the absent ones.
void outcome_computation::learn()
{
  const std::size_t S = static_cast<std::size_t>(steps);
  std::vector<bdd> new_REp(S, zero), new_FEp(S, zero), new_REa(S, zero), new_FEa(S, zero);
  for (int t = 0; t < transitions; ++t) {
    if (!to_learn[static_cast<std::size_t>(t)]) continue;
    to_learn[static_cast<std::size_t>(t)] = 0;
    const bdd& p = Tpf_used[static_cast<std::size_t>(t)];
    if (none(p)) continue;
    f.post_bits(t).for_each([&](int s) { new_REp[static_cast<std::size_t>(s)] = m->Bdd_or(new_REp[static_cast<std::size_t>(s)], p); });
    f.pre_bits(t).for_each([&](int s) { new_FEp[static_cast<std::size_t>(s)] = m->Bdd_or(new_FEp[static_cast<std::size_t>(s)], p); });
  }
  for (std::size_t s = 0; s < S; ++s) {
    if (!none(new_REp[s])) new_REp[s] = m->Bdd_and(new_REp[s], m->Bdd_not(REp[s]));
    if (!none(new_FEp[s])) new_FEp[s] = m->Bdd_and(new_FEp[s], m->Bdd_not(FEp[s]));
  }
  for (int t = 0; t < transitions; ++t) {
    const std::size_t i = static_cast<std::size_t>(t);
    if (!cnf_stale[i]) continue;
    cnf_stale[i] = 0;
    bdd next = one;  // a guarded transition away from X
    if (!guarded[i] || from_X[i]) {
      next = falsity[i];
      pre_outside_X[i].for_each([&](int s) { next = m->Bdd_or(next, REa[static_cast<std::size_t>(s)]); });
    }
    if (!set(Tcnf[i], next) || !absent_edges_read) continue;
    f.post_bits(t).for_each([&](int s) { absent_stale[static_cast<std::size_t>(s)] = 1; });
    f.pre_bits(t).for_each([&](int s) { absent_stale[static_cast<std::size_t>(s)] = 1; });
  }
  for (int s = 0; s < steps; ++s) {
    const std::size_t i = static_cast<std::size_t>(s);
    if (!absent_stale[i]) continue;
    absent_stale[i] = 0;
    new_REa[i] = m->Bdd_and(all_of(f.entering_bits(s), Tcnf), m->Bdd_not(REa[i]));
    new_FEa[i] = m->Bdd_and(all_of(f.leaving_bits(s), Tcnf), m->Bdd_not(FEa[i]));
  }
  for (int s = 0; s < steps; ++s) {
    const std::size_t i = static_cast<std::size_t>(s);
    if (!none(new_REp[i])) assign(space.here(f.re_index(s)), new_REp[i], 1);
    if (!none(new_FEp[i])) assign(space.here(f.fe_index(s)), new_FEp[i], 1);
  }
  for (int s = 0; s < steps; ++s) {
    const std::size_t i = static_cast<std::size_t>(s);
    if (!none(new_REa[i])) assign(space.here(f.re_index(s)), new_REa[i], 0);
    if (!none(new_FEa[i])) assign(space.here(f.fe_index(s)), new_FEa[i], 0);
  }
  learnt = false;
  for (int s = 0; s < steps; ++s) {
    const std::size_t i = static_cast<std::size_t>(s);
    if (!none(new_REp[i])) {
      REp[i] = m->Bdd_or(REp[i], new_REp[i]);
      f.leaving_bits(s).for_each([&](int t) { sets_stale[static_cast<std::size_t>(t)] = 1; });
      learnt = true;
    }
    if (!none(new_REa[i])) {
      REa[i] = m->Bdd_or(REa[i], new_REa[i]);
      f.leaving_bits(s).for_each([&](int t) { cnf_stale[static_cast<std::size_t>(t)] = 1; });
      learnt = true;
    }
    if (!none(new_FEp[i])) {
      FEp[i] = m->Bdd_or(FEp[i], new_FEp[i]);
      learnt = true;
    }
    if (!none(new_FEa[i])) {
      FEa[i] = m->Bdd_or(FEa[i], new_FEa[i]);
      learnt = true;
    }
  }
}

// The sets of the transitions whose inputs changed, as the rules compute
// them: Tk holds no transition of an input for which some enabled
// transition is undecided.
void outcome_computation::update_sets()
{
  for (int t = 0; t < transitions; ++t) {
    const std::size_t i = static_cast<std::size_t>(t);
    if (!sets_stale[i]) continue;
    sets_stale[i] = 0;
    const bdd in_Xk = all_of(f.pre_bits(t), Xk);
    if (guarded[i])
      enabled[i] = from_X[i] ? m->Bdd_and(in_Xk, m->Bdd_not(Tcf[i])) : zero;
    else
      enabled[i] = in_Xk;
    if (set(blocking[i], m->Bdd_and(enabled[i], unknown[i]))) blocked_stale = true;
    bdd pf = zero, sf = zero, raw = zero;
    if (!none(truth[i])) {
      if (guarded[i]) {
        pf = from_X[i] ? truth[i] : zero;
        sf = from_X[i] ? m->Bdd_and(truth[i], in_Xk) : zero;
      } else {
        pf = m->Bdd_and(truth[i], all_of(pre_outside_X[i], REp));
        sf = m->Bdd_and(truth[i], in_Xk);
      }
      raw = m->Bdd_and(truth[i], enabled[i]);
    }
    Tsf[i] = sf;
    if (set(Tpf[i], pf) && !in_used_changed[i]) {
      in_used_changed[i] = 1;
      used_changed.push_back(t);
    }
    if (set(Tk_raw[i], raw)) tk_stale[i] = 1;
  }
  if (blocked_stale) {
    blocked_stale = false;
    bdd any = zero;
    for (const bdd& b : blocking)
      if (!none(b)) any = m->Bdd_or(any, b);
    if (set(blocked, any)) mask_stale = true;
  }
  const bdd firing = m->Bdd_and(m->Bdd_not(blocked), m->Bdd_not(m->Bdd_or(cycled, settled)));
  for (int t = 0; t < transitions; ++t) {
    const std::size_t i = static_cast<std::size_t>(t);
    if (!tk_stale[i] && !mask_stale) continue;
    tk_stale[i] = 0;
    const bdd k = none(Tk_raw[i]) ? zero : m->Bdd_and(Tk_raw[i], firing);
    if (set(Tk[i], k) && !in_used_changed[i]) {
      in_used_changed[i] = 1;
      used_changed.push_back(t);
    }
  }
  mask_stale = false;
}

// A transition already fired that can fire again (guarded ones aside).
void outcome_computation::conclude_cycles()
{
  std::vector<bdd> again;
  bdd cycling = zero;
  for (int t = 0; t < transitions; ++t) {
    const std::size_t i = static_cast<std::size_t>(t);
    if (guarded[i] || none(Tsf[i]) || none(Tcf[i])) continue;
    const bdd c = m->Bdd_and(m->Bdd_and(Tsf[i], Tcf[i]), live);
    if (none(c)) continue;
    if (again.empty()) again.assign(static_cast<std::size_t>(transitions), zero);
    again[i] = c;
    cycling = m->Bdd_or(cycling, c);
  }
  if (none(cycling)) return;
  rule_outcome base;
  base.kind = rule_outcome::cycle;
  record(cycling, base, again);
  live = wanted == outcome_parts::first_cycle ? zero : m->Bdd_and(live, m->Bdd_not(cycling));
  cycled = m->Bdd_or(cycled, cycling);
  mask_stale = true;
  update_sets();
}

// Whether the present edges of some Tpf are not all known yet.
bool outcome_computation::bringing() const
{
  for (int t = 0; t < transitions; ++t) {
    const bdd& p = Tpf[static_cast<std::size_t>(t)];
    if (none(p)) continue;
    bool brings = false;
    f.post_bits(t).for_each([&](int s) {
      brings = brings || !m->Bdd_imply(p, REp[static_cast<std::size_t>(s)]);
    });
    f.pre_bits(t).for_each([&](int s) {
      brings = brings || !m->Bdd_imply(p, FEp[static_cast<std::size_t>(s)]);
    });
    if (brings) return true;
  }
  return false;
}

// Where nothing fires, each context splits; when no context fires, learns
// or splits any more, they have all settled, each in the round in which it
// stopped changing: each concludes with the state it then had.
void outcome_computation::split_or_conclude()
{
  bdd firing = zero;
  for (const bdd& k : Tk)
    if (!none(k)) firing = m->Bdd_or(firing, k);
  const std::vector<std::pair<bdd, bdd>> literals =
      split_literals(none(firing) ? live : m->Bdd_and(live, m->Bdd_not(firing)));
  // Nothing left to fire, to learn or to split: every context settled.
  if (none(firing) && !learnt && literals.empty() && !bringing()) {
    conclude(live);
    live = zero;
    return;
  }

  // The next round fires and learns from the sets as they stand; a split
  // changes them for its inputs: the queued half takes them afresh, the
  // other keeps them.
  for (int t : used_changed) in_used_changed[static_cast<std::size_t>(t)] = 0;
  used_changed.clear();
  for (std::size_t i = 0; i < Tpf.size(); ++i)
    if (!(Tpf_used[i] == Tpf[i])) {
      Tpf_used[i] = Tpf[i];
      to_learn[i] = 1;
    }
  Tk_used = Tk;
  if (literals.empty()) return;
  // Each input of a split gives its own value to the literal's variable.
  std::vector<std::pair<int, bdd>> by_variable;
  for (const auto& [literal, inputs] : literals) {
    const int v = static_cast<int>(m->Bdd_if_index(literal));
    bool found = false;
    for (auto& [w, those] : by_variable)
      if (w == v) {
        those = m->Bdd_or(those, inputs);
        found = true;
      }
    if (!found) by_variable.emplace_back(v, inputs);
  }
  for (const auto& [v, inputs] : by_variable) {
    if (assertions) cut_under_assertions(v, inputs);
    else assign(v, inputs, -1);
  }
  update_sets();
  // The inputs queued are those of each literal where it holds, the
  // literals' inputs apart; their union is not formed, being larger than
  // its terms where the literals read inputs far apart in the order.
  for (const auto& [literal, inputs] : literals) {
    const bdd queued = m->Bdd_and(inputs, literal);
    for (int t : used_changed) {
      const std::size_t i = static_cast<std::size_t>(t);
      if (set(Tpf_used[i], m->Bdd_ite(queued, Tpf[i], Tpf_used[i]))) to_learn[i] = 1;
      Tk_used[i] = m->Bdd_ite(queued, Tk[i], Tk_used[i]);
    }
  }
  for (int t : used_changed) in_used_changed[static_cast<std::size_t>(t)] = 0;
  used_changed.clear();
}

// help_Tpf for each input of `idle`: the literal of the last transition,
// enabled from X and the steps entered, whose input part is not constant;
// else of the last one neither in Tcnf nor in Tcf.  The literals with the
// inputs that take them.
std::vector<std::pair<bdd, bdd>> outcome_computation::split_literals(const bdd& idle) const
{
  std::vector<std::pair<bdd, bdd>> chosen;
  bdd left = idle;
  auto take = [&](const piece& p, const bdd& candidates) {
    if (none(p.literal)) return;
    const bdd inputs = m->Bdd_and(m->Bdd_and(left, p.inputs), candidates);
    if (none(inputs)) return;
    left = m->Bdd_and(left, m->Bdd_not(inputs));
    for (auto& [literal, those] : chosen)
      if (literal == p.literal) {
        those = m->Bdd_or(those, inputs);
        return;
      }
    chosen.emplace_back(p.literal, inputs);
  };
  for (int t = transitions - 1; t >= 0 && !none(left); --t) {
    const std::size_t i = static_cast<std::size_t>(t);
    if (!splittable[i]) continue;
    const bdd candidates = guarded[i] ? (from_X[i] ? one : zero) : all_of(pre_outside_X[i], REp);
    if (none(candidates)) continue;
    for (const piece& p : pieces[i]) take(p, candidates);
  }
  for (int t = transitions - 1; t >= 0 && !none(left); --t) {
    const std::size_t i = static_cast<std::size_t>(t);
    if (!splittable[i]) continue;
    const bdd candidates = m->Bdd_and(m->Bdd_not(Tcnf[i]), m->Bdd_not(Tcf[i]));
    if (none(candidates)) continue;
    for (const piece& p : pieces[i]) take(p, candidates);
  }
  return chosen;
}

// The rules' conclusion of a settled context: transitions enabled in Xk and
// undecided; else those counted on in vain; else an evolution.
void outcome_computation::conclude(const bdd& concluding)
{
  if (wanted != outcome_parts::every_one && !none(cycled)) return;
  const std::size_t T = static_cast<std::size_t>(transitions);
  std::vector<bdd> undecided(T, zero);
  bdd any_undecided = zero;
  for (std::size_t i = 0; i < T; ++i) {
    if (none(enabled[i])) continue;
    undecided[i] = m->Bdd_and(m->Bdd_and(enabled[i], concluding),
                              m->Bdd_not(m->Bdd_or(Tcnf[i], Tcf[i])));
    any_undecided = m->Bdd_or(any_undecided, undecided[i]);
  }
  rule_outcome base;
  base.kind = rule_outcome::undecided;
  if (!none(any_undecided)) record(any_undecided, base, undecided);
  const bdd settled = m->Bdd_and(concluding, m->Bdd_not(any_undecided));
  if (none(settled)) return;

  // Counted on to fire (in Tpf) and not fired: first those whose upstream
  // steps were all active at some point (in X or entered by Tcf).
  std::vector<bdd> in_vain(T, zero), first(T, zero);
  bdd any_in_vain = zero, any_first = zero;
  for (int t = 0; t < transitions; ++t) {
    const std::size_t i = static_cast<std::size_t>(t);
    if (none(Tpf[i])) continue;
    in_vain[i] = m->Bdd_and(m->Bdd_and(Tpf[i], settled), m->Bdd_not(Tcf[i]));
    if (none(in_vain[i])) continue;
    bdd reached_all = one;
    f.pre_bits(t).for_each([&](int s) {
      if (X.contains(s)) return;
      bdd reached = zero;
      f.entering_bits(s).for_each([&](int u) { reached = m->Bdd_or(reached, Tcf[static_cast<std::size_t>(u)]); });
      reached_all = m->Bdd_and(reached_all, reached);
    });
    first[i] = m->Bdd_and(in_vain[i], reached_all);
    any_in_vain = m->Bdd_or(any_in_vain, in_vain[i]);
    any_first = m->Bdd_or(any_first, first[i]);
  }
  if (!none(any_first)) record(any_first, base, first);
  const bdd only_in_vain = m->Bdd_and(any_in_vain, m->Bdd_not(any_first));
  if (!none(only_in_vain)) record(only_in_vain, base, in_vain);

  const bdd evolving = m->Bdd_and(settled, m->Bdd_not(any_in_vain));
  if (none(evolving)) return;
  // The final situation, then the steps entered that emit.
  rule_outcome evolution;
  evolution.kind = rule_outcome::evolution;
  std::vector<outcome_cut> cuts;
  for (int s = 0; s < steps; ++s)
    if (!none(Xk[static_cast<std::size_t>(s)]))
      cuts.push_back({&Xk[static_cast<std::size_t>(s)], &rule_outcome::steps, s});
  for (int s = 0; s < steps; ++s)
    if (!none(REp[static_cast<std::size_t>(s)]) && acts_on_events(f, s))
      cuts.push_back({&REp[static_cast<std::size_t>(s)], &rule_outcome::emitting, s});
  record_cells(evolving, evolution, cuts);
}

// The inputs with the transitions of `bits` that hold for them.
void outcome_computation::record(const bdd& inputs, const rule_outcome& base,
                                 const std::vector<bdd>& bits)
{
  std::vector<outcome_cut> cuts;
  for (std::size_t b = 0; b < bits.size(); ++b)
    if (!none(bits[b])) cuts.push_back({&bits[b], &rule_outcome::transitions, static_cast<int>(b)});
  rule_outcome outcome = base;
  record_cells(inputs, outcome, cuts);
}

// The cells are made depth first, the half where a cut holds before the
// other: they come in the order in which cutting every cell by each cut
// in turn would list them, and no list of them is held.
void outcome_computation::record_cells(const bdd& inputs, rule_outcome& outcome,
                                       const std::vector<outcome_cut>& cuts, std::size_t k)
{
  if (k == cuts.size()) {
    record_part(inputs, outcome);
    return;
  }
  const outcome_cut& cut = cuts[k];
  const bdd in = m->Bdd_and(inputs, *cut.bit);
  const bdd out = m->Bdd_and(inputs, m->Bdd_not(*cut.bit));
  if (!none(in)) {
    index_set& members = outcome.*cut.field;
    members.insert(cut.member);
    record_cells(in, outcome, cuts, k + 1);
    members.erase(cut.member);
  }
  if (!none(out)) record_cells(out, outcome, cuts, k + 1);
}

// The inputs join the part of their outcome.
void outcome_computation::record_part(const bdd& inputs, rule_outcome outcome)
{
  const uint64_t h = outcome_hash(outcome);
  outcome_part* part = nullptr;
  for (auto [at, end] = part_by_hash.equal_range(h); at != end && !part; ++at)
    if (parts[at->second].outcome == outcome) part = &parts[at->second];
  if (!part) {
    part_by_hash.emplace(h, parts.size());
    parts.push_back({std::move(outcome), zero, zero});
    part = &parts.back();
  }
  part->inputs = m->Bdd_or(part->inputs, inputs);
}

// --- Receptivities -------------------------------------------------------

void outcome_computation::add_piece(std::vector<piece>& list, const bdd& inputs,
                                    const bdd& receptivity) const
{
  for (piece& p : list)
    if (p.receptivity == receptivity) {
      p.inputs = m->Bdd_or(p.inputs, inputs);
      return;
    }
  list.push_back({inputs, receptivity, space.split_literal(receptivity)});
}

// The three values of t's receptivity; its sets and Tcnf are to be
// computed again.
void outcome_computation::values_of(int t)
{
  const std::size_t i = static_cast<std::size_t>(t);
  bdd yes = zero, no = zero, unsure = zero;
  bool literal = false;
  for (const piece& p : pieces[i]) {
    if (m->Bdd_is_tautology(p.receptivity, 1)) {
      yes = m->Bdd_or(yes, p.inputs);
    } else if (m->Bdd_is_tautology(p.receptivity, 0)) {
      no = m->Bdd_or(no, p.inputs);
    } else {
      unsure = m->Bdd_or(unsure, p.inputs);
      literal = literal || !none(p.literal);
    }
  }
  truth[i] = yes;
  falsity[i] = no;
  unknown[i] = unsure;
  splittable[i] = literal;
  sets_stale[i] = 1;
  cnf_stale[i] = 1;
}

bdd outcome_computation::cofactor(const bdd& g, int v, int value) const
{
  int* literals = space.literals();
  literals[v] = value;
  const bdd reduced = reduced_by_literals(m, g, literals);
  literals[v] = 2;
  return reduced;
}

std::vector<std::pair<bdd, bdd>> outcome_computation::by_input_values(const bdd& r) const
{
  std::vector<std::pair<bdd, bdd>> parts{{one, r}}, next;
  for (long x : m->set_of_index_depend_on(r)) {
    if (!space.is_input(x)) continue;
    const int v = static_cast<int>(x);
    const bdd variable = space.variable(v);
    next.clear();
    // The inputs join those of an equal function.
    auto add = [&](const bdd& inputs, const bdd& g) {
      for (auto& [those, h] : next)
        if (h == g) {
          those = m->Bdd_or(those, inputs);
          return;
        }
      next.emplace_back(inputs, g);
    };
    for (const auto& [inputs, g] : parts) {
      if (!m->Variable_awaited(g, v)) {
        add(inputs, g);
        continue;
      }
      add(m->Bdd_and(inputs, variable), cofactor(g, v, 1));
      add(m->Bdd_and(inputs, m->Bdd_not(variable)), cofactor(g, v, 0));
    }
    parts.swap(next);
  }
  return parts;
}

void outcome_computation::assign(int v, const bdd& inputs, int value)
{
  const bdd variable = value < 0 ? space.variable(v) : zero;
  for (int t : space.readers(v)) {
    const std::size_t i = static_cast<std::size_t>(t);
    bool changed = false;
    std::vector<piece> next;
    for (const piece& p : pieces[i]) {
      if (m->Bdd_is_tautology(p.receptivity) || !m->Variable_awaited(p.receptivity, v)) {
        add_piece(next, p.inputs, p.receptivity);
        continue;
      }
      const bdd inside = m->Bdd_and(p.inputs, inputs);
      if (none(inside)) {
        add_piece(next, p.inputs, p.receptivity);
        continue;
      }
      changed = true;
      const bdd outside = m->Bdd_and(p.inputs, m->Bdd_not(inputs));
      if (!none(outside)) add_piece(next, outside, p.receptivity);
      if (value >= 0) {
        add_piece(next, inside, cofactor(p.receptivity, v, value));
        continue;
      }
      const bdd high = m->Bdd_and(inside, variable);
      const bdd low = m->Bdd_and(inside, m->Bdd_not(variable));
      if (!none(high)) add_piece(next, high, cofactor(p.receptivity, v, 1));
      if (!none(low)) add_piece(next, low, cofactor(p.receptivity, v, 0));
    }
    if (!changed) continue;
    pieces[i].swap(next);
    values_of(t);
  }
}

// --- Assertions ----------------------------------------------------------
//
// Settled inputs.  Once no receptivity that can still count reads an input
// of the assertions that an input's context was not cut on, the rules
// will not cut that context on one again: its literals K on those inputs,
// and the conditions they give, are final, and the input leaves the
// rounds.  A receptivity no longer counts once its transition surely does
// not fire: guarded with an upstream step not active at the start, or with
// an upstream step not active at the start known not to be entered.
//
// Its outcome, on a chart whose receptivities read inputs and step
// activities only: every receptivity of its context agrees with the
// chart's wherever the assertions and the context's literals hold, and
// every one that counts reads none of the inputs of the assertions left
// uncut.  Take the input with those inputs given values that the
// assertions allow with K (the assertions' step activities quantified, as
// a receptivity reads them): the context's receptivities that count have,
// for both, the chart's values there.  Each value the rules decided was
// decided for every input of the context, and so is that one; the rules
// end the context once nothing is left to cut, every receptivity that
// counts then a constant; and what is decided, learnt and fired does not
// depend on the order in which it is (tovk_compil.cpp, "Cutting").  So
// the input ends as that point does in the chart without its assertions,
// each input known from the start.
//
// The rules cut a context A and L on literal l by simplifying each
// receptivity g that shares a variable with A and L and l under them
// (Bdd_reduce).  A receptivity, once simplified, reads no variable of L,
// and the restrict cofactor of g under c depends only on c with the
// variables g does not read quantified; so simplifying g under A and L and
// l is simplifying it under A restricted by L's literals on the inputs of
// A (K) and l, and only the blocks of A that read g's variables or l's
// count.  Simplified once more under the same, g stays as it is: a cut on
// an input that neither g nor a block g reads changes nothing.  Each input
// here keeps its own K in `cut_on`: the inputs of the assertions on which
// its context was cut.
//
// No context is ever left empty.  A receptivity simplified under A and L
// reads no input whose value A and L force (the restrict cofactor follows
// the side that the care set allows), nor does its input part; so the
// rules cut a context only on an input that A and L leave free, and A and
// L and either literal still hold for some input.

void outcome_computation::settle_inputs()
{
  if (none(live)) return;
  const std::vector<int>& all = assertions->inputs();
  bdd unsettled = zero;
  for (std::size_t rank = 0; rank < all.size(); ++rank) {
    const int u = all[rank];
    const bdd open = m->Bdd_and(live, m->Bdd_not(cut_on[rank]));
    if (none(open)) continue;
    for (int t : space.readers(u)) {
      const std::size_t i = static_cast<std::size_t>(t);
      if (guarded[i] && !from_X[i]) continue;
      bdd counting = open;
      pre_outside_X[i].for_each([&](int s) {
        counting = m->Bdd_and(counting, m->Bdd_not(REa[static_cast<std::size_t>(s)]));
      });
      if (none(counting)) continue;
      for (const piece& p : pieces[i])
        if (!m->Bdd_is_tautology(p.receptivity) && m->Variable_awaited(p.receptivity, u))
          unsettled = m->Bdd_or(unsettled, m->Bdd_and(counting, p.inputs));
    }
  }
  const bdd leaving = m->Bdd_and(live, m->Bdd_not(unsettled));
  if (none(leaving)) return;
  live = m->Bdd_and(live, m->Bdd_not(leaving));
  settled = m->Bdd_or(settled, leaving);
  mask_stale = true;
}

// f with each variable v replaced by image[v], all at once.
bdd composed(bddpp_manager* m, const bdd& f, const std::vector<bdd>& image,
             std::map<std::pair<const void*, int>, bdd>& done)
{
  if (m->Bdd_is_tautology(f)) return f;
  const std::pair<const void*, int> key{f.node(), f.link_type()};
  const auto found = done.find(key);
  if (found != done.end()) return found->second;
  const bdd high = composed(m, m->Bdd_then(f), image, done);
  const bdd low = composed(m, m->Bdd_else(f), image, done);
  const bdd result = m->Bdd_ite(image[static_cast<std::size_t>(m->Bdd_if_index(f))], high, low);
  done.emplace(key, result);
  return result;
}

void outcome_computation::conclude_settled()
{
  std::vector<outcome_part> without_assertions;
  if (!plain || !plain(without_assertions)) {
    outcome_computation without(f, space, X, outcome_parts::every_one, nullptr, without_assertions);
    without.run();
  }
  // Each input moved to its point: each input of the assertions that its
  // context was not cut on takes the value that a point the assertions
  // allow with K gives it, block by block (the assertions' step
  // activities quantified, as a receptivity reads them).
  std::vector<bdd> image;
  for (long v = 0; v < m->nb_vars; ++v) image.push_back(space.variable(static_cast<int>(v)));
  std::vector<int> values(static_cast<std::size_t>(m->nb_vars), 2);
  for (const chart_assertions::block& b : assertions->blocks()) {
    std::vector<bdd> moved(b.inputs.size(), zero);
    for (const auto& [those, K] : by_assertion_literals(one, b.inputs)) {
      const bdd left = m->Bdd_cube_reduce(b.inputs_allowed, K);
      std::fill(values.begin(), values.end(), 2);
      if (!m->Bdd_is_tautology(left)) m->Bdd_to_literals(m->Bdd_satisfy(left), values.data());
      for (std::size_t k = 0; k < b.inputs.size(); ++k) {
        const int u = b.inputs[k];
        const int value = values[static_cast<std::size_t>(u)];
        const bdd to = value == 2 ? space.variable(u) : value == 1 ? one : zero;
        moved[k] = m->Bdd_or(moved[k], m->Bdd_and(those, to));
      }
    }
    for (std::size_t k = 0; k < b.inputs.size(); ++k)
      image[static_cast<std::size_t>(b.inputs[k])] = moved[k];
  }
  std::map<std::pair<const void*, int>, bdd> done;
  for (const outcome_part& part : without_assertions) {
    const bdd inputs = m->Bdd_and(settled, composed(m, part.inputs, image, done));
    if (!none(inputs)) record_part(inputs, part.outcome);
  }
  if (wanted == outcome_parts::every_one) return;
  bool cycles = false;
  for (const outcome_part& part : parts) cycles = cycles || part.outcome.kind == rule_outcome::cycle;
  if (!cycles) return;
  std::vector<outcome_part> kept;
  for (outcome_part& part : parts)
    if (part.outcome.kind == rule_outcome::cycle) kept.push_back(std::move(part));
  parts.swap(kept);
  part_by_hash.clear();
  for (std::size_t k = 0; k < parts.size(); ++k) part_by_hash.emplace(outcome_hash(parts[k].outcome), k);
}

void outcome_computation::cut_under_assertions(int v, const bdd& inputs)
{
  const int block = assertions->block_of(v);
  const std::vector<chart_assertions::block>& blocks = assertions->blocks();
  const bdd variable = space.variable(v);
  if (block >= 0) {
    bdd& cut = cut_on[assertions->rank_of(v)];
    cut = m->Bdd_or(cut, inputs);
  }
  std::set<int> touched(space.readers(v).begin(), space.readers(v).end());
  if (block >= 0)
    touched.insert(block_readers[static_cast<std::size_t>(block)].begin(),
                   block_readers[static_cast<std::size_t>(block)].end());
  for (int t : touched) {
    const std::size_t i = static_cast<std::size_t>(t);
    bool changed = false;
    std::vector<piece> next;
    for (const piece& p : pieces[i]) {
      const bdd inside = m->Bdd_and(p.inputs, inputs);
      const bdd_support& reads = m->Node_support(p.receptivity.node());
      const bool read = !m->Bdd_is_tautology(p.receptivity) &&
                        (m->Variable_awaited(p.receptivity, v) ||
                         (block >= 0 && reads.meets(blocks[static_cast<std::size_t>(block)].support)));
      if (none(inside) || !read) {
        add_piece(next, p.inputs, p.receptivity);
        continue;
      }
      changed = true;
      const bdd outside = m->Bdd_and(p.inputs, m->Bdd_not(inside));
      if (!none(outside)) add_piece(next, outside, p.receptivity);
      // The blocks whose simplification the receptivity reads, with their
      // inputs but v.
      std::vector<std::size_t> read_blocks;
      std::vector<int> read_inputs;
      for (std::size_t j = 0; j < blocks.size(); ++j) {
        if (static_cast<int>(j) != block && !reads.meets(blocks[j].support)) continue;
        read_blocks.push_back(j);
        for (int u : blocks[j].inputs)
          if (u != v) read_inputs.push_back(u);
      }
      std::sort(read_inputs.begin(), read_inputs.end());
      for (const auto& [those, K] : by_assertion_literals(inside, read_inputs)) {
        bdd under = one;
        for (std::size_t j : read_blocks)
          under = m->Bdd_and(under, m->Bdd_cube_reduce(blocks[j].assertion, K));
        for (const bdd& literal : {variable, m->Bdd_not(variable)}) {
          const bdd these = m->Bdd_and(those, literal);
          if (none(these)) continue;
          add_piece(next, these, m->Bdd_reduce(p.receptivity, m->Bdd_and(under, literal)));
        }
      }
    }
    if (!changed) continue;
    pieces[i].swap(next);
    values_of(t);
  }
}

}  // namespace

void outcomes_by_input(std::vector<outcome_part>& parts, tpen_BDD_fichier& f, const index_set& X,
                       outcome_parts wanted, outcome_space* space, chart_assertions* assertions,
                       const plain_outcomes& plain)
{
  std::unique_ptr<outcome_space> made;
  if (space == nullptr || space->chart() != &f) {
    made = std::make_unique<outcome_space>(f, assertions != nullptr);
    space = made.get();
  }
  {
    outcome_computation computation(f, *space, X, wanted, assertions, parts, plain);
    computation.run();
  }
  if (space->man() != f.man())
    for (outcome_part& part : parts) {
      part.inputs = space->to_chart(part.inputs);
      part.condition = space->to_chart(part.condition);
    }
}

std::vector<outcome_part> outcomes_by_input(tpen_BDD_fichier& f, const index_set& X,
                                            outcome_parts wanted, outcome_space* space,
                                            chart_assertions* assertions, const plain_outcomes& plain)
{
  std::vector<outcome_part> parts;
  outcomes_by_input(parts, f, X, wanted, space, assertions, plain);
  return parts;
}
