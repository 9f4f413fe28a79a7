// Dates, causality loops, loop breaking and the two date orders.
//
// Dates are longest paths: the early date of an equation is 0 when it reads
// nothing, else 1 + the largest early date among the variables it reads (an
// input counting 0); the late date of a variable is 0 when nobody reads it,
// else 1 + the largest late date of its readers.  The full computation
// visits the dependency graph once in topological order (linear time, no
// recursion).  The equations on a causality loop or downstream of one can
// have no early date, those on a loop or upstream of one no late date: they
// get the loop date 2 x nb + 1 (nb the number of variables covered), and the
// level count then passes 2 x nb, which is how loop detection sees them.
#include <algorithm>
#include <iostream>
#include <map>
#include <vector>

#include "equations/Bddexpression.h"
#include "utils/list_templates.h"

// ---------------------------------------------------------------------------
// Propagations (explicit stacks: a depth-first walk without recursion)

void Bddexpressionwood::early_propagation(long v, long d) {
  const long nb = nb_bdd_vars;
  std::vector<std::pair<long, long>> stack{{v, d}};
  while (!stack.empty()) {
    auto [u, du] = stack.back();
    stack.pop_back();
    if (u < 0 || u >= nb || !exp_table[u] || exp_table[u]->early_date >= du) continue;
    exp_table[u]->early_date = du;
    if (nb_level < du + 1) nb_level = du + 1;
    if (nb_level > 2 * nb) continue;
    // Pushed in descending order: the lowest reader is visited first.
    for (auto it = readers[u].rbegin(); it != readers[u].rend(); ++it)
      if (*it < nb) stack.push_back({*it, du + 1});
  }
}

void Bddexpressionwood::late_propagation(long v, long d) {
  const long nb = nb_bdd_vars;
  std::vector<std::pair<long, long>> stack{{v, d}};
  while (!stack.empty()) {
    auto [u, du] = stack.back();
    stack.pop_back();
    if (u < 0 || u >= nb) continue;
    if (late_dates[u] != 0 && late_dates[u] >= du) continue;
    late_dates[u] = du;
    if (nb_level < du + 1) nb_level = du + 1;
    if (!exp_table[u] || nb_level > 2 * nb) continue;
    const std::set<long>& deps = exp_table[u]->dependances;
    for (auto it = deps.rbegin(); it != deps.rend(); ++it)
      if (*it < nb) stack.push_back({*it, du + 1});
  }
}

// ---------------------------------------------------------------------------
// Full and incremental computations

namespace {

// One direction of the dependency graph as compact arrays: the targets of
// node v are target[first[v]] .. target[first[v + 1] - 1], ascending.
struct adjacency {
  std::vector<long> first, target;
};

// Kahn's order of the nodes 0..nb-1 along `g`; the nodes left out lie on a
// cycle or after one.  `pending` ends with their count of unvisited edges.
std::vector<long> topological_order(const adjacency& g, long nb, std::vector<long>& pending) {
  pending.assign(nb, 0);
  for (long t : g.target) ++pending[t];
  std::vector<long> order;
  order.reserve(nb);
  for (long i = 0; i < nb; ++i)
    if (pending[i] == 0) order.push_back(i);
  for (std::size_t k = 0; k < order.size(); ++k) {
    long v = order[k];
    for (long e = g.first[v]; e < g.first[v + 1]; ++e)
      if (--pending[g.target[e]] == 0) order.push_back(g.target[e]);
  }
  return order;
}

}  // namespace

