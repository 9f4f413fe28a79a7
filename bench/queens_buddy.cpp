// The N-queens construction on BuDDy (libbdd-dev).  This file never includes
// the system's own BDD header: see buddy_c_api.h.
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "buddy_c_api.h"
#include "queens_common.h"

namespace {

// Satisfying assignments over the levels from level(f) to n-1.
class path_counter {
 public:
  explicit path_counter(int n) : n_(n) {}

  // The count covers only the levels from level(f) on, so it is shifted by level(f), one doubling
  // for each free variable above the top; a root at level 3 multiplies by 8.
  queens_count total(BDD f) { return count(f) << level_of(f); }

 private:
  // Both terminals, 0 and 1, count as level n, so a child that is a terminal scales over all
  // remaining levels.
  int level_of(BDD f) { return f <= 1 ? n_ : bdd_var2level(bdd_var(f)); }

  queens_count count(BDD f) {
    if (f == 1) return 1;
    if (f == 0) return 0;
    auto found = memo_.find(f);
    if (found != memo_.end()) return found->second;
    int v = level_of(f);
    BDD low = bdd_low(f), high = bdd_high(f);
    // Each child is counted from its own level, so the levels between v+1 and that level are free
    // and each doubles it: with v = 2 and high at level 5, count(high) is shifted by 2, times 4.
    queens_count c = (count(high) << (level_of(high) - v - 1)) +
                          (count(low) << (level_of(low) - v - 1));
    memo_[f] = c;
    return c;
  }

  int n_;
  std::unordered_map<BDD, queens_count> memo_;
};

}  // namespace

queens_result queens_buddy(int n) {
  bdd_init(1000000, 100000);
  bdd_gbc_hook(nullptr);
  bdd_setvarnum(n * n);
  queens_result result;
  {
    std::vector<buddy_ref> x;
    for (int v = 0; v < n * n; ++v) x.push_back(buddy_ref::variable(v));
    auto cell = [&](int i, int j) { return x[i * n + j]; };

    double start = cpu_seconds();
    buddy_ref queen = buddy_ref::constant(true);
    for (int i = 0; i < n; ++i) {
      buddy_ref row = buddy_ref::constant(false);
      for (int j = 0; j < n; ++j) row = row | cell(i, j);
      queen = queen & row;
    }
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        buddy_ref a = buddy_ref::constant(true), b = a, c = a, d = a;
        for (int l = 0; l < n; ++l)
          if (l != j) a = a & !cell(i, l);
        for (int k = 0; k < n; ++k)
          if (k != i) b = b & !cell(k, j);
        for (int k = 0; k < n; ++k) {
          // k - column stays i - j, so (k, column) walks the down-diagonal through (i, j); the
          // range test drops cells off the board.
          int column = k - i + j;
          if (k != i && column >= 0 && column < n) c = c & !cell(k, column);
        }
        for (int k = 0; k < n; ++k) {
          int column = i + j - k;
          if (k != i && column >= 0 && column < n) d = d & !cell(k, column);
        }
        buddy_ref constraint = a & (b & (c & d));
        queen = queen & cell(i, j).implies(constraint);
      }
    double stop = cpu_seconds();

    result.seconds = stop - start;
    // Levels run over all n*n cells, 0 to n*n-1.
    result.solutions = count_to_string(path_counter(n * n).total(queen.root()));
    result.nodes = bdd_nodecount(queen.root());
    if (std::getenv("QUEENS_VERBOSE")) {
      bddStat stats;
      bdd_stats(&stats);
      std::fprintf(stderr, "BuDDy: %ld nodes made, %d collections\n", stats.produced, stats.gbcnum);
    }
  }
  bdd_done();
  return result;
}
