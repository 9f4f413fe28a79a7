// Runs the built tovk command as a user would: in a fresh temporary
// directory, with an argument vector, without a display, under a timeout.
#ifndef TOVK_TESTS_DRIVER_COMMAND_RUNNER_H
#define TOVK_TESTS_DRIVER_COMMAND_RUNNER_H

#include <set>
#include <string>
#include <vector>

// A fresh directory made with mkdtemp, removed with everything in it at the
// end of the test.  The command runs in its "work" subdirectory; its
// standard output and error stream are kept beside it.
class scratch_dir {
 public:
  scratch_dir();
  ~scratch_dir();
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;

  const std::string& root() const { return root_; }
  std::string work() const { return root_ + "/work"; }

  // Paths are relative to the work directory.
  void write(const std::string& path, const std::string& text) const;
  std::string read(const std::string& path) const;
  bool exists(const std::string& path) const;
  void make_dir(const std::string& path) const;
  // The names of the entries of a directory of the work tree.
  std::set<std::string> entries(const std::string& path = ".") const;

 private:
  std::string root_;
};

struct command_result {
  int status = -1;         // exit status; -1 when the command did not exit normally
  bool timed_out = false;  // killed after the time limit
  std::string out, err;
};

// Starts the tovk binary with the given arguments in dir.work(), with DISPLAY
// removed from the environment (or set to `display` when not empty), and
// waits at most `limit_seconds` for it.
command_result run_tovk(const scratch_dir& dir, const std::vector<std::string>& args,
                        const std::string& display = "", int limit_seconds = 60);

// The same for any program: argv[0] is its path, the other entries its
// arguments.
command_result run_program(const scratch_dir& dir, std::vector<std::string> argv,
                           const std::string& display = "", int limit_seconds = 60);

#endif
