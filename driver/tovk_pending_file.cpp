#include "driver/tovk_pending_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

// The temporary files not yet installed or removed, for the end of a
// process that std::exit ends in the middle of a write.
std::set<std::string>& pending_names()
{
  static std::set<std::string>* names = new std::set<std::string>;  // lives to the end
  return *names;
}

void remove_pending_files()
{
  for (const std::string& name : pending_names()) std::remove(name.c_str());
  pending_names().clear();
}

void remember(const std::string& name)
{
  static const bool registered = std::atexit(remove_pending_files) == 0;
  (void)registered;
  pending_names().insert(name);
}

void forget(const std::string& name)
{
  pending_names().erase(name);
}

// Why this process may not write over a final name that exists (a folder,
// a file it may not write), or 0.
int taken(const std::string& name, const struct stat& status)
{
  if (S_ISDIR(status.st_mode)) return EISDIR;
  return access(name.c_str(), W_OK) != 0 ? errno : 0;
}

// The mode a new file gets: 0666 less the process's umask.
mode_t new_file_mode()
{
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// mkstemp on `pattern`, which then holds the file's name.
int make_temporary(std::string& pattern)
{
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd >= 0) pattern = name.data();
  return fd;
}

// The file that writing `name` replaces: the file that a symbolic link
// leads to, so that the link stays; the name itself otherwise.
std::string replaced_file(const std::string& name)
{
  struct stat status;
  if (lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return name;
  char* const resolved = realpath(name.c_str(), nullptr);
  if (resolved == nullptr) return name;
  const std::string target = resolved;
  std::free(resolved);
  return target;
}

}  // namespace

pending_file::pending_file(const std::string& name)
    : name_(name), final_name(replaced_file(name))
{
  struct stat previous;
  const bool replaces = stat(final_name.c_str(), &previous) == 0;
  if (replaces) failure = taken(final_name, previous);
  if (failure != 0) return;
  // <file>.XXXXXX, or <folder>/tovk.XXXXXX when the file's name is too long
  // to take the suffix.
  std::string pattern = final_name + ".XXXXXX";
  int fd = make_temporary(pattern);
  if (fd < 0 && errno == ENAMETOOLONG) {
    const std::string::size_type slash = final_name.rfind('/');
    pattern = (slash == std::string::npos ? "" : final_name.substr(0, slash + 1)) + "tovk.XXXXXX";
    fd = make_temporary(pattern);
  }
  if (fd < 0) {
    failure = errno;
    return;
  }
  temporary_name = pattern;
  remember(temporary_name);
  if (fchmod(fd, replaces ? previous.st_mode & 0777 : new_file_mode()) != 0) {
    failure = errno;
    close(fd);
    discard();
    return;
  }
  out.attach(fd);
}

pending_file::~pending_file()
{
  discard();
}

bool pending_file::finish()
{
  if (!out.is_open()) return false;
  const bool was_good = !out.fail();
  finished = out.close() && was_good;
  return finished;
}

bool pending_file::install()
{
  if (!finished) return false;
  if (std::rename(temporary_name.c_str(), final_name.c_str()) != 0) {
    failure = errno;
    return false;
  }
  forget(temporary_name);
  temporary_name.clear();
  return true;
}

void pending_file::discard()
{
  if (temporary_name.empty()) return;
  out.close();
  std::remove(temporary_name.c_str());
  forget(temporary_name);
  temporary_name.clear();
}
