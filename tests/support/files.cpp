/*
 * Reads files whole, lists the files of directories that end with an extension, and manages a
 * scratch directory. mkdtemp makes a fresh root under the system temporary directory, and the
 * constructor adds its "work" subdirectory. file() joins every relative path a test gives to
 * work(). The destructor removes the whole tree.
 */
#include "tests/support/files.h"

#include "tests/support/text.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

std::string read_file(const std::string& path)
{
  // When the file cannot be opened, its buffer yields no bytes, so the result is empty.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> files_ending_with(const std::string& directory,
                                           const std::string& extension)
{
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename().string();
    // The strict length test leaves out a file named just the extension, such as ".gt" itself.
    if (name.size() > extension.size() && ends_with(name, extension)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> paths_ending_with(const std::vector<std::string>& directories,
                                           const std::string& extension)
{
  std::vector<std::string> paths;
  for (const std::string& directory : directories)
    for (const std::string& name : files_ending_with(directory, extension))
      paths.push_back(directory + "/" + name);
  return paths;
}

scratch_dir::scratch_dir()
{
  std::string pattern = (fs::temp_directory_path() / "tovk-test-XXXXXX").string();
  // mkdtemp rewrites the six Xs in place, so pattern then holds the path it created.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  fs::create_directory(work());
}

scratch_dir::~scratch_dir()
{
  std::error_code ignored;
  // Errors are dropped so that the destructor cannot throw.
  fs::remove_all(root_, ignored);
}

void scratch_dir::write(const std::string& path, const std::string& text) const
{
  std::ofstream(file(path), std::ios::binary) << text;
}

std::string scratch_dir::read(const std::string& path) const { return read_file(file(path)); }

bool scratch_dir::exists(const std::string& path) const { return fs::exists(file(path)); }

void scratch_dir::make_dir(const std::string& path) const { fs::create_directories(file(path)); }

std::set<std::string> scratch_dir::entries(const std::string& path) const
{
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(file(path)))
    names.insert(entry.path().filename().string());
  return names;
}
