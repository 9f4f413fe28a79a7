// Files of the tests: reading a whole file, listing a directory, and a
// private scratch directory.
#ifndef TOVK_TESTS_SUPPORT_FILES_H
#define TOVK_TESTS_SUPPORT_FILES_H

#include <set>
#include <string>
#include <vector>

// The contents of a file, byte for byte; "" when it cannot be read.
std::string read_file(const std::string& path);

// The names of the files of `directory` that end with `extension` (".gt"),
// in name order; none when the directory cannot be read.
std::vector<std::string> files_ending_with(const std::string& directory,
                                           const std::string& extension);

// The paths ("directory/name") of those files, directory after directory.
std::vector<std::string> paths_ending_with(const std::vector<std::string>& directories,
                                           const std::string& extension);

// A fresh directory made with mkdtemp, removed with everything in it when
// the object goes.  Programs run in its "work" subdirectory and the files
// of a test go there; the streams the runner captures are kept beside it,
// so that the work directory holds only what the test and the program put
// there.  A directory that cannot be made throws (the test fails).
class scratch_dir {
 public:
  scratch_dir();
  ~scratch_dir();
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;

  const std::string& root() const { return root_; }
  std::string work() const { return root_ + "/work"; }
  // The full path of a file of the work directory.
  std::string file(const std::string& path) const { return work() + "/" + path; }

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

#endif
