/*
 * Reads a chart's assertions as blocks, each grouping the assertions that share a variable, and
 * gives the condition a block makes of a cube of input literals. The constructor builds the
 * blocks, notes which block owns each input and decides whether the assertions are readable and
 * inert. condition memoizes, per block and cube, the cube simplified by the block's assertion.
 * by_literals cuts a region into cells by input literals, and joined_conditions builds from those
 * cells, in a second manager holding a primed copy of each block input, a relation that it
 * substitutes into each given function.
 */
#include "compiler/tovk_assertions.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <tuple>

namespace {

// The largest block whose conditions are all looked at to tell whether the
// rules read it as no assertion: 3^10 cubes.
constexpr std::size_t inert_inputs_limit = 10;

// f and g with the variables at the positions `quantified` holds
// existentially quantified, in one walk of the two diagrams.
class conjunction_quantified {
 public:
  conjunction_quantified(bddpp_manager* m, const std::vector<char>& quantified)
      : m(m), quantified(quantified)
  {
  }
  // Recurses on the smaller top index of the two arguments, so it relies on indexes following the
  // variable order; results stay memoized in done for the object's life.
  bdd run(const bdd& f, const bdd& g)
  {
    // A zero on either side makes the conjunction zero whatever is quantified.
    if (m->Bdd_is_tautology(f, 0) || m->Bdd_is_tautology(g, 0)) return m->Bdd_zero();
    const bool f_one = m->Bdd_is_tautology(f, 1) != 0, g_one = m->Bdd_is_tautology(g, 1) != 0;
    if (f_one && g_one) return m->Bdd_one();
    const key k{f.node(), f.link_type(), g.node(), g.link_type()};
    const auto found = done.find(k);
    if (found != done.end()) return found->second;
    // -1 marks a constant one, so the walk follows the other argument's top variable alone.
    const long fv = f_one ? -1 : m->Bdd_if_index(f), gv = g_one ? -1 : m->Bdd_if_index(g);
    const long v = fv < 0 ? gv : gv < 0 ? fv : std::min(fv, gv);
    const bdd f1 = fv == v ? m->Bdd_then(f) : f, f0 = fv == v ? m->Bdd_else(f) : f;
    const bdd g1 = gv == v ? m->Bdd_then(g) : g, g0 = gv == v ? m->Bdd_else(g) : g;
    bdd result;
    // A quantified variable is removed by or-ing both cofactor results; when the then side is
    // already one, the else side is not walked.
    if (quantified[static_cast<std::size_t>(v)]) {
      result = run(f1, g1);
      if (!m->Bdd_is_tautology(result, 1)) result = m->Bdd_or(result, run(f0, g0));
    } else {
      // An unquantified variable is rebuilt as a node over both cofactor results.
      result = m->Bdd_ite(+1, v, run(f1, g1), run(f0, g0));
    }
    done.emplace(k, result);
    return result;
  }

 private:
  // Keys an argument pair by node and link type, so one node reached with different link types
  // gets separate entries.
  struct key {
    const void* f;
    int fl;
    const void* g;
    int gl;
    bool operator<(const key& o) const
    {
      return std::tie(f, fl, g, gl) < std::tie(o.f, o.fl, o.g, o.gl);
    }
  };
  bddpp_manager* m;
  // Held by reference and indexed by variable index, so the caller's vector must outlive every run
  // and cover every variable of the manager.
  const std::vector<char>& quantified;
  std::map<key, bdd> done;
};

}  // namespace

