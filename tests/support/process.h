// Running programs from the tests: the built tovk command, external tools
// found on PATH, and pieces of test code that end their process.
//
// Programs are started with fork and execve on an argument vector (no
// shell), in the work directory of a scratch_dir, with no standard input
// and with DISPLAY removed from the environment (or set to the display the
// test gives), and are killed once their time limit has passed.  Their
// output and error stream are collected in files beside the work directory.
#ifndef TOVK_TESTS_SUPPORT_PROCESS_H
#define TOVK_TESTS_SUPPORT_PROCESS_H

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/files.h"

struct command_result {
  int status = -1;         // exit status; -1 when the program did not exit normally
  int signal_number = 0;   // the signal that ended it, 0 when none (nor the time limit)
  bool timed_out = false;  // killed after the time limit
  std::string out, err;    // err stays empty when the streams are merged
};

// Where the program's error stream goes.
enum class error_stream { separate, merged_into_out };

// Starts argv[0] (a path) with the other entries as its arguments in
// dir.work(), and waits at most `limit_seconds` for it.  A non-zero
// `memory_limit_mb` bounds the program's memory: its address space
// (setrlimit) in a plain build; in a build with AddressSanitizer, whose
// shadow memory needs a large address space, its resident size, past which
// the sanitizer ends it with status 86 (as it does any report of its own).
command_result run_program(const scratch_dir& dir, std::vector<std::string> argv,
                           const std::string& display = "", int limit_seconds = 60,
                           error_stream errors = error_stream::separate,
                           long memory_limit_mb = 0);

// A program started as run_program starts one, without waiting for it, so
// that the test may act on it while it runs (send it a signal).  It starts
// with every signal unblocked and at its default action, but those of
// `ignored_signals`, which it ignores (as under nohup), whatever the test's
// own are (a test run in the background ignores SIGINT).  A program still
// running when the object goes is killed.
class started_program {
 public:
  started_program(const scratch_dir& dir, std::vector<std::string> argv,
                  const std::vector<int>& ignored_signals = {});
  ~started_program();
  started_program(const started_program&) = delete;
  started_program& operator=(const started_program&) = delete;

  // Whether it is still running.
  bool running();
  // Sends it the signal (a program that has ended is not signalled).
  void send(int signal_number);
  // Waits at most `limit_seconds` for it to end (then it is killed), and
  // gives how it ended and what it wrote.
  command_result wait(int limit_seconds = 60);

 private:
  std::string out_path, err_path;
  pid_t pid = -1;
  int wait_status = 0;
  bool ended = false;
};

// The built tovk command with the given arguments.
command_result run_tovk(const scratch_dir& dir, const std::vector<std::string>& args,
                        const std::string& display = "", int limit_seconds = 60,
                        long memory_limit_mb = 0);

// The path of the built tovk command ("" when it is not part of the build).
std::string tovk_binary();

// The exit status of a program ended by the sanitizer when a memory limit
// is set.
constexpr int sanitizer_exit_status = 86;

// An external tool with its arguments; its output and error stream come
// together in `out`, in the order it wrote them.
command_result run_tool(const scratch_dir& dir, const std::string& program,
                        const std::vector<std::string>& arguments, int limit_seconds = 60);

// The full path of a program found on PATH, or "".
std::string find_tool(const std::string& name);

// Runs `body` in a forked child of the test process (for code that ends
// its process) and gives its exit status and what it wrote on file
// descriptor 2; a body that returns ends the child with status 0, and a
// run_error that escapes it is reported as the tovk command reports it (its
// text and line ends on the error stream, its status).  The
// child runs the test's own code after fork, as a death test does: keep
// bodies to the code under test.
command_result run_in_child(const std::function<void()>& body, int limit_seconds = 60);

#endif
