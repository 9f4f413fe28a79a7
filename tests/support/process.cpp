/*
 * Starts child processes for the tests and collects how they ended. start_program builds the
 * environment and argument vectors and forks. Before execve, the child reads standard input from
 * /dev/null and writes its output and error streams to files in the scratch root. run_program and
 * started_program reap the child through wait_for, which polls it and kills it past its deadline,
 * and they read the stream files only after that. run_in_child forks without exec and keeps only
 * the error stream.
 */
#include "tests/support/process.h"
#include "utils/run_error.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

#ifndef TOVK_BINARY
#define TOVK_BINARY ""  // the command is not part of this build: runs fail with status 127
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif

// The test's environment without DISPLAY, plus DISPLAY=display when given;
// under AddressSanitizer, a memory limit goes into its options.
std::vector<std::string> child_environment(const std::string& display, long memory_limit_mb)
{
  std::vector<std::string> env;
  std::string sanitizer_options;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // A prefix test: the ASAN_OPTIONS entry is taken out and rebuilt below, and any DISPLAY entry
    // is dropped.
    if (entry.rfind("ASAN_OPTIONS=", 0) == 0)
      sanitizer_options = entry.substr(13);
    else if (entry.rfind("DISPLAY=", 0) != 0)
      env.push_back(entry);
  }
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  // With ASAN_OPTIONS=detect_leaks=0 and a limit of 512, the entry becomes
  // detect_leaks=0:hard_rss_limit_mb=512:exitcode=86.
  if (address_sanitizer && memory_limit_mb > 0)
    sanitizer_options += (sanitizer_options.empty() ? "" : ":") + std::string("hard_rss_limit_mb=") +
                         std::to_string(memory_limit_mb) +
                         ":exitcode=" + std::to_string(sanitizer_exit_status);
  if (!sanitizer_options.empty()) env.push_back("ASAN_OPTIONS=" + sanitizer_options);
  return env;
}

// The texts as a null-terminated vector for execve; valid while they live.
std::vector<char*> c_vector(std::vector<std::string>& texts)
{
  std::vector<char*> v;
  // The pointers point into the strings' own buffers, so texts must outlive the vector and stay
  // unchanged meanwhile.
  for (std::string& t : texts) v.push_back(t.data());
  v.push_back(nullptr);
  return v;
}

// How a program ended, from its wait status.
void read_wait_status(int wait_status, command_result& result)
{
  if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) result.signal_number = WTERMSIG(wait_status);
}

