#include "tests/driver/full_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The status of a child that could not make a file system of its own.
const int no_file_system = 77;
const std::size_t page = 4096;

bool write_text(const std::string& path, const std::string& text)
{
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  return !out.fail();
}

// A mount namespace of this process's own: as root directly, otherwise
// inside a user namespace in which this user is root.
bool own_mount_namespace()
{
  if (unshare(CLONE_NEWNS) == 0) return true;
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  return write_text("/proc/self/setgroups", "deny") &&
         write_text("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
         write_text("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

// Fills the folder with pages until the file system refuses one, then
// frees `free_pages` of them.
void fill(const std::string& folder, int free_pages)
{
  fs::create_directory(folder);
  const std::string block(page, 'f');
  std::vector<std::string> pages;
  for (;;) {
    const std::string name = folder + "/" + std::to_string(pages.size());
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) break;
    const bool full = write(fd, block.data(), page) != static_cast<ssize_t>(page);
    close(fd);
    if (full) {
      unlink(name.c_str());
      break;
    }
    pages.push_back(name);
  }
  for (int i = 0; i < free_pages && !pages.empty(); ++i) {
    unlink(pages.back().c_str());
    pages.pop_back();
  }
}

}  // namespace

std::optional<full_disk_run> run_tovk_on_a_full_disk(const scratch_dir& dir,
                                                      const std::map<std::string, std::string>& files,
                                                      const std::vector<std::string>& args,
                                                      int free_pages)
{
  const std::string left = dir.root() + "/left";
  const std::string status_file = dir.root() + "/status";
  const command_result child = run_in_child([&] {
    // Private mounts first, so that the tmpfs is seen by this run only and
    // goes when it ends.
    if (!own_mount_namespace() || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tovk-full-disk", dir.work().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
              "size=256k,mode=0777") != 0)
      _exit(no_file_system);
    for (const auto& file : files) dir.write(file.first, file.second);
    fill(dir.file("filler"), free_pages);
    const command_result run = run_tovk(dir, args);
    write_text(status_file, std::to_string(run.timed_out ? -2 : run.status));
    fs::create_directory(left);
    for (const auto& entry : fs::directory_iterator(dir.work()))
      if (entry.is_regular_file())
        fs::copy_file(entry.path(), fs::path(left) / entry.path().filename());
  });
  if (child.status == no_file_system) return std::nullopt;

  full_disk_run run;
  const std::string status = read_file(status_file);
  run.result.status = child.status == 0 && !status.empty() ? std::stoi(status) : -1;
  run.result.timed_out = run.result.status == -2;
  run.result.out = read_file(dir.root() + "/stdout");
  run.result.err = read_file(dir.root() + "/stderr");
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(left, ignored))
    run.files[entry.path().filename().string()] = read_file(entry.path().string());
  return run;
}
