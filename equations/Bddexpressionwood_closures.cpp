// Dependency closures and critical paths: queries over the dependency graph
// that leave the forest as it was.  The walks keep explicit stacks (no
// recursion, whatever the length of a chain).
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

// The heaviest chain of equations reached from start along next(), start
// left out: 0 when none.  Each equation's chain is computed once per call
// (linear in the graph); an equation met again while its own chain is being
// computed closes a causality loop, and the chain stops there.
template <class Next>
long Bddexpressionwood::chain_below(long start, Next next) {
  std::unordered_map<long, long> below;  // equations done: heaviest chain under them
  std::unordered_set<long> active{start};
  struct frame {
    long v;
    std::vector<long> targets;
    size_t k;
    long best;
  };
  std::vector<frame> stack;
  stack.push_back({start, next(start), 0, 0});
  while (true) {
    frame& f = stack.back();
    if (f.k < f.targets.size()) {
      long u = f.targets[f.k++];
      if (!has_equation(u)) continue;
      auto done = below.find(u);
      if (done != below.end()) {
        f.best = std::max(f.best, exp_table[u]->W + done->second);
      } else if (!active.count(u)) {
        active.insert(u);
        stack.push_back({u, next(u), 0, 0});
      }
      continue;
    }
    long v = f.v, best = f.best;
    below[v] = best;
    active.erase(v);
    stack.pop_back();
    if (stack.empty()) return best;
    frame& parent = stack.back();
    parent.best = std::max(parent.best, exp_table[v]->W + best);
  }
}

long Bddexpressionwood::down_critical_path(long v, long /*depth*/, long w) {
  if (v < 0 || v >= nb_bdd_vars) return w;
  auto next = [this](long u) { return std::vector<long>(readers[u].begin(), readers[u].end()); };
  return w + chain_below(v, next);
}

long Bddexpressionwood::up_critical_path(long v, long /*depth*/, long w) {
  if (!has_equation(v)) return w;
  auto next = [this](long u) {
    const std::set<long>& d = exp_table[u]->dependances;
    return std::vector<long>(d.begin(), d.end());
  };
  return w + exp_table[v]->W + chain_below(v, next);
}
