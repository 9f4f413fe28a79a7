// A run stopped from outside by SIGINT, SIGTERM or SIGHUP: it removes its
// temporary files and ends by that signal, and each target is either its
// previous file or the complete new one.
#include "driver/tovk_pending_file.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// A cycle of `steps` steps (an even number) crossed on t and not t in turn.
// Its automaton has one situation per step, each of whose transitions reads
// every step: the automaton's text (-intern, .fba) grows as the cube of the
// number of steps, and takes long to write.
std::string cycle_chart_text(int steps)
{
  std::string text = "Name: cycle\nInput:\n  \"t\" : bool\nEndInput:\nOutput:\nEndOutput:\nStep:\n";
  for (int s = 0; s < steps; ++s)
    text += (s == 0 ? "  IS: " : "  NS: ") + std::to_string(s + 1) + " 4 " + std::to_string(4 * s) + "\n";
  text += "EndStep:\nTransition:\n";
  for (int s = 0; s < steps; ++s)
    text += "  " + std::to_string(s + 1) + " 6 " + std::to_string(4 * s + 2) + " FR: (" +
            std::to_string(s) + ") TO: (" + std::to_string((s + 1) % steps) + ") : \"" +
            (s % 2 == 0 ? "t" : "not t") + "\"" + (s + 1 < steps ? ",\n" : "\n");
  return text + "EndTransition:\nLink:\nEndLinkTable:\nAssertion:\nEndAssertion:\n";
}

// Whether the work folder holds a file named `prefix` and six more
// characters (a temporary file of mkstemp).
bool holds_temporary_file(const scratch_dir& dir, const std::string& prefix)
{
  for (const std::string& name : dir.entries())
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
      return true;
  return false;
}

// Steps of the chart whose writing the test stops: enough that the test
// sees the .fba's temporary file (a run of about 0.3 s in an optimised
// build on an idle machine, 0.7 s under the sanitizers, a tenth of which
// is spent writing the .fba), few enough that the test takes little time
// and space (a .fba of 14 MB, 3 MB under the sanitizers).
#if defined(__SANITIZE_ADDRESS__)
constexpr int stopped_chart_steps = 100;
#else
constexpr int stopped_chart_steps = 240;
#endif

struct stopping_case {
  int signal_number;
  const char* what;
  bool ignored;  // ignored from the start, as under nohup: the run goes on
};

// A run that the test stops, in a folder of its own.
struct stopped_run {
  stopping_case how{};
  scratch_dir dir;
  std::unique_ptr<started_program> program;
  bool signalled = false;  // its temporary file was seen and the signal sent
  bool over = false;       // signalled, or ended before
};

}  // namespace