// When the conjunction of all assertions is identically true, it returns before building any
// block.
chart_assertions::chart_assertions(tpen_BDD_fichier& chart) : f(chart)
{
  bddpp_manager* m = f.man();
  all_ = m->Bdd_one();
  for (int i = 0; i < f.nbr_assertions(); ++i) all_ = m->Bdd_and(all_, f.assertion(i));
  if (m->Bdd_is_tautology(all_, 1)) return;

  // The assertions that share a variable go into one block.
  std::vector<bdd> parts;
  // Indexes each kept part depends on, parallel to parts.
  std::vector<std::set<long>> reads;
  for (int i = 0; i < f.nbr_assertions(); ++i) {
    const bdd a = f.assertion(i);
    if (m->Bdd_is_tautology(a, 1)) continue;
    parts.push_back(a);
    reads.push_back(m->set_of_index_depend_on(a));
  }
  std::vector<std::size_t> root(parts.size());
  std::iota(root.begin(), root.end(), 0);
  // Union-find with path halving: parts reading {a,b}, {b,c} and {d} end in two sets, the first
  // two linked through b.
  auto find = [&](std::size_t k) {
    while (root[k] != k) k = root[k] = root[root[k]];
    return k;
  };
  for (std::size_t a = 0; a < parts.size(); ++a)
    for (std::size_t b = a + 1; b < parts.size(); ++b) {
      const bool shared = std::any_of(reads[a].begin(), reads[a].end(),
                                      [&](long v) { return reads[b].count(v) != 0; });
      if (shared) root[find(b)] = find(a);
    }
  std::map<std::size_t, int> block_of_root;
  // Marks the step activity variables; a block reading any other variable that is neither an
  // external condition nor an external event makes readable_ false.
  std::vector<char> activity(static_cast<std::size_t>(f.nombre_variables()), 0);
  for (int s = 0; s < f.nbr_etapes(); ++s)
    if (f.x_index(s) >= 0) activity[static_cast<std::size_t>(f.x_index(s))] = 1;
  for (std::size_t a = 0; a < parts.size(); ++a) {
    const std::size_t r = find(a);
    auto found = block_of_root.find(r);
    if (found == block_of_root.end()) {
      // Blocks are numbered in the order the first part of each set appears.
      found = block_of_root.emplace(r, static_cast<int>(blocks_.size())).first;
      blocks_.push_back({m->Bdd_one(), {}, {}, {}});
    }
    block& b = blocks_[static_cast<std::size_t>(found->second)];
    b.assertion = m->Bdd_and(b.assertion, parts[a]);
    for (long v : reads[a]) {
      const int position = static_cast<int>(v);
      b.support = bdd_support::join(b.support, bdd_support::single(m->Id_var_by_bdd(f.bdd_variable(position))));
      if (f.ens_conditions_externes().count(position) || f.ens_evenements_externes().count(position)) {
        // Parts sharing an input are always in one block, so this check records each input once,
        // in block_by_input_ and in both input lists.
        if (!block_by_input_.count(position)) {
          block_by_input_[position] = found->second;
          b.inputs.push_back(position);
          inputs_.push_back(position);
        }
      } else if (!activity[static_cast<std::size_t>(v)]) {
        readable_ = false;
      }
    }
  }
  for (block& b : blocks_) {
    std::sort(b.inputs.begin(), b.inputs.end());
    // The block's assertion with the step activities quantified away: the input combinations it
    // allows for some activities.
    b.inputs_allowed = b.assertion;
    for (long v : m->set_of_index_depend_on(b.assertion))
      if (activity[static_cast<std::size_t>(v)])
        b.inputs_allowed = m->Bdd_exist(b.inputs_allowed, f.bdd_variable(static_cast<int>(v)));
  }
  std::sort(inputs_.begin(), inputs_.end());
  conditions_.resize(blocks_.size());

  // Inert: each block allows every input combination for some step
  // activities, and its condition for every cube K of its inputs is K.
  inert_ = readable_;
  for (std::size_t j = 0; j < blocks_.size() && inert_; ++j) {
    const block& b = blocks_[j];
    // A block forbidding some input combination under every activity, or having more than ten
    // inputs, makes the whole set not inert.
    if (!m->Bdd_is_tautology(b.inputs_allowed, 1) || b.inputs.size() > inert_inputs_limit) {
      inert_ = false;
      break;
    }
    // Every cube over the block's inputs, each input absent, true or false.
    std::vector<bdd> cubes{m->Bdd_one()};
    // Each input triples the list: with inputs p and q, the one cube becomes 1, p, not p, then
    // nine cubes.
    for (int v : b.inputs) {
      const std::size_t n = cubes.size();
      for (std::size_t k = 0; k < n; ++k) {
        cubes.push_back(m->Bdd_and(cubes[k], f.bdd_variable(v)));
        cubes.push_back(m->Bdd_and(cubes[k], m->Bdd_not(f.bdd_variable(v))));
      }
    }
    for (const bdd& K : cubes)
      if (!(condition(static_cast<int>(j), K) == K)) {
        inert_ = false;
        break;
      }
  }
}