long Bddexpressionwood::compute_dates() {
  update_bdd_vars();
  if (nb_level != 0) return nb_level;
  const long nb = nb_bdd_vars;
  const long loop_date = 2 * nb + 1;
  auto raise_level = [this](long date) {
    if (nb_level < date + 1) nb_level = date + 1;
  };

  // The graph, read once from the sets: readers edges (for the early
  // dates) and dependency edges of the equations (for the late dates).
  adjacency down, up;
  down.first.reserve(nb + 1);
  up.first.reserve(nb + 1);
  for (long i = 0; i < nb; ++i) {
    late_dates[i] = 0;
    down.first.push_back(static_cast<long>(down.target.size()));
    for (long w : readers[i]) {
      if (w < nb)
        down.target.push_back(w);
      else
        std::cerr << "ERREUR dans compute_date(): nombre de variables trop grand :" << w << ">= "
                  << nb << std::endl;
    }
    up.first.push_back(static_cast<long>(up.target.size()));
    if (exp_table[i])
      for (long u : exp_table[i]->dependances)
        if (u >= 0 && u < nb) up.target.push_back(u);
  }
  down.first.push_back(static_cast<long>(down.target.size()));
  up.first.push_back(static_cast<long>(up.target.size()));

  // Early dates, sources first.
  std::vector<long> pending;
  std::vector<long> order = topological_order(down, nb, pending);
  std::vector<long> propagated(nb, -1);  // largest date brought by a reader edge
  for (long v : order) {
    Bddexpression* e = exp_table[v];
    long date = 0;
    if (e) {
      if (propagated[v] > e->early_date) {
        e->early_date = propagated[v];
        raise_level(e->early_date);
      }
      date = e->early_date;
      if (readers[v].empty()) raise_level(date);
    }
    for (long k = down.first[v]; k < down.first[v + 1]; ++k) {
      long w = down.target[k];
      if (exp_table[w] && propagated[w] < date + 1) propagated[w] = date + 1;
    }
  }
  if (static_cast<long>(order.size()) < nb)
    for (long i = 0; i < nb; ++i)
      if (pending[i] > 0 && exp_table[i]) {
        if (exp_table[i]->early_date < loop_date) exp_table[i]->early_date = loop_date;
        raise_level(exp_table[i]->early_date);
      }

  // Late dates, readers first.
  order = topological_order(up, nb, pending);
  for (long w : order) {
    if (!exp_table[w]) continue;
    long next = late_dates[w] + 1;
    for (long k = up.first[w]; k < up.first[w + 1]; ++k) {
      long u = up.target[k];
      if (late_dates[u] < next) late_dates[u] = next;
      raise_level(late_dates[u]);
    }
  }
  if (static_cast<long>(order.size()) < nb)
    for (long i = 0; i < nb; ++i)
      if (pending[i] > 0) {
        if (late_dates[i] < loop_date) late_dates[i] = loop_date;
        raise_level(late_dates[i]);
      }
  return nb_level;
}

long Bddexpressionwood::compute_dates(std::list<long>& ids) {
  update_bdd_vars();
  if (nb_level <= 0) {
    nb_level = compute_dates();
    return nb_level;
  }
  const long nb = nb_bdd_vars;
  for (long i : ids) {
    if (i < 0 || i >= nb) continue;
    Bddexpression* e = exp_table[i];
    if (readers[i].empty()) {
      if (e && nb_level < e->early_date + 1) nb_level = e->early_date + 1;
    } else {
      std::set<long> copy = readers[i];
      for (long w : copy) {
        if (w < nb)
          early_propagation(w, (e ? e->early_date : 0) + 1);
        else
          std::cerr << "ERREUR dans compute_date(list ident): numero de variables trop grand :"
                    << w << ">= " << nb << std::endl;
      }
    }
    if (e) {
      long L = e->getLateDate();
      std::set<long> deps = e->dependances;
      for (long u : deps)
        if (u >= 0 && u < nb) late_propagation(u, L + 1);
    }
  }
  return nb_level;
}

// ---------------------------------------------------------------------------
// Loops

std::list<long> Bddexpressionwood::loop_detection() {
  if (nb_level == 0) compute_dates();
  std::list<long> found;
  const long nb = nb_bdd_vars;
  if (nb_level <= nb) return found;
  for (long i : exp_ids)
    if (exp_table[i]->early_date > nb || late_dates[i] > nb) found.push_back(i);
  return found;
}

