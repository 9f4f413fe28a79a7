// print_parity [N...]: the printers on the parity of N variables (default
// 200, 2000 and 20000): the numbered node list, the C node netlist, the
// statistics dump and the sum of products of a 16-variable slice, each
// written to memory.  Prints the CPU milliseconds of each.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "bdd/bddpp.h"

namespace {

double cpu_milliseconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Runs the printer and returns its time and the length of its text.
template <class Printer>
void measure(const char* what, Printer print) {
  std::ostringstream os;
  double start = cpu_milliseconds();
  print(os);
  double elapsed = cpu_milliseconds() - start;
  std::printf("  %-28s %10.3f ms  %10zu bytes\n", what, elapsed, os.str().size());
}

void run(long n) {
  bddpp_manager m;
  std::vector<bdd> x;
  for (long i = 0; i < n; ++i) x.push_back(m.New_var_last("x" + std::to_string(i)));
  // Built from the last variable up, each step adds one node on top.
  bdd parity = m.Bdd_zero();
  for (long i = n - 1; i >= 0; --i) parity = m.Bdd_xor(x[i], parity);
  bdd slice = m.Bdd_zero();
  for (long i = std::min(n, 16L) - 1; i >= 0; --i) slice = m.Bdd_xor(x[i], slice);
  std::printf("parity of %ld variables (%ld nodes)\n", n, m.Bdd_size(parity));
  measure("node list", [&](std::ostream& os) { m.Print_bdd_by_nodes_list(os, parity); });
  measure("C node netlist", [&](std::ostream& os) {
    m.Bdd_global_clear_marks();
    m.Print_node_for_eval(" || ", " && ", "!", "", "", "", "0", ";", "N", os, parity.node());
  });
  measure("statistics", [&](std::ostream& os) { m.Bdd_stats(os); });
  if (n >= 16)
    measure("sum of 2^15 products",
            [&](std::ostream& os) { m.Print_sop(" + ", " . ", "!", "", os, slice, 0); });
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    long n = std::strtol(argv[i], &end, 10);
    if (*argv[i] == '\0' || *end != '\0' || n < 1 || n > 1000000) {
      std::fprintf(stderr, "print_parity: bad variable count: %s\n", argv[i]);
      return 1;
    }
    sizes.push_back(n);
  }
  if (sizes.empty()) sizes = {200, 2000, 20000};
  for (long n : sizes) run(n);
  return 0;
}
