// primes [RUNS]: Bdd_simplify3, the prime list (Bdd_prime_implicants) and
// the method-2 cover (Bdd_sop_products) on families of functions whose
// primes are few but whose support is wide.  Prints, per function, its
// support, its number of primes and diagram size, and the median time of one
// call of each operation in milliseconds, each in a manager of its own.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "bdd/bddpp.h"

namespace {

// A fresh manager of n variables x1 .. xn for each run, so that every run
// builds its nodes anew.
struct family {
  std::string name;
  int variables;
  std::function<bdd(bddpp_manager&)> build;
};

bdd var(bddpp_manager& m, int i) { return m.Bdd_var_by_index(i); }

// (x1 and .. and xk) or (xk+1 and .. and x2k) or ...
bdd disjoint_products(bddpp_manager& m, int n, int k) {
  bdd f = m.Bdd_zero();
  for (int i = 0; i + k <= n; i += k) {
    bdd p = m.Bdd_one();
    for (int j = i; j < i + k; ++j) p = m.Bdd_and(p, var(m, j));
    f = m.Bdd_or(f, p);
  }
  return f;
}

// (x1 and x2) or (x2 and x3) or ... : overlapping products.
bdd chained_pairs(bddpp_manager& m, int n) {
  bdd f = m.Bdd_zero();
  for (int i = 0; i + 1 < n; ++i) f = m.Bdd_or(f, m.Bdd_and(var(m, i), var(m, i + 1)));
  return f;
}

// (x1 or x2) and .. and (x2k-1 or x2k), or the products of four of
// (x1 .. xn): the clauses give 2^k primes, one variable from each clause.
bdd few_clauses(bddpp_manager& m, int n, int k) {
  bdd f = m.Bdd_one();
  for (int c = 0; c < k; ++c) f = m.Bdd_and(f, m.Bdd_or(var(m, 2 * c), var(m, 2 * c + 1)));
  return m.Bdd_or(f, disjoint_products(m, n, 4));
}

// The family's function in m, over new variables x1 .. xn.
bdd build(bddpp_manager& m, const family& fam) {
  for (int i = 1; i <= fam.variables; ++i) m.New_var_last("x" + std::to_string(i));
  return fam.build(m);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double milliseconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return spent.count();
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::vector<family> families = {
      {"pairs x1.x2+x3.x4+...", 24, [](bddpp_manager& m) { return disjoint_products(m, 24, 2); }},
      {"pairs x1.x2+x3.x4+...", 48, [](bddpp_manager& m) { return disjoint_products(m, 48, 2); }},
      {"triples x1.x2.x3+...", 24, [](bddpp_manager& m) { return disjoint_products(m, 24, 3); }},
      {"triples x1.x2.x3+...", 48, [](bddpp_manager& m) { return disjoint_products(m, 48, 3); }},
      {"chain x1.x2+x2.x3+...", 24, [](bddpp_manager& m) { return chained_pairs(m, 24); }},
      {"chain x1.x2+x2.x3+...", 48, [](bddpp_manager& m) { return chained_pairs(m, 48); }},
      {"4 clauses + quads", 24, [](bddpp_manager& m) { return few_clauses(m, 24, 4); }},
      {"4 clauses + quads", 48, [](bddpp_manager& m) { return few_clauses(m, 48, 4); }},
  };
  std::cout << std::left << std::setw(24) << "function" << std::right << std::setw(6) << "vars"
            << std::setw(8) << "primes" << std::setw(8) << "nodes" << std::setw(14)
            << "simplify3 ms" << std::setw(11) << "primes ms" << std::setw(11) << "sop-2 ms"
            << std::setw(9) << "sop-2 n" << std::endl;
  for (const family& fam : families) {
    std::vector<double> simplify_times, prime_times, cover_times;
    long primes = 0, nodes = 0;
    int count = 0;
    for (int run = 0; run < runs; ++run) {
      {
        bddpp_manager m;
        bdd f = build(m, fam);
        bdd d = m.Bdd_not(f);
        nodes = m.Bdd_size(f);
        simplify_times.push_back(milliseconds([&] { m.Bdd_simplify3(f, d, 0); }));
      }
      {
        bddpp_manager m;
        bdd f = build(m, fam);
        std::vector<bdd> list(1000000);  // released before its manager
        prime_times.push_back(
            milliseconds([&] { primes = m.Bdd_prime_implicants(f, list.data()); }));
      }
      bddpp_manager m;
      bdd f = build(m, fam);
      cover_times.push_back(milliseconds(
          [&] { count = static_cast<int>(m.Bdd_sop_products(f, 2).size()); }));
    }
    std::cout << std::left << std::setw(24) << fam.name << std::right << std::setw(6)
              << fam.variables << std::setw(8) << primes << std::setw(8) << nodes << std::fixed
              << std::setprecision(3) << std::setw(14) << median(simplify_times) << std::setw(11)
              << median(prime_times) << std::setw(11) << median(cover_times) << std::setw(9)
              << count << std::endl;
  }
  return 0;
}
