// The encoding inside the tovk command: it comes right after parsing, so a
// text that does not parse ends the run before the chart checks.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

struct command_outcome {
  int status = -1;
  std::string errors;
};

// Runs tovk on `chart_text` saved as x.gt in a fresh directory, without a
// display.
command_outcome run_tovk(const std::string& chart_text)
{
  char pattern[] = "/tmp/tovk_compiler_XXXXXX";
  const std::string dir = mkdtemp(pattern);
  std::ofstream(dir + "/x.gt") << chart_text;
  const std::string errors_file = dir + "/errors";
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    std::FILE* err = std::freopen(errors_file.c_str(), "w", stderr);
    if (err == nullptr) _exit(127);
    unsetenv("DISPLAY");
    char* const argv[] = {const_cast<char*>(TOVK_BINARY), const_cast<char*>("x"), nullptr};
    execv(TOVK_BINARY, argv);
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  command_outcome outcome;
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errors_file);
  std::ostringstream text;
  text << in.rdbuf();
  outcome.errors = text.str();
  std::filesystem::remove_all(dir);
  return outcome;
}

// No initial step, and a receptivity naming an undeclared input.
const char* const chart_with_two_faults =
    "Name: M\n"
    "Input: \"a\" : bool EndInput:\n"
    "Output: EndOutput:\n"
    "Step: NS: 1 4 2 NS: 2 4 6 EndStep:\n"
    "Transition: 1 4 4 FR: (0) TO: (1) : \"a and b\" EndTransition:\n"
    "Link: EndLinkTable:\n"
    "Assertion: EndAssertion:\n";

TEST(EncodingInTheCommand, RefusesATextBeforeCheckingTheChart)
{
  const command_outcome outcome = run_tovk(chart_with_two_faults);
  EXPECT_EQ(outcome.status, 1);
  const std::string message =
      "ERROR: the receptivity :\"a and b\" has an uncorrect syntax!\n"
      "  --> break compilation processing ...\n\n";
  ASSERT_GE(outcome.errors.size(), message.size()) << outcome.errors;
  EXPECT_EQ(outcome.errors.substr(outcome.errors.size() - message.size()), message);
  EXPECT_EQ(outcome.errors.find("No initial step"), std::string::npos);
}

}  // namespace
