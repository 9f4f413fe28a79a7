// search [FAMILY SIZE...]: compiles charts of growing size with tovk and
// prints, per chart, its reachable situations and evolutions, the time of
// the tovk run (wall clock, .log only, best of a few runs), its time per
// evolution and its peak memory (maximum resident set of the run), then the
// time of the search alone (in this process, without the start of the
// process and the reading of the chart) and its time per evolution.
// Without arguments it runs the standard series of the four families (see
// bench/search_charts.h):
//   parallel 6..14, cycle 32..256, grid 2x8, 3x8, 4x4, 3x12, 5x5,
//   branches 6..12.
// `search parallel 10 12` runs two sizes of one family; a grid size is
// written KxM (`search grid 3x8`).  `search chains` runs the plain chain,
// the chains whose receptivities read step edges or previous values, those
// on two inputs per transition and the charts refused as unstable:
//   inputs 16, 24, 32, 64, 128, 256; waits, entries 16, 24, 32, 64, 128;
//   edges 16, 24, 32; either, both, leaves, orsi 16, 32, 64, 128;
//   ors 8, 12, 16; ring 16, 32, 64, 128; cyc 14, 18, 24; mix3re2, or2re,
//   line, linetick, orsiloop, orsiloopu 16, 32, 64, 128; or2or 16, 24, 32;
//   lineor 8, 16, 24; exclusive, exclusivex, exclusives 16, 32, 64, 128;
//   exclusivep 16, 32, 48, 64; condout 12, 16, 18, 20; condout0, condouts
//   16, 20, 24; drillA 8, 12, 16, 20; drill 16, 32; implies 16, 32, 48,
//   64; impliesp 16, 32, 48; hideorsi 8, 16, 24; hideorsix 16, 32.
// A chart the rules refuse (edges, ring, cyc) shows "refused" in place of
// its situations and evolutions; its run still counts.
//
// Words before the family add columns:
//   -gen         the run with `-c -vhdl -blif` at -O0 and at -O2: time,
//                peak memory and the bytes of the files written;
//   -equational  the run with `-equational` alone (no target): time and
//                peak memory;
//   -nosearch    leaves out the search columns (for charts whose search
//                alone is not measured).
// `search -gen chain 200 400` or `search -equational choice 512`.
//
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/search_charts.h"
#include "compiler/tovk_search.h"
#include "grafcet/parse_gt.h"
#include "utils/run_error.h"

namespace {

struct bench_case {
  std::string family;
  std::vector<int> sizes;
};

// A scratch directory of the run, removed at the end.
class scratch {
 public:
  scratch()
  {
    char pattern[] = "/tmp/tovk_search_bench_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    path = pattern;
  }
  ~scratch()
  {
    for (const std::string& name : files) std::remove((path + "/" + name).c_str());
    rmdir(path.c_str());
  }
  void write(const std::string& name, const std::string& text)
  {
    std::ofstream(path + "/" + name) << text;
    files.push_back(name);
  }
  void forget(const std::string& name) { files.push_back(name); }

  std::string path;