// For each signal, a run is stopped while it writes its second target
// (-lustre, -intern, -c are written in that order), in a folder holding
// previous files of every target.  The run ends by the signal and leaves
// no temporary file; the .lus, installed before the .fba's temporary was
// made, is the new one; the others are each the previous file or the
// complete new one (as a run that was not stopped writes them), the .c and
// the .h together.  A run that ignores the signal from its start completes.
TEST(StoppedRun, RemovesItsTemporaryFilesAndEndsByTheSignal)
{
  const std::string chart = cycle_chart_text(stopped_chart_steps);
  const std::vector<std::string> arguments{"cycle", "-lustre", "-intern", "-c"};
  const std::vector<std::string> targets{"cycle.lus", "cycle.fba", "cycle.c", "cycle.h"};
  std::set<std::string> expected_files{"cycle.gt", "cycle.log"};
  expected_files.insert(targets.begin(), targets.end());

  auto previous = [](const std::string& target) { return "previous " + target + "\n"; };
  std::vector<std::string> argv{tovk_binary()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());

  // The runs go at once, the reference run too, so that the test takes
  // the time of about two runs.
  const scratch_dir reference_dir;
  reference_dir.write("cycle.gt", chart);
  started_program reference_run(reference_dir, argv);
  const stopping_case cases[] = {
      {SIGTERM, "SIGTERM", false},
      {SIGINT, "SIGINT", false},
      {SIGHUP, "SIGHUP", false},
      {SIGHUP, "SIGHUP, ignored", true},
  };
  std::vector<std::unique_ptr<stopped_run>> runs;
  for (const stopping_case& how : cases) {
    runs.push_back(std::make_unique<stopped_run>());
    stopped_run& run = *runs.back();
    run.how = how;
    run.dir.write("cycle.gt", chart);
    for (const std::string& target : targets) run.dir.write(target, previous(target));
    std::vector<int> ignored;
    if (how.ignored) ignored.push_back(how.signal_number);
    run.program = std::make_unique<started_program>(run.dir, argv, ignored);
  }
  // Each run gets its signal as soon as its .fba's temporary file is seen.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  for (bool waiting = true; waiting && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    waiting = false;
    for (const std::unique_ptr<stopped_run>& run : runs) {
      if (run->over) continue;
      const bool running = run->program->running();
      if (holds_temporary_file(run->dir, "cycle.fba.")) {
        run->program->send(run->how.signal_number);
        run->signalled = run->over = true;
      } else if (!running) {
        run->over = true;
      } else {
        waiting = true;
      }
    }
  }

  const command_result reference = reference_run.wait(120);
  ASSERT_EQ(reference.status, 0) << reference.err;
  ASSERT_EQ(reference_dir.entries(), expected_files);
  // What a target of a stopped run is (files of megabytes are not shown).
  auto state = [&](const scratch_dir& dir, const std::string& target) -> std::string {
    const std::string text = dir.read(target);
    if (text == previous(target)) return "previous";
    if (text == reference_dir.read(target)) return "complete";
    return "neither previous nor complete (" + std::to_string(text.size()) + " bytes)";
  };
  for (const std::unique_ptr<stopped_run>& run : runs) {
    SCOPED_TRACE(run->how.what);
    const scratch_dir& dir = run->dir;
    const command_result result = run->program->wait(120);
    ASSERT_TRUE(run->signalled) << "the run ended (status " << result.status << ", signal "
                                << result.signal_number
                                << ") before the test saw the .fba's temporary file: the "
                                   "chart should be bigger\n" << result.err;

    EXPECT_EQ(dir.entries(), expected_files);
    EXPECT_EQ(state(dir, "cycle.lus"), "complete");
    if (run->how.ignored) {
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(result.signal_number, 0);
      for (const std::string& target : targets)
        EXPECT_EQ(state(dir, target), "complete") << target;
      continue;
    }
    EXPECT_EQ(result.signal_number, run->how.signal_number) << "status " << result.status << "\n"
                                                            << result.err;
    const std::set<std::string> either{"previous", "complete"};
    EXPECT_EQ(either.count(state(dir, "cycle.fba")), 1u) << state(dir, "cycle.fba");
    EXPECT_EQ(either.count(state(dir, "cycle.c")), 1u) << state(dir, "cycle.c");
    EXPECT_EQ(state(dir, "cycle.h"), state(dir, "cycle.c"));
  }
}

// The table of pending files, within the process: past its first block of
// names (more than sixteen files pending at once), with files installed and
// files dropped in between (their names leave it), a stopping signal
// removes every pending file, and only those, and ends the process by that
// signal.
TEST(StoppedRun, TheSignalRemovesEveryPendingFileAndOnlyThose)
{
  struct sigaction current;
  ASSERT_EQ(sigaction(SIGTERM, nullptr, &current), 0);
  if (current.sa_handler == SIG_IGN)
    GTEST_SKIP() << "the tests run with SIGTERM ignored, which their processes keep";

  const scratch_dir dir;
  const int count = 40;
  std::set<std::string> names;
  for (int k = 0; k < count; ++k) {
    names.insert("f" + std::to_string(k));
    dir.write("f" + std::to_string(k), "previous");
  }
  // f0, f4, ... are installed, f1, f5, ... dropped, and the others pending.
  const command_result result = run_in_child([&] {
    std::vector<std::unique_ptr<pending_file>> files;
    for (int k = 0; k < count; ++k) {
      files.push_back(std::make_unique<pending_file>(dir.file("f" + std::to_string(k))));
      files.back()->stream() << "new";
      if (k % 4 == 0 && !(files.back()->finish() && files.back()->install())) return;
      if (k % 4 == 1) files.back().reset();
    }
    raise(SIGTERM);
  });

  EXPECT_EQ(result.signal_number, SIGTERM) << "status " << result.status << "\n" << result.err;
  EXPECT_EQ(dir.entries(), names);
  for (int k = 0; k < count; ++k)
    EXPECT_EQ(dir.read("f" + std::to_string(k)), k % 4 == 0 ? "new" : "previous") << k;
}