// The causality loops among L's equations: the strongly connected parts of
// the dependencies among them that hold a cycle (two members or more, or
// one member reading itself), each ascending, ordered by their lowest
// member.
std::vector<std::vector<long>> Bddexpressionwood::causality_loops(const std::list<long>& L) const {
  std::vector<long> members(L.begin(), L.end());
  const long n = static_cast<long>(members.size());
  auto position = [&members](long v) {
    auto it = std::lower_bound(members.begin(), members.end(), v);
    return it != members.end() && *it == v ? static_cast<long>(it - members.begin()) : -1L;
  };
  std::vector<std::vector<long>> edges(n);
  std::vector<char> self(n, 0);
  for (long k = 0; k < n; ++k)
    for (long u : exp_table[members[k]]->dependances) {
      long p = position(u);
      if (p < 0) continue;
      if (p == k) self[k] = 1;
      edges[k].push_back(p);
    }
  // Tarjan's algorithm with an explicit stack.
  std::vector<long> index(n, -1), low(n, 0), stack;
  std::vector<char> on_stack(n, 0);
  std::vector<std::vector<long>> loops;
  long counter = 0;
  std::vector<std::pair<long, std::size_t>> calls;
  for (long root = 0; root < n; ++root) {
    if (index[root] >= 0) continue;
    calls.push_back({root, 0});
    index[root] = low[root] = counter++;
    stack.push_back(root);
    on_stack[root] = 1;
    while (!calls.empty()) {
      auto& [v, next] = calls.back();
      if (next < edges[v].size()) {
        long u = edges[v][next++];
        if (index[u] < 0) {
          index[u] = low[u] = counter++;
          stack.push_back(u);
          on_stack[u] = 1;
          calls.push_back({u, 0});
        } else if (on_stack[u]) {
          low[v] = std::min(low[v], index[u]);
        }
        continue;
      }
      long done = v;
      calls.pop_back();
      if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[done]);
      if (low[done] != index[done]) continue;
      std::vector<long> component;
      long u;
      do {
        u = stack.back();
        stack.pop_back();
        on_stack[u] = 0;
        component.push_back(members[u]);
      } while (u != done);
      if (component.size() > 1 || self[done]) {
        std::sort(component.begin(), component.end());
        loops.push_back(std::move(component));
      }
    }
  }
  std::sort(loops.begin(), loops.end());
  return loops;
}

namespace {

// The split variable of one loop: the eligible index that the most
// equations of the loop read, the lowest on a tie; -1 when the loop reads
// none.  `count` is all zeros on entry and on return.
long split_variable(const std::vector<long>& loop, const std::set<long>& excluded,
                    Bddexpression* const* table, std::vector<long>& count) {
  std::vector<long> read;
  for (long v : loop)
    for (long u : table[v]->getDependances())
      if (u >= 0 && u < static_cast<long>(count.size()) && count[u]++ == 0) read.push_back(u);
  long x = -1, best = 0;
  for (long i : read) {
    const bool eligible =
        !excluded.count(i) && (!table[i] || table[i]->getDependances().empty());
    if (eligible && (count[i] > best || (count[i] == best && i < x))) {
      x = i;
      best = count[i];
    }
  }
  for (long i : read) count[i] = 0;
  return x;
}

}  // namespace

