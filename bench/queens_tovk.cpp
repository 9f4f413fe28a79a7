// The N-queens construction on this system's BDD engine.
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "bdd/bddpp.h"
#include "queens_common.h"

namespace {

// Satisfying assignments over the variables from index(f) to n-1.
class path_counter {
 public:
  path_counter(bddpp_manager& m, long n) : m_(m), n_(n) {}

  queens_count total(const bdd& f) { return scaled(f, 0); }

 private:
  // A negative var_id marks a terminal, which takes index n_ so that scaling from any index
  // reaches the end of the variables.
  long index_of(const bdd& f) { return f.node()->var_id < 0 ? n_ : f.node()->var_index(); }

  // Count over the variables from `from` on, for an f whose top is below.
  queens_count scaled(const bdd& f, long from) {
    // Multiplies by 2 for each variable skipped between `from` and the top of f; f's top is never
    // above `from`.
    return count(f) << (index_of(f) - from);
  }

  queens_count count(const bdd& f) {
    if (m_.Bdd_is_one_tautologic(f)) return 1;
    if (m_.Bdd_is_zero_tautologic(f)) return 0;
    long v = index_of(f);
    // A negative link type is counted through the negation: the n_ - v variables from v on give
    // 2^(n_ - v) assignments, minus those of not f; with n_ = 4, v = 2 and count(not f) = 1, this
    // gives 4 - 1 = 3.
    if (f.link_type() < 0) return (queens_count(1) << (n_ - v)) - count(m_.Bdd_not(f));
    // The memo is keyed by node, not by handle, and the complemented case has already returned
    // above.
    auto found = memo_.find(f.node());
    if (found != memo_.end()) return found->second;
    // Both branches are counted from index v + 1, one below the top.
    queens_count c = scaled(m_.Bdd_then(f), v + 1) + scaled(m_.Bdd_else(f), v + 1);
    memo_[f.node()] = c;
    return c;
  }

  bddpp_manager& m_;
  long n_;
  std::unordered_map<const bdd_node*, queens_count> memo_;
};

}  // namespace

queens_result queens_tovk(int n) {
  // The manager is local and ends with the function; the result carries only text and numbers.
  bddpp_manager m;
  std::vector<bdd> x;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      x.push_back(m.New_var_last("x" + std::to_string(i) + "_" + std::to_string(j)));
  auto cell = [&](int i, int j) { return x[i * n + j]; };

  // Timing starts after the variables exist, as in the BuDDy run, so only the construction is
  // measured.
  double start = cpu_seconds();
  bdd queen = m.Bdd_one();
  for (int i = 0; i < n; ++i) {
    bdd row = m.Bdd_zero();
    for (int j = 0; j < n; ++j) row = m.Bdd_or(row, cell(i, j));
    queen = m.Bdd_and(queen, row);
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      bdd a = m.Bdd_one(), b = m.Bdd_one(), c = m.Bdd_one(), d = m.Bdd_one();
      for (int l = 0; l < n; ++l)
        if (l != j) a = m.Bdd_and(a, m.Bdd_not(cell(i, l)));
      for (int k = 0; k < n; ++k)
        if (k != i) b = m.Bdd_and(b, m.Bdd_not(cell(k, j)));
      for (int k = 0; k < n; ++k) {
        int column = k - i + j;
        if (k != i && column >= 0 && column < n) c = m.Bdd_and(c, m.Bdd_not(cell(k, column)));
      }
      for (int k = 0; k < n; ++k) {
        int column = i + j - k;
        if (k != i && column >= 0 && column < n) d = m.Bdd_and(d, m.Bdd_not(cell(k, column)));
      }
      bdd constraint = m.Bdd_and(a, m.Bdd_and(b, m.Bdd_and(c, d)));
      // A queen on (i, j) forces every other cell of its row, column and both diagonals to be
      // empty.
      queen = m.Bdd_and(queen, m.Bdd_implication(cell(i, j), constraint));
      // Every value is held by a handle here: the intermediate results can
      // go once they outweigh what the last collection kept.
      m.Bdd_gc_when_grown();
    }
  double stop = cpu_seconds();

  queens_result result;
  result.seconds = stop - start;
  // The count runs over all n*n variables, starting at index 0.
  result.solutions = count_to_string(path_counter(m, n * n).total(queen));
  result.nodes = m.Bdd_size(queen);
  if (std::getenv("QUEENS_VERBOSE"))
    std::fprintf(stderr, "tovk: %ld nodes made\n", m.Bdd_total_size() - 1);
  return result;
}
