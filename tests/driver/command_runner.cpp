/*
 * Runs a program as a child process inside a throwaway directory tree and collects what it
 * printed. scratch_dir owns a mkdtemp root whose "work" subdirectory is both the child's current
 * directory and the base of every path given to the file helpers. The child's standard output and
 * error go to files at the root, outside work, so listing work shows only what the program itself
 * made. run_tovk puts the binary path in front of the arguments and hands off to run_program.
 * run_program forks, redirects the standard streams, execs with a DISPLAY-filtered environment,
 * polls until exit or deadline, then reads both capture files back into a command_result.
 */
#include "tests/driver/command_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

scratch_dir::scratch_dir()
{
  // mkdtemp rewrites the trailing XXXXXX in place, so after the call the buffer of pattern holds
  // the created directory's path.
  std::string pattern = (fs::temp_directory_path() / "tovk-driver-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  fs::create_directory(work());
}

scratch_dir::~scratch_dir()
{
  // The error_code overload reports failure instead of throwing, so the destructor cannot throw
  // while a failing test unwinds.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void scratch_dir::write(const std::string& path, const std::string& text) const
{
  // Opening an existing file truncates it, so write replaces the content rather than appending.
  std::ofstream file(work() + "/" + path, std::ios::binary);
  file << text;
}

std::string scratch_dir::read(const std::string& path) const
{
  std::ifstream file(work() + "/" + path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool scratch_dir::exists(const std::string& path) const
{
  return fs::exists(work() + "/" + path);
}

void scratch_dir::make_dir(const std::string& path) const
{
  fs::create_directories(work() + "/" + path);
}

std::set<std::string> scratch_dir::entries(const std::string& path) const
{
  std::set<std::string> names;
  // directory_iterator throws filesystem_error when the path is missing or not a directory.
  for (const auto& entry : fs::directory_iterator(work() + "/" + path))
    names.insert(entry.path().filename().string());
  return names;
}

namespace {

std::string slurp(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The test's environment without DISPLAY, plus DISPLAY=display when given.
std::vector<std::string> child_environment(const std::string& display)
{
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // rfind at position 0 is a prefix test: "DISPLAY=:0" is dropped while "XDISPLAY=1" is kept.
    if (entry.rfind("DISPLAY=", 0) != 0) env.push_back(entry);
  }
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  return env;
}

// The pointers point into the buffers of texts, so texts must stay alive and unresized until
// execve; the trailing nullptr ends the array as execve requires.
std::vector<char*> c_vector(std::vector<std::string>& texts)
{
  std::vector<char*> v;
  for (std::string& t : texts) v.push_back(t.data());
  v.push_back(nullptr);
  return v;
}

}  // namespace

command_result run_tovk(const scratch_dir& dir, const std::vector<std::string>& args,
                        const std::string& display, int limit_seconds)
{
  // argv[0] doubles as the path given to execve, which does no PATH search, so TOVK_BINARY must be
  // a usable path.
  std::vector<std::string> argv_texts{TOVK_BINARY};
  argv_texts.insert(argv_texts.end(), args.begin(), args.end());
  return run_program(dir, argv_texts, display, limit_seconds);
}

command_result run_program(const scratch_dir& dir, std::vector<std::string> argv_texts,
                           const std::string& display, int limit_seconds)
{
  // Every vector is built before fork, so the child runs no allocation before exec.
  std::vector<std::string> env_texts = child_environment(display);
  std::vector<char*> argv = c_vector(argv_texts);
  std::vector<char*> envp = c_vector(env_texts);
  // The capture files sit at the root, beside work, and O_TRUNC in the child empties them on each
  // run in the same directory.
  const std::string out_path = dir.root() + "/stdout";
  const std::string err_path = dir.root() + "/stderr";
  const std::string work = dir.work();

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int none = open("/dev/null", O_RDONLY);
    // Any setup failure in the child shows up as exit status 127.
    if (out < 0 || err < 0 || none < 0 || chdir(work.c_str()) != 0) _exit(127);
    dup2(none, 0);
    dup2(out, 1);
    dup2(err, 2);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }

  command_result result;
  int wait_status = 0;
  // The child is polled with WNOHANG every 5 ms; once the deadline passes, it is sent SIGKILL, and
  // the blocking waitpid then reaps it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit_seconds);
  while (waitpid(pid, &wait_status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &wait_status, 0);
      result.timed_out = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // status stays -1 after a timeout or a death by signal, since only a normal exit sets it.
  if (!result.timed_out && WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
  result.out = slurp(out_path);
  result.err = slurp(err_path);
  return result;
}