// Each round finds the causality loops that are left and cuts each of them
// on the input that the most of its own equations read: only the equations
// of a loop are expanded, and its copies are renamed so that each copy
// reads the copies of its own value of the cut variable.  Loops cut on the
// same variable are expanded together, in ascending order of their
// equations; the loops are otherwise independent, so each is split only on
// what it reads and the forest grows in proportion to the number of loops.
// A copy no longer reads its cut variable, so the loops found among the
// copies are cut on the others.
std::set<long> Bddexpressionwood::loop_breaking(std::set<long> S, int& ok) {
  std::set<long> created;
  std::set<long> all;
  for (long i = 0; i < nb_bdd_vars; ++i) all.insert(i);
  std::set<long> excluded = priv(all, S);
  limit_reached = false;
  nb_level = 0;
  std::list<long> L = loop_detection();
  ok = 1;
  std::vector<long> count, rep1, rep2;
  while (!L.empty() && ok == 1) {
    // Finding the loops: without a cycle among the listed equations (dates
    // left high by a caller), all of them are taken as one loop, and its
    // variable is then never chosen again.
    std::vector<std::vector<long>> loops = causality_loops(L);
    const bool acyclic = loops.empty();
    if (acyclic) loops.push_back(std::vector<long>(L.begin(), L.end()));

    // Choosing: each loop its variable; the loops cut on one variable are
    // merged into one group.
    count.assign(nb_bdd_vars, 0);
    std::map<long, std::vector<long>> groups;  // variable -> equations to expand
    std::size_t expanded = 0;
    for (const std::vector<long>& loop : loops) {
      long x = split_variable(loop, excluded, exp_table, count);
      if (x < 0) continue;
      std::vector<long>& group = groups[x];
      group.insert(group.end(), loop.begin(), loop.end());
      expanded += loop.size();
    }
    if (groups.empty()) {
      ok = 0;
      break;
    }
    if (exp_number() + 2 * static_cast<long>(expanded) > breaking_limit) {
      limit_reached = true;
      ok = 0;
      break;
    }
    std::vector<std::pair<long, std::vector<long>*>> order;
    for (auto& [x, group] : groups) {
      std::sort(group.begin(), group.end());
      order.push_back({x, &group});
    }
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.second->front() < b.second->front(); });

    // Expanding and renaming, group by group.
    struct copies {
      long v, a, b;
    };
    for (const auto& [x, group] : order) {
      if (acyclic) excluded.insert(x);
      std::vector<copies> made;
      for (long v : *group) {
        long a, b;
        exp_table[v]->Shannon_expand(x, a, b);
        if (failure_.failed()) {
          ok = 0;
          return created;
        }
        if (a >= 0) {
          excluded.insert(a);
          created.insert(a);
        }
        if (b >= 0) {
          excluded.insert(b);
          created.insert(b);
        }
        if (a >= 0 && b >= 0) made.push_back({v, a, b});
      }
      for (long k = static_cast<long>(rep1.size()); k < nb_bdd_vars; ++k) {
        rep1.push_back(k);
        rep2.push_back(k);
      }
      for (const copies& c : made) {
        rep1[c.v] = c.a;
        rep2[c.v] = c.b;
      }
      for (const copies& c : made) {
        Bddexpression* pos = exp_table[c.a];
        pos->setBddExp(manager->Bdd_replace_vars(pos->exp, rep1.data()), 0, 0);
        Bddexpression* neg = exp_table[c.b];
        neg->setBddExp(manager->Bdd_replace_vars(neg->exp, rep2.data()), 0, 0);
      }
      for (const copies& c : made) rep1[c.v] = rep2[c.v] = c.v;
    }
    // The dates that the loops raised are stale once they are cut.
    for (long v : L)
      if (v < nb_bdd_vars && exp_table[v]) exp_table[v]->early_date = 0;
    nb_level = 0;
    L = loop_detection();
  }
  return created;
}

// ---------------------------------------------------------------------------
// Date orders

std::list<long> Bddexpressionwood::earliest_sort() const {
  std::list<long> result;
  if (nb_level < 0) return result;
  std::vector<long> kept;
  for (long i : exp_ids) {
    long d = exp_table[i]->early_date;
    if (d >= 0 && d <= nb_level) kept.push_back(i);
  }
  std::stable_sort(kept.begin(), kept.end(), [this](long a, long b) {
    return exp_table[a]->early_date < exp_table[b]->early_date;
  });
  result.assign(kept.begin(), kept.end());
  return result;
}

std::list<long> Bddexpressionwood::latest_sort() const {
  std::list<long> result;
  if (nb_level < 0) return result;
  std::vector<long> kept;
  for (long i : exp_ids) {
    long d = late_dates[i];
    if (d >= 0 && d <= nb_level) kept.push_back(i);
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [this](long a, long b) { return late_dates[a] > late_dates[b]; });
  result.assign(kept.begin(), kept.end());
  return result;
}

std::string Bddexpressionwood::loop_breaking_limit_message() const {
  return "Error: the causality loops need more than " + std::to_string(breaking_limit) +
         " equations to be broken: loop breaking stopped.";
}
