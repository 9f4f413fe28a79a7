// queens N [RUNS]: builds the N-queens function on this system's BDD engine
// and on BuDDy, RUNS times each (default 1), and prints the solutions each
// result holds, the median construction times and their ratio.  With the
// environment variable QUEENS_VERBOSE set, each engine also writes how many
// nodes it made to the error stream.  Exit status 2 when the two results hold
// different numbers of solutions.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "queens_common.h"

double cpu_seconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string count_to_string(queens_count count) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(count % 10)));
    count /= 10;
  } while (count != 0);
  return digits;
}

namespace {

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A whole number from min to max, or -1.
int parse_count(const char* text, int min, int max) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < min || value > max) return -1;
  return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
  int n = argc >= 2 ? parse_count(argv[1], 1, 11) : -1;
  int runs = argc >= 3 ? parse_count(argv[2], 1, 100) : 1;
  if (argc < 2 || argc > 3 || n < 0 || runs < 0) {
    std::fprintf(stderr, "usage: queens N [RUNS]   (N from 1 to 11, RUNS from 1 to 100)\n");
    return 1;
  }
  std::vector<double> ours, buddy;
  queens_result last_ours{}, last_buddy{};
  for (int r = 0; r < runs; ++r) {
    last_ours = queens_tovk(n);
    last_buddy = queens_buddy(n);
    ours.push_back(last_ours.seconds);
    buddy.push_back(last_buddy.seconds);
  }
  double t_ours = median(ours), t_buddy = median(buddy);
  std::printf("N = %d\n", n);
  std::printf("tovk:  %s solutions, %ld nodes, %.4f s\n", last_ours.solutions.c_str(),
              last_ours.nodes, t_ours);
  std::printf("BuDDy: %s solutions, %ld nodes, %.4f s\n", last_buddy.solutions.c_str(),
              last_buddy.nodes, t_buddy);
  std::printf("ratio tovk/BuDDy: %.3f%s\n", t_buddy > 0 ? t_ours / t_buddy : 0.0,
              runs > 1 ? " (medians)" : "");
  return last_ours.solutions == last_buddy.solutions ? 0 : 2;
}