// Waits for the child; past the limit it is killed.  Fills status,
// signal_number and timed_out.
void wait_for(pid_t pid, int limit_seconds, command_result& result)
{
  int wait_status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit_seconds);
  // Polls every 5 ms: with WNOHANG, waitpid gives 0 while the child still runs and its pid once it
  // has been reaped.
  while (waitpid(pid, &wait_status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The blocking wait reaps the killed child; its status is not decoded, so status stays -1
      // and signal_number stays 0 on a timeout.
      waitpid(pid, &wait_status, 0);
      result.timed_out = true;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  read_wait_status(wait_status, result);
}

// How a started program's signals are set before it runs.
struct signal_setting {
  bool reset = false;        // every signal unblocked and at its default action...
  std::vector<int> ignored;  // ...but these, ignored
};

// Starts argv_texts[0] as run_program describes; gives its process id.
pid_t start_program(const scratch_dir& dir, std::vector<std::string> argv_texts,
                    const std::string& display, error_stream errors, long memory_limit_mb,
                    const signal_setting& signals = {})
{
  std::vector<std::string> env_texts = child_environment(display, memory_limit_mb);
  const bool limit_address_space = memory_limit_mb > 0 && !address_sanitizer;
  // Megabytes to bytes: 512 << 20 is 536870912. Under AddressSanitizer no rlimit is set, because
  // its shadow memory needs a large address space.
  const rlimit address_space{static_cast<rlim_t>(memory_limit_mb) << 20,
                             static_cast<rlim_t>(memory_limit_mb) << 20};
  // Everything the child needs is built before fork, since the child may not allocate between fork
  // and exec.
  std::vector<char*> argv = c_vector(argv_texts);
  std::vector<char*> envp = c_vector(env_texts);
  const std::string out_path = dir.root() + "/stdout";
  const std::string err_path = dir.root() + "/stderr";
  const std::string work = dir.work();
  const bool merged = errors == error_stream::merged_into_out;

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // With merged output both streams share one descriptor, so they land in the stdout file in the
    // order written.
    const int err = merged ? out : open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int none = open("/dev/null", O_RDONLY);
    // Status 127 is also what a failed execve gives, so a child that cannot be set up looks like a
    // command that cannot run.
    if (out < 0 || err < 0 || none < 0 || chdir(work.c_str()) != 0) _exit(127);
    if (limit_address_space && setrlimit(RLIMIT_AS, &address_space) != 0) _exit(127);
    if (signals.reset) {
      // Handled signals take their default action at exec; ignored ones
      // and the mask stay.
      for (int s = 1; s < NSIG; ++s) ::signal(s, SIG_DFL);
      // signal cannot change SIGKILL or SIGSTOP; the loop above simply goes on past those
      // failures.
      for (const int s : signals.ignored) ::signal(s, SIG_IGN);
      sigset_t none_blocked;
      sigemptyset(&none_blocked);
      sigprocmask(SIG_SETMASK, &none_blocked, nullptr);
    }
    dup2(none, 0);
    dup2(out, 1);
    dup2(err, 2);
    // There is no PATH search: argv[0] must be a path, and an empty TOVK_BINARY fails here.
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

}  // namespace

command_result run_program(const scratch_dir& dir, std::vector<std::string> argv_texts,
                           const std::string& display, int limit_seconds, error_stream errors,
                           long memory_limit_mb)
{
  const pid_t pid = start_program(dir, std::move(argv_texts), display, errors, memory_limit_mb);
  command_result result;
  wait_for(pid, limit_seconds, result);
  result.out = read_file(dir.root() + "/stdout");
  // With merged streams err stays empty, because the error text is already in out.
  if (errors == error_stream::separate) result.err = read_file(dir.root() + "/stderr");
  return result;
}

started_program::started_program(const scratch_dir& dir, std::vector<std::string> argv,
                                 const std::vector<int>& ignored_signals)
    : out_path(dir.root() + "/stdout"), err_path(dir.root() + "/stderr")
{
  pid = start_program(dir, std::move(argv), "", error_stream::separate, 0,
                      signal_setting{true, ignored_signals});
}

started_program::~started_program()
{
  if (ended) return;
  kill(pid, SIGKILL);
  waitpid(pid, &wait_status, 0);
}

bool started_program::running()
{
  // Once the child is reaped its pid may belong to another process, so ended is kept and waitpid
  // is not called again; wait() reads the saved wait_status.
  if (!ended) ended = waitpid(pid, &wait_status, WNOHANG) == pid;
  return !ended;
}

void started_program::send(int signal_number)
{
  if (running()) kill(pid, signal_number);
}

command_result started_program::wait(int limit_seconds)
{
  command_result result;
  if (ended)
    read_wait_status(wait_status, result);
  else
    wait_for(pid, limit_seconds, result);
  // Set on both paths so that the destructor does not signal the process again.
  ended = true;
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  return result;
}

std::string tovk_binary()
{
  return TOVK_BINARY;
}

command_result run_tovk(const scratch_dir& dir, const std::vector<std::string>& args,
                        const std::string& display, int limit_seconds, long memory_limit_mb)
{
  std::vector<std::string> argv{tovk_binary()};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_program(dir, argv, display, limit_seconds, error_stream::separate,
                     memory_limit_mb);
}

command_result run_tool(const scratch_dir& dir, const std::string& program,
                        const std::vector<std::string>& arguments, int limit_seconds)
{
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run_program(dir, argv, "", limit_seconds, error_stream::merged_into_out);
}

std::string find_tool(const std::string& name)
{
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // An empty PATH entry is skipped rather than read as the current directory.
    if (dir.empty()) continue;
    const std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

command_result run_in_child(const std::function<void()>& body, int limit_seconds)
{
  const scratch_dir dir;
  const std::string err_path = dir.root() + "/stderr";
  // What the test has buffered must not be written twice.
  std::cout.flush();
  std::cerr.flush();
  // Empties every C stdio output stream as well, so that neither library's buffer is copied into
  // the child.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0) _exit(127);
    dup2(err, 2);
    close(err);
    int status = 0;
    try {
      body();
    } catch (const run_error& error) {
      // As the driver ends a run: the text and its line ends, the status.
      std::cerr << error.text() << std::string(error.line_ends(), '\n');
      status = error.status();
    }
    std::cerr.flush();
    // _exit skips exit handlers and static destructors, so the child neither runs the test
    // process's cleanup nor flushes its buffers a second time.
    _exit(status);
  }
  command_result result;
  wait_for(pid, limit_seconds, result);
  // The child's output was not captured, so result.out stays empty; dir is removed only after this
  // read.
  result.err = read_file(err_path);
  return result;
}
