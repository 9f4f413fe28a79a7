// Dependency closures and critical paths: queries over the dependency graph
// that leave the forest as it was.  The walks keep explicit stacks (no
// recursion, whatever the length of a chain).  A walk that reaches the depth
// of the variable count has gone round a causality loop: it says so on the
// error stream and goes no deeper.
#include <algorithm>
#include <iostream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "equations/Bddexpression.h"

namespace {

// The closure of v along next(): seen plus every index reached, each
// inserted before it is visited and visited once.  An index met at a depth
// of nb or more stays in the result but is not visited (a signals cycle).
template <class Next>
std::set<long> closure(long v, long depth, const std::set<long>& seen, long nb, Next next,
                       const char* warning) {
  std::set<long> result = seen;
  struct frame {
    std::vector<long> targets;
    size_t k;
    long depth;
  };
  std::vector<frame> stack;
  stack.push_back({next(v), 0, depth});
  while (!stack.empty()) {
    frame& f = stack.back();
    if (f.k == f.targets.size()) {
      stack.pop_back();
      continue;
    }
    long u = f.targets[f.k++];
    if (!result.insert(u).second) continue;
    if (f.depth >= nb) {
      std::cerr << warning;
      continue;
    }
    stack.push_back({next(u), 0, f.depth + 1});
  }
  return result;
}

}  // namespace

std::set<long> Bddexpressionwood::down_dependances(long v, long depth, std::set<long>& seen) {
  auto next = [this](long u) {
    return u >= 0 && u < nb_bdd_vars ? std::vector<long>(readers[u].begin(), readers[u].end())
                                     : std::vector<long>();
  };
  return closure(v, depth, seen, nb_bdd_vars, next,
                 "WARNING in Bddexpressionwood::down_dependances():\n"
                 "   possible infinite recusion due to a signals cycle\n");
}

std::set<long> Bddexpressionwood::up_dependances(long v, long depth, std::set<long>& seen) {
  auto next = [this](long u) {
    if (!has_equation(u)) return std::vector<long>();
    const std::set<long>& d = exp_table[u]->dependances;
    return std::vector<long>(d.begin(), d.end());
  };
  return closure(v, depth, seen, nb_bdd_vars, next,
                 "WARNING in Bddexpressionwood::up_dependances():\n"
                 "   possible infinite recursion due to a signals cycle\n");
}

// The chains of equations reached from start along next(), start left
// out: `best` the weight of the heaviest (0 when none), `links` the number
// of links of the longest, `looped` whether the walk met an equation again
// while its own chains were being computed (a causality loop).  Each
// equation's chains are computed once per call (linear in the graph); on a
// loop a chain stops where it closes.
template <class Next>
Bddexpressionwood::chain_figures Bddexpressionwood::chain_below(long start, Next next) {
  struct below_of {
    long best, links;
  };
  std::unordered_map<long, below_of> below;  // equations done
  std::unordered_set<long> active{start};
  bool looped = false;
  struct frame {
    long v;
    std::vector<long> targets;
    size_t k;
    long best, links;
  };
  std::vector<frame> stack;
  stack.push_back({start, next(start), 0, 0, 0});
  while (true) {
    frame& f = stack.back();
    if (f.k < f.targets.size()) {
      long u = f.targets[f.k++];
      if (!has_equation(u)) continue;
      auto done = below.find(u);
      if (done != below.end()) {
        f.best = std::max(f.best, exp_table[u]->W + done->second.best);
        f.links = std::max(f.links, 1 + done->second.links);
      } else if (!active.count(u)) {
        active.insert(u);
        stack.push_back({u, next(u), 0, 0, 0});
      } else {
        looped = true;
      }
      continue;
    }
    long v = f.v, best = f.best, links = f.links;
    below[v] = {best, links};
    active.erase(v);
    stack.pop_back();
    if (stack.empty()) return {best, links, looped};
    frame& parent = stack.back();
    parent.best = std::max(parent.best, exp_table[v]->W + best);
    parent.links = std::max(parent.links, 1 + links);
  }
}

// The heaviest chain from start as the depth-limited descent weighs it: an
// equation met at depth d < nb adds the weight of each equation it leads to
// and the heaviest chain from there at depth d + 1; at depth nb or more the
// descent stops and writes `warning` once for each equation it would have
// gone on to.  Without a loop, and with every chain ending before depth nb,
// that is the heaviest chain (computed in linear time); on a loop the
// chains go round it until depth nb, layer by layer, each layer holding the
// equations reached at one depth.
template <class Next>
long Bddexpressionwood::limited_chain_below(long start, long depth, Next next,
                                            const char* warning) {
  const long nb = nb_bdd_vars;
  const chain_figures plain = chain_below(start, next);
  if (!plain.looped && (plain.links == 0 || depth + plain.links <= nb)) return plain.best;

  std::vector<std::vector<long>> layers{{start}};
  std::vector<long> layer_of(nb, -1);
  for (long d = depth; d < nb && !layers.back().empty(); ++d) {
    const long k = static_cast<long>(layers.size());
    std::vector<long> reached;
    for (long u : layers.back())
      for (long r : next(u))
        if (has_equation(r) && layer_of[r] != k) {
          layer_of[r] = k;
          reached.push_back(r);
        }
    layers.push_back(std::move(reached));
  }
  // The last layer lies at depth nb or more unless the chains ended before.
  const bool cut = depth + static_cast<long>(layers.size()) - 1 >= nb;
  if (cut) {
    std::set<long> warned;
    for (long u : layers.back())
      for (long r : next(u))
        if (has_equation(r) && warned.insert(r).second) std::cerr << warning;
  }
  std::vector<long> value_below(nb, 0), value(nb, 0);
  for (long k = static_cast<long>(layers.size()) - 2; k >= 0; --k) {
    for (long u : layers[k]) {
      long best = 0;
      for (long r : next(u))
        if (has_equation(r)) best = std::max(best, exp_table[r]->W + value_below[r]);
      value[u] = best;
    }
    for (long u : layers[k + 1]) value_below[u] = 0;
    for (long u : layers[k]) value_below[u] = value[u];
  }
  return value_below[start];
}

long Bddexpressionwood::down_critical_path(long v, long depth, long w) {
  if (v < 0 || v >= nb_bdd_vars) return w;
  auto next = [this](long u) { return std::vector<long>(readers[u].begin(), readers[u].end()); };
  return w + limited_chain_below(v, depth, next,
                                 "WARNING in Bddexpressionwood::down_critical_path():\n"
                                 "   possible infinite recursion due to a signals cycle\n");
}

long Bddexpressionwood::up_critical_path(long v, long depth, long w) {
  if (!has_equation(v)) return w;
  auto next = [this](long u) {
    if (!has_equation(u)) return std::vector<long>();
    const std::set<long>& d = exp_table[u]->dependances;
    return std::vector<long>(d.begin(), d.end());
  };
  return w + exp_table[v]->W +
         limited_chain_below(v, depth, next,
                             "WARNING in Bddexpressionwood::up_critical_path():\n"
                             "   possible infinite recursion due to a signals cycle\n");
}
