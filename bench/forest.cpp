// forest [N...]: dating, loop detection and loop breaking of equation
// forests.  For each size N (default 1000 10000 100000) and each family,
// builds a forest of N equations and prints the time of a full date
// computation and of a loop detection (both from a reset level count, best
// of three runs), in milliseconds and in microseconds per equation:
//   chain-up    x_k = !x_(k-1), x_0 = !in         (readers above their sources)
//   chain-down  x_k = !x_(k+1), x_(N-1) = !in     (readers below their sources)
//   tree        x_k = x_(2k+1) & x_(2k+2), leaves read inputs
//   ring        x_k = in_k & x_(k-1), x_0 = in_0 & x_(N-1)   (one loop over N)
// Then breaks one loop over k inputs (k = 2, 4, ..., 32): the ring
//   y_0 = x_0 & y_(k-1) & !(x_1 & ... & x_(k-1)),  y_i = x_i & y_(i-1)
// which needs every input to be cut, and prints the rounds' cost: time,
// equations at the end; and k separate loops, each cut by its own input
// (k = 8 ... 10,000): equations at the end and time.  Last, on the tree
// family of 1,000 equations, the time of the analyses: both closures and
// both critical paths from every variable, a PERT dating of all
// equations, a reduction under a care cube (its constants propagated) and
// the forgetting of an input.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "equations/Bddexpression.h"

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point start) {
  return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

std::string x(long k) { return "x" + std::to_string(k); }

// The forest of one family; inputs first, then x_0..x_(n-1).
Bddexpressionwood* build(const std::string& family, long n) {
  auto* w = new Bddexpressionwood();
  bddpp_manager* m = w->my_bdd_manager();
  long inputs = family == "ring" ? n : (family == "tree" ? n + 1 : 1);
  for (long k = 0; k < inputs; ++k) w->New_var_last("in" + std::to_string(k));
  for (long k = 0; k < n; ++k) w->New_var_last(x(k));
  auto var = [m](const std::string& name) { return m->Bdd_var_by_name(name); };
  for (long k = 0; k < n; ++k) {
    bdd e;
    if (family == "chain-up") {
      e = m->Bdd_not(var(k == 0 ? "in0" : x(k - 1)));
    } else if (family == "chain-down") {
      e = m->Bdd_not(var(k == n - 1 ? "in0" : x(k + 1)));
    } else if (family == "tree") {
      auto child = [&](long c) { return c < n ? var(x(c)) : var("in" + std::to_string(c - n)); };
      e = m->Bdd_and(child(2 * k + 1), child(2 * k + 2));
    } else {
      e = m->Bdd_and(var("in" + std::to_string(k)), var(x(k == 0 ? n - 1 : k - 1)));
    }
    new Bddexpression(x(k), w, var(x(k)), e, 0, 0);
  }
  return w;
}

void reset_dates(Bddexpressionwood* w) {
  for (long i : w->Exp_ids()) w->exp_by_index(i)->setEarly(0);
  w->update_nb_level(0);
}

void dating(const std::vector<long>& sizes) {
  std::cout << "family        equations   dating ms  us/eq   detection ms  us/eq   loops found"
            << std::endl;
  for (const char* family : {"chain-up", "chain-down", "tree", "ring"}) {
    for (long n : sizes) {
      Bddexpressionwood* w = build(family, n);
      double dating_ms = 1e300, detection_ms = 1e300;
      std::list<long> loops;
      for (int run = 0; run < 3; ++run) {
        reset_dates(w);
        auto start = clock_type::now();
        w->compute_dates();
        dating_ms = std::min(dating_ms, ms_since(start));
        reset_dates(w);
        start = clock_type::now();
        loops = w->loop_detection();
        detection_ms = std::min(detection_ms, ms_since(start));
      }
      std::cout << std::left << std::setw(12) << family << std::right << std::setw(11) << n
                << std::fixed << std::setprecision(2) << std::setw(12) << dating_ms
                << std::setprecision(3) << std::setw(8) << 1000.0 * dating_ms / n
                << std::setprecision(2) << std::setw(15) << detection_ms << std::setprecision(3)
                << std::setw(8) << 1000.0 * detection_ms / n << std::setw(14) << loops.size()
                << std::endl;
      delete w;
    }
  }
}

void breaking() {
  std::cout << std::endl
            << "loop over k inputs   ok   equations   variables   time ms" << std::endl;
  for (long k = 2; k <= 32; k *= 2) {
    Bddexpressionwood w;
    bddpp_manager* m = w.my_bdd_manager();
    std::set<long> inputs;
    for (long i = 0; i < k; ++i) inputs.insert(w.Index_new_var_last(x(i)));
    for (long i = 0; i < k; ++i) w.New_var_last("y" + std::to_string(i));
    auto var = [m](const std::string& name) { return m->Bdd_var_by_name(name); };
    bdd all = m->Bdd_one();
    for (long i = 1; i < k; ++i) all = m->Bdd_and(all, var(x(i)));
    for (long i = 0; i < k; ++i) {
      std::string y = "y" + std::to_string(i), before = "y" + std::to_string(i == 0 ? k - 1 : i - 1);
      bdd e = m->Bdd_and(var(x(i)), var(before));
      if (i == 0) e = m->Bdd_and(e, m->Bdd_not(all));
      new Bddexpression(y, &w, var(y), e, 0, 0);
    }
    int ok = 0;
    auto start = clock_type::now();
    w.loop_breaking(inputs, ok);
    double ms = ms_since(start);
    std::cout << std::setw(18) << k << std::setw(5) << ok << std::setw(12) << w.exp_number()
              << std::setw(12) << m->nb_vars << std::fixed << std::setprecision(2)
              << std::setw(10) << ms << std::endl;
  }
}

// k separate loops a_j = x_j & b_j, b_j = !x_j & a_j, each cut by its own
// input: equations at the end (6 per loop when each loop is cut alone) and
// the time of the breaking.
void separate_loops() {
  std::cout << std::endl
            << "separate loops   ok   equations   variables   time ms" << std::endl;
  for (long k : {8, 12, 13, 16, 64, 1000, 10000}) {
    Bddexpressionwood w;
    bddpp_manager* m = w.my_bdd_manager();
    std::set<long> inputs;
    for (long j = 0; j < k; ++j) inputs.insert(w.Index_new_var_last(x(j)));
    auto var = [m](const std::string& name) { return m->Bdd_var_by_name(name); };
    for (long j = 0; j < k; ++j) {
      const std::string a = "a" + std::to_string(j), b = "b" + std::to_string(j);
      w.New_var_last(a);
      w.New_var_last(b);
      new Bddexpression(a, &w, var(a), m->Bdd_and(var(x(j)), var(b)), 0, 0);
      new Bddexpression(b, &w, var(b), m->Bdd_and(m->Bdd_not(var(x(j))), var(a)), 0, 0);
    }
    int ok = 0;
    auto start = clock_type::now();
    w.loop_breaking(inputs, ok);
    double ms = ms_since(start);
    std::cout << std::setw(14) << k << std::setw(5) << ok << std::setw(12) << w.exp_number()
              << std::setw(12) << m->nb_vars << std::fixed << std::setprecision(2)
              << std::setw(10) << ms << std::endl;
  }
}

// One row: the analysis, the time in ms.
void row(const std::string& name, double ms) {
  std::cout << std::left << std::setw(34) << name << std::right << std::fixed
            << std::setprecision(2) << std::setw(10) << ms << std::endl;
}

void analyses() {
  const long n = 1000;
  std::cout << std::endl << "analysis on tree, 1000 equations      time ms" << std::endl;
  Bddexpressionwood* w = build("tree", n);
  bddpp_manager* m = w->my_bdd_manager();
  const long nb = w->Nb_bdd_vars();
  auto start = clock_type::now();
  size_t total = 0;
  for (long v = 0; v < nb; ++v) {
    std::set<long> none;
    total += w->up_dependances(v, 0, none).size() + w->down_dependances(v, 0, none).size();
  }
  row("closures (every variable)", ms_since(start));
  start = clock_type::now();
  long longest = 0;
  for (long v = 0; v < nb; ++v)
    longest = std::max({longest, w->up_critical_path(v, 0, 0), w->down_critical_path(v, 0, 0)});
  row("critical paths (every variable)", ms_since(start));
  std::vector<Bddexpression*> eqs;
  for (long i : w->Exp_ids()) eqs.push_back(w->exp_by_index(i));
  start = clock_type::now();
  long levels = PERT_original_version(static_cast<long>(eqs.size()), eqs.data());
  row("PERT dating", ms_since(start));
  bdd care = m->Bdd_one();
  for (long k = 0; k < n + 1; k += 7) care = m->Bdd_and(care, m->Bdd_var_by_name("in" + std::to_string(k)));
  start = clock_type::now();
  w->reduce_expressions(care);
  row("reduction under a care cube", ms_since(start));
  start = clock_type::now();
  w->reduce_expressions_when_var_forgotten_by_exist_op(m->Index_var_by_name("in3"));
  row("forgetting an input", ms_since(start));
  std::cout << "(closure sizes " << total << ", longest chain " << longest << ", levels " << levels
            << ", equations left " << w->exp_number() << ")" << std::endl;
  delete w;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes;
  for (int k = 1; k < argc; ++k) sizes.push_back(std::atol(argv[k]));
  if (sizes.empty()) sizes = {1000, 10000, 100000};
  dating(sizes);
  breaking();
  separate_loops();
  analyses();
  return 0;
}
