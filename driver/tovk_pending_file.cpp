#include "driver/tovk_pending_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The temporary files not yet installed or removed, which a run that ends
// before them must remove: at std::exit (atexit) and on the signals that
// stop a run from outside.  A signal handler may only make
// async-signal-safe calls (no allocation, no lock, no walk of a std::set),
// so the names are kept as C strings in a table of atomic pointers, which
// the handler reads whole since they are lock-free.  A slot holds the
// c_str() of a pending_file's temporary name from the moment the file
// exists until it is renamed or removed, and is cleared before the string
// changes.  The table is a chain of blocks that grows outside the handler
// and is never freed, so that the handler never reads freed memory and any
// number of files may be pending (the .c and .h are, together).
using name_slot = std::atomic<const char*>;
static_assert(name_slot::is_always_lock_free, "the signal handler reads the slots");

struct name_block {
  name_slot names[16]{};
  std::atomic<name_block*> next{nullptr};
};

name_block first_block;  // constant-initialised: ready before any code runs

// The signals that stop a run from outside.
constexpr int stopping_signals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t stopping_set()
{
  sigset_t set;
  sigemptyset(&set);
  for (const int s : stopping_signals) sigaddset(&set, s);
  return set;
}

// Removes every published file; async-signal-safe.
void remove_pending_files()
{
  for (name_block* block = &first_block; block != nullptr; block = block->next.load())
    for (name_slot& slot : block->names)
      if (const char* const name = slot.exchange(nullptr)) unlink(name);
}

// Removes the pending files, then ends the process by the signal that
// stopped it, as a process without handler would have ended.
void remove_and_stop(int signal_number)
{
  remove_pending_files();
  struct sigaction default_action = {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
  // The signal is blocked while its handler runs: unblocked, it ends the
  // process here.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// Once, before the first temporary file: the removal at std::exit, and the
// handler of each stopping signal whose action is the default one.  An
// ignored signal stays ignored (a run started under nohup, or in the
// background by a shell without job control, goes on), and a handler set by
// someone else is theirs.
void prepare_removal()
{
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  std::atexit(remove_pending_files);
  struct sigaction handler = {};
  handler.sa_handler = remove_and_stop;
  handler.sa_mask = stopping_set();  // one removal at a time
  for (const int s : stopping_signals) {
    struct sigaction current;
    if (sigaction(s, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
        current.sa_handler == SIG_DFL)
      sigaction(s, &handler, nullptr);
  }
}

// An empty slot of the table, grown when every slot is taken (the only
// allocation, made before the file exists).
name_slot& free_slot()
{
  for (name_block* block = &first_block;; block = block->next.load()) {
    for (name_slot& slot : block->names)
      if (slot.load() == nullptr) return slot;
    if (block->next.load() == nullptr) block->next.store(new name_block);
  }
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

// The signals are held while a file is made or renamed and its slot
// filled or cleared: a signal that comes meanwhile is delivered when the
// hold ends, once the table tells which temporary files exist.
stopping_signals_held::stopping_signals_held()
{
  const sigset_t set = stopping_set();
  sigprocmask(SIG_BLOCK, &set, &previous);
}

stopping_signals_held::~stopping_signals_held()
{
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

pending_file::pending_file(const std::string& name)
    : name_(name), final_name(replaced_file(name))
{
  struct stat previous;
  const bool replaces = stat(final_name.c_str(), &previous) == 0;
  if (replaces) failure = taken(final_name, previous);
  if (failure != 0) return;
  // <file>.XXXXXX, or <folder>/tovk.XXXXXX when the file's name is too long
  // to take the suffix.  The signals are held from mkstemp until the file
  // is published, so that no file exists that a handler does not know of.
  std::string pattern = final_name + ".XXXXXX";
  name_slot& slot = free_slot();
  const stopping_signals_held held;
  prepare_removal();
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
  temporary_name = std::move(pattern);  // no allocation between the file and its slot
  published = &slot;
  slot.store(temporary_name.c_str());
  if (fchmod(fd, replaces ? previous.st_mode & 0777 : new_file_mode()) != 0) {
    failure = errno;
    close(fd);
    discard();
    return;
  }
  try {
    out.attach(fd);
  } catch (...) {
    // Out of memory: an object whose constructor throws is not destroyed,
    // and its name may not stay in the table.
    close(fd);
    discard();
    throw;
  }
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
  const stopping_signals_held held;
  if (std::rename(temporary_name.c_str(), final_name.c_str()) != 0) {
    failure = errno;
    return false;
  }
  unpublish();
  return true;
}

void pending_file::discard()
{
  if (temporary_name.empty()) return;
  out.close();
  const stopping_signals_held held;
  std::remove(temporary_name.c_str());
  unpublish();
}

void pending_file::unpublish()
{
  published->store(nullptr);
  published = nullptr;
  temporary_name.clear();
}