 private:
  std::vector<std::string> files;
};

struct run_figures {
  double seconds = 0;
  double peak_mb = 0;  // maximum resident set, in megabytes
  bool refused = false;  // the chart was refused (status 1)
};

struct bench_columns {
  bool search = true;
  bool generation = false;
  bool equational = false;
};

// Time and peak memory of one `tovk base OPTION...` run in the directory;
// exits on a failed run other than a refusal of the chart (status 1).
run_figures time_tovk(const std::string& dir, const std::string& base,
                      const std::vector<std::string>& options = {})
{
  std::cout.flush();
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    // The run's lines (the no-target warning) are not figures.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
    if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(127);
    unsetenv("DISPLAY");
    std::vector<char*> argv{const_cast<char*>("tovk"), const_cast<char*>(base.c_str())};
    for (const std::string& option : options) argv.push_back(const_cast<char*>(option.c_str()));
    argv.push_back(nullptr);
    execv(TOVK_BINARY, argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
    std::cerr << "tovk " << base << " failed" << std::endl;
    std::exit(1);
  }
  return {elapsed.count(), usage.ru_maxrss / 1024.0, WEXITSTATUS(status) == 1};
}

struct search_figures {
  search_counts counts;
  double seconds = 0;  // the search alone
  bool refused = false;
};

// The situations and evolutions of the chart, and the time of the search
// alone, by a search in this process.
search_figures measure_search(const std::string& gt_path)
{
  std::ifstream chart_text(gt_path);
  std::ostringstream log;
  class_gt_parser parser;
  parser.lexer = new gtFlexLexer(&chart_text, &log);
  search_figures figures;
  if (parser.parse(log, 0) != 0) return figures;
  tpen_BDD_fichier chart(parser.result);
  const auto start = std::chrono::steady_clock::now();
  try {
    delete genere_FBA_symbolique(chart, log, &figures.counts);
  } catch (const run_error&) {
    figures.refused = true;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  figures.seconds = elapsed.count();
  return figures;
}

// The same in a child process, so that this process does not grow with
// the searches: the peak memory of a tovk run started from it is then the
// run's own.
search_figures measure_search_apart(const std::string& gt_path)
{
  int channel[2];
  if (pipe(channel) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  std::cout.flush();
  const pid_t pid = fork();
  if (pid == 0) {
    close(channel[0]);
    const search_figures figures = measure_search(gt_path);
    const ssize_t written = write(channel[1], &figures, sizeof figures);
    _exit(written == static_cast<ssize_t>(sizeof figures) ? 0 : 1);
  }
  close(channel[1]);
  search_figures figures;
  const ssize_t got = read(channel[0], &figures, sizeof figures);
  close(channel[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (got != static_cast<ssize_t>(sizeof figures) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::cerr << "the search of " << gt_path << " failed" << std::endl;
    std::exit(1);
  }
  return figures;
}

// The bytes of the named files of the directory (0 for a missing one).
long file_bytes(const std::string& dir, const std::vector<std::string>& names)
{
  long total = 0;
  for (const std::string& name : names) {
    std::ifstream file(dir + "/" + name, std::ios::binary | std::ios::ate);
    if (file) total += static_cast<long>(file.tellg());
  }
  return total;
}

// The best of up to three runs, fewer when one takes a second or more.
run_figures best_run(const std::string& dir, const std::string& base,
                     const std::vector<std::string>& options)
{
  run_figures best = time_tovk(dir, base, options);
  for (int run = 1; run < 3 && best.seconds < 1.0; run++) {
    const run_figures again = time_tovk(dir, base, options);
    if (again.seconds < best.seconds) best = again;
  }
  return best;
}

void run_case(const bench_case& c, const bench_columns& columns)
{
  const std::string text = search_chart(c.family, c.sizes);
  if (text.empty()) {
    std::cerr << "unknown chart: " << c.family << " " << chart_size_text(c.sizes) << std::endl;
    std::exit(2);
  }
  scratch dir;
  const std::string base = c.family + chart_size_text(c.sizes);
  dir.write(base + ".gt", text);
  dir.forget(base + ".log");
  const std::vector<std::string> written{base + ".c", base + ".h", base + ".vhd", base + ".blif"};
  for (const std::string& name : written) dir.forget(name);

  std::printf("%-9s %6s", c.family.c_str(), chart_size_text(c.sizes).c_str());
  if (columns.search) {
    const search_figures search = measure_search_apart(dir.path + "/" + base + ".gt");
    const long evolutions = search.counts.evolutions;
    const run_figures best = best_run(dir.path, base, {});
    if (search.refused)
      std::printf(" %10s %11s %9.3f %9s %8.1f %9.3f %9s", "refused", "-", best.seconds, "-",
                  best.peak_mb, search.seconds, "-");
    else
      std::printf(" %10ld %11ld %9.3f %9.2f %8.1f %9.3f %9.2f", search.counts.situations,
                  evolutions, best.seconds, evolutions ? best.seconds * 1e6 / evolutions : 0.0,
                  best.peak_mb, search.seconds,
                  evolutions ? search.seconds * 1e6 / evolutions : 0.0);
  }
  if (columns.generation) {
    for (const char* level : {"-O0", "-O2"}) {
      const run_figures run = best_run(dir.path, base, {"-c", "-vhdl", "-blif", level});
      std::printf(" %9.3f %8.1f %10ld", run.seconds, run.peak_mb, file_bytes(dir.path, written));
    }
  }
  if (columns.equational) {
    const run_figures run = best_run(dir.path, base, {"-equational"});
    std::printf(" %9.3f %8.1f", run.seconds, run.peak_mb);
  }
  std::printf("\n");
  std::fflush(stdout);
}

std::vector<bench_case> standard_series()
{
  std::vector<bench_case> cases;
  for (int k = 6; k <= 14; k++) cases.push_back({"parallel", {k}});
  for (int n : {32, 64, 128, 256}) cases.push_back({"cycle", {n}});
  for (const std::vector<int>& g : std::vector<std::vector<int>>{{2, 8}, {3, 8}, {4, 4}, {3, 12}, {5, 5}})
    cases.push_back({"grid", g});
  for (int k = 6; k <= 12; k++) cases.push_back({"branches", {k}});
  return cases;
}

std::vector<bench_case> chain_series()
{
  std::vector<bench_case> cases;
  for (int n : {16, 24, 32, 64, 128, 256}) cases.push_back({"inputs", {n}});
  for (const char* family : {"waits", "entries"})
    for (int n : {16, 24, 32, 64, 128}) cases.push_back({family, {n}});
  for (int n : {16, 24, 32}) cases.push_back({"edges", {n}});
  for (const char* family : {"either", "both", "leaves", "orsi"})
    for (int n : {16, 32, 64, 128}) cases.push_back({family, {n}});
  for (int n : {8, 12, 16}) cases.push_back({"ors", {n}});
  for (int n : {16, 32, 64, 128}) cases.push_back({"ring", {n}});
  for (int k : {14, 18, 24}) cases.push_back({"cyc", {k}});
  for (const char* family : {"mix3re2", "or2re", "line", "linetick", "orsiloop", "orsiloopu"})
    for (int n : {16, 32, 64, 128}) cases.push_back({family, {n}});
  for (int n : {16, 24, 32}) cases.push_back({"or2or", {n}});
  for (int n : {8, 16, 24}) cases.push_back({"lineor", {n}});
  for (const char* family : {"exclusive", "exclusivex", "exclusives"})
    for (int n : {16, 32, 64, 128}) cases.push_back({family, {n}});
  for (int n : {16, 32, 48, 64}) cases.push_back({"exclusivep", {n}});
  // Shapes users meet whose cost the README gives among the limits, with
  // the neighbours that show what changes it.
  for (int n : {12, 16, 18, 20}) cases.push_back({"condout", {n}});
  for (const char* family : {"condout0", "condouts"})
    for (int n : {16, 20, 24}) cases.push_back({family, {n}});
  for (int n : {8, 12, 16, 20}) cases.push_back({"drillA", {n}});
  for (int n : {16, 32}) cases.push_back({"drill", {n}});
  for (int n : {16, 32, 48, 64}) cases.push_back({"implies", {n}});
  for (int n : {16, 32, 48}) cases.push_back({"impliesp", {n}});
  for (int n : {8, 16, 24}) cases.push_back({"hideorsi", {n}});
  for (int n : {16, 32}) cases.push_back({"hideorsix", {n}});
  return cases;
}

}  // namespace

int main(int argc, char** argv)
{
  bench_columns columns;
  int first = 1;
  for (; first < argc && argv[first][0] == '-'; first++) {
    const std::string word = argv[first];
    if (word == "-gen") {
      columns.generation = true;
    } else if (word == "-equational") {
      columns.equational = true;
    } else if (word == "-nosearch") {
      columns.search = false;
    } else {
      std::cerr << "usage: search [-gen] [-equational] [-nosearch] [chains | FAMILY SIZE...]" << std::endl;
      return 2;
    }
  }
  std::vector<bench_case> cases;
  if (first >= argc) {
    cases = standard_series();
  } else if (first + 1 == argc && std::string(argv[first]) == "chains") {
    cases = chain_series();
  } else {
    for (int k = first + 1; k < argc; k++) cases.push_back({argv[first], chart_sizes(argv[k])});
  }
  std::printf("%-9s %6s", "family", "size");
  if (columns.search)
    std::printf(" %10s %11s %9s %9s %8s %9s %9s", "situations", "evolutions", "tovk s", "us/evol",
                "peak MB", "search s", "us/evol");
  if (columns.generation)
    for (const char* level : {"O0", "O2"})
      std::printf(" %6s gen s %8s %10s", level, "peak MB", "bytes");
  if (columns.equational) std::printf(" %9s %8s", "equat. s", "peak MB");
  std::printf("\n");
  for (const bench_case& c : cases) run_case(c, columns);
  return 0;
}
