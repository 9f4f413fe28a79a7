// The N-queens benchmark: one construction, run on this system's BDD engine
// and on BuDDy.  Each engine lives in its own translation unit (BuDDy's
// class `bdd` and ours share a name), and this header names neither.
//
// Construction over N*N variables x[i][j] in row-major order:
//   queen = AND over rows i of (OR over j of x[i][j]); then for every cell
//   (i,j) in row-major order, with a, b, c, d the conjunctions of the negated
//   other cells of its row, column, down-diagonal and up-diagonal:
//   queen = queen AND (x[i][j] implies (a AND (b AND (c AND d)))).
// Both engines free the nodes no longer used as they go: BuDDy by itself,
// this system's engine when the program asks (Bdd_gc_when_grown after each
// cell).
#ifndef TOVK_BENCH_QUEENS_COMMON_H
#define TOVK_BENCH_QUEENS_COMMON_H

#include <string>

// Counts of satisfying assignments (up to 2^121 for N = 11).
typedef unsigned __int128 queens_count;

struct queens_result {
  double seconds;         // construction time (processor time of the process)
  std::string solutions;  // satisfying assignments of the result, in decimal
  long nodes;             // nodes of the result
};

queens_result queens_tovk(int n);
queens_result queens_buddy(int n);

// Processor time used by the process so far, in seconds.
double cpu_seconds();

// Decimal text of a 128-bit count.
std::string count_to_string(queens_count count);

#endif
