// The message box on a real (virtual) display: the message reaches the
// error stream first, then the box waits for the user.
#include "tests/driver/command_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// An Xvfb server on a display number of its own choosing, stopped with the
// object.  display() is empty when no server could be started.
class virtual_display {
 public:
  virtual_display()
  {
    if (access("/usr/bin/Xvfb", X_OK) != 0) return;
    int channel[2];
    if (pipe(channel) != 0) return;
    const std::string fd_text = std::to_string(channel[1]);
    pid_ = fork();
    if (pid_ == 0) {
      close(channel[0]);
      const int none = open("/dev/null", O_RDWR);
      dup2(none, 0);
      dup2(none, 1);
      dup2(none, 2);
      execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd_text.c_str(), "-nolisten", "tcp",
            "-screen", "0", "640x480x24", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(channel[1]);
    // The server writes its display number once it accepts connections.
    pollfd ready{channel[0], POLLIN, 0};
    char number[16] = {};
    if (pid_ > 0 && poll(&ready, 1, 10000) == 1 && read(channel[0], number, sizeof number - 1) > 0) {
      std::string text = number;
      text.erase(text.find_last_not_of('\n') + 1);
      display_ = ":" + text;
    }
    close(channel[0]);
  }

  ~virtual_display()
  {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

TEST(MessageBox, ErrorStreamFirstThenTheBoxWaits)
{
  virtual_display screen;
  if (screen.display().empty()) GTEST_SKIP() << "no Xvfb server could be started";

  scratch_dir dir;
  const command_result r = run_tovk(dir, {"x%s"}, screen.display(), 3);
  EXPECT_TRUE(r.timed_out);  // the box waits to be closed
  EXPECT_EQ(r.err, "file x%s.gt not found !\n    --> break compilation processing ...\n");
}

}  // namespace