// j must be a block number; the returned reference points into a std::map entry, which stays valid
// as later cubes are added.
const bdd& chart_assertions::condition(int j, const bdd& K)
{
  auto& known = conditions_[static_cast<std::size_t>(j)];
  const std::pair<const void*, int> key{K.node(), K.link_type()};
  const auto found = known.find(key);
  if (found != known.end()) return found->second.second;
  bddpp_manager* m = f.man();
  const bdd& A = blocks_[static_cast<std::size_t>(j)].assertion;
  // As the rules simplify a context by the assertions.  The cube is kept
  // with its condition, so that its node stays its own.
  return known.emplace(key, std::make_pair(K, m->Bdd_reduce(m->Bdd_and(A, K), A))).first->second.second;
}

// Returns cells partitioning within, each pairing a region with the cube K of literals read there;
// where cut_on holds for input u, a cell splits into its u and not u halves with that literal
// added to K, elsewhere it keeps K, and empty regions are dropped.
std::vector<std::pair<bdd, bdd>> chart_assertions::by_literals(const bdd& within,
                                                                const std::vector<int>& inputs,
                                                                const std::vector<bdd>& cut_on) const
{
  bddpp_manager* m = f.man();
  std::vector<std::pair<bdd, bdd>> cells{{within, m->Bdd_one()}}, next;
  for (int u : inputs) {
    const bdd& cut = cut_on[rank_of(u)];
    const bdd variable = f.bdd_variable(u);
    next.clear();
    for (const auto& [those, K] : cells) {
      const bdd uncut = m->Bdd_and(those, m->Bdd_not(cut));
      if (!m->Bdd_is_tautology(uncut, 0)) next.emplace_back(uncut, K);
      const bdd on = m->Bdd_and(those, cut);
      if (m->Bdd_is_tautology(on, 0)) continue;
      const bdd high = m->Bdd_and(on, variable), low = m->Bdd_and(on, m->Bdd_not(variable));
      if (!m->Bdd_is_tautology(high, 0)) next.emplace_back(high, m->Bdd_and(K, variable));
      if (!m->Bdd_is_tautology(low, 0)) next.emplace_back(low, m->Bdd_and(K, m->Bdd_not(variable)));
    }
    cells.swap(next);
  }
  return cells;
}

bdd chart_assertions::joined_condition(const bdd& inputs, const std::vector<bdd>& cut_on)
{
  return joined_conditions({inputs}, cut_on).front();
}

