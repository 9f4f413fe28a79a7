#include "forms/external_program.h"

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::string create_unique_file(const std::string& directory, const std::string& prefix,
                               const std::string& suffix)
{
  std::string path = (directory.empty() ? "" : directory + "/") + prefix + "XXXXXX" + suffix;
  const int fd = mkstemps(path.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return "";
  close(fd);
  return path;
}

std::string temporary_folder()
{
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

bool run_and_wait(const std::vector<std::string>& argv)
{
  if (argv.empty() || argv[0].empty()) return false;
  std::vector<std::string> texts = argv;
  std::vector<char*> arguments;
  for (std::string& t : texts) arguments.push_back(t.data());
  arguments.push_back(nullptr);

  pid_t pid = 0;
  if (posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
    return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A program that could not be run at all after the start (glibc reports a
  // failed exec as an error of posix_spawnp; others end the child with 127).
  return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}
