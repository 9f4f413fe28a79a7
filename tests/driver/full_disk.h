// The tovk command run on a full disk: a small file system of the run's own
// (a tmpfs mounted over the work directory, in a mount namespace that ends
// with the run) that holds the given files and then a filler that leaves
// only a few pages free.
#ifndef TOVK_TESTS_DRIVER_FULL_DISK_H
#define TOVK_TESTS_DRIVER_FULL_DISK_H

#include "tests/support/files.h"
#include "tests/support/process.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct full_disk_run {
  command_result result;
  // The files left in the work directory (name -> contents), read before
  // the file system goes; the filler is not among them.
  std::map<std::string, std::string> files;
};

// Writes `files` (name -> contents) into the work directory of `dir` on a
// file system of its own, fills it so that `free_pages` pages of 4096 bytes
// stay free, and runs the command there with `args`.  Nothing when this
// process may make neither a mount namespace nor a user namespace.
std::optional<full_disk_run> run_tovk_on_a_full_disk(const scratch_dir& dir,
                                                      const std::map<std::string, std::string>& files,
                                                      const std::vector<std::string>& args,
                                                      int free_pages);

#endif