std::vector<bdd> chart_assertions::joined_conditions(const std::vector<bdd>& inputs,
                                                     const std::vector<bdd>& cut_on)
{
  bddpp_manager* m = f.man();
  const long n = m->nb_vars;
  // Built on the first call: variables a, x, b, with x a block input, become a, x, x', b, giving
  // to_join_ 0,1,3, to_copy_ 0,2,3 and from_join_ 0,1,1,2.
  if (!join_space_) {
    join_space_ = std::make_unique<bddpp_manager>();
    to_join_.assign(static_cast<std::size_t>(n), 0);
    to_copy_ = to_join_;
    for (long v = 0; v < n; ++v) {
      to_join_[static_cast<std::size_t>(v)] = to_copy_[static_cast<std::size_t>(v)] =
          static_cast<long>(from_join_.size());
      from_join_.push_back(v);
      join_space_->New_var_last(m->Name_var_by_index(v));
      if (block_by_input_.count(static_cast<int>(v))) {
        to_copy_[static_cast<std::size_t>(v)] = static_cast<long>(from_join_.size());
        from_join_.push_back(v);
        join_space_->New_var_last(m->Name_var_by_index(v) + "'");
      }
    }
  }
  bddpp_manager* j = join_space_.get();
  // Copies that keep the order of the variables, node by node.
  auto copy = [](bddpp_manager* to, bddpp_manager* from, const bdd& g, std::vector<long>& table) {
    // The tables map source indexes to target indexes; from_join_ maps x and x' both to x, so a
    // function copied back must not read both.
    return bdd(to, g.link_type(), Bdd_isomorphe(to, from, g.node(), table.data()));
  };
  auto here = [&](const bdd& g) { return copy(j, m, g, to_join_); };
  // For each input and each block: the input's literals on the block's
  // inputs, and the condition they give, read on the copies.
  std::vector<bdd> relations;
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    // Cells over the whole space, on this block's inputs alone.
    const std::vector<std::pair<bdd, bdd>> cells = by_literals(m->Bdd_one(), blocks_[b].inputs, cut_on);
    // Where the block holds on the copies, the condition is K there: the
    // input may be taken with its copies' values on the block.  Elsewhere
    // it is the block's condition for the input's K.
    const bdd holds = copy(j, m, blocks_[b].assertion, to_copy_);
    bdd same = j->Bdd_one();
    for (int u : blocks_[b].inputs)
      same = j->Bdd_and(same, j->Bdd_not(j->Bdd_xor(
                                 j->Bdd_var_by_index(to_join_[static_cast<std::size_t>(u)]),
                                 j->Bdd_var_by_index(to_copy_[static_cast<std::size_t>(u)]))));
    bdd outside = j->Bdd_zero();
    for (const auto& [those, K] : cells) {
      const bdd read = copy(j, m, condition(static_cast<int>(b), K), to_copy_);
      outside = j->Bdd_or(outside, j->Bdd_and(here(those), read));
    }
    // The copies equal the inputs where the block holds on the copies; elsewhere the copies
    // satisfy the condition of the cube read in the input's cell.
    relations.push_back(j->Bdd_or(j->Bdd_and(holds, same), j->Bdd_and(j->Bdd_not(holds), outside)));
  }
  // Their conjunction, two by two: neighbours first.
  while (relations.size() > 1) {
    std::vector<bdd> halved;
    for (std::size_t k = 0; k + 1 < relations.size(); k += 2)
      halved.push_back(j->Bdd_and(relations[k], relations[k + 1]));
    if (relations.size() % 2) halved.push_back(relations.back());
    relations.swap(halved);
  }
  // With no blocks, inputs_ is empty too, so nothing is quantified and each function comes back
  // unchanged.
  const bdd relation = relations.empty() ? j->Bdd_one() : relations.front();
  std::vector<char> quantified(from_join_.size(), 0);
  // Only the original positions of block inputs are quantified; the primed copies carry the result
  // and are mapped back to the input variables by from_join_.
  for (int u : inputs_) quantified[static_cast<std::size_t>(to_join_[static_cast<std::size_t>(u)])] = 1;
  conjunction_quantified join(j, quantified);
  std::vector<bdd> joined;
  for (const bdd& part : inputs) {
    // A zero function is passed through without a walk.
    if (m->Bdd_is_tautology(part, 0)) {
      joined.push_back(part);
      continue;
    }
    joined.push_back(copy(m, j, join.run(here(part), relation), from_join_));
  }
  return joined;
}
