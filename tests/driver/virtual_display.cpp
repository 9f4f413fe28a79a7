#include "tests/driver/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

virtual_display::virtual_display()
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
    execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd_text.c_str(), "-nolisten", "tcp", "-noreset",
          "-screen", "0", "640x480x24", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(channel[1]);
  channel_ = channel[0];
  // The server writes its display number, then a line end, once it accepts
  // connections.  The channel stays open as long as the server runs: a server
  // whose line end meets a closed pipe dies of SIGPIPE.
  std::string text;
  pollfd ready{channel_, POLLIN, 0};
  char c = 0;
  while (pid_ > 0 && poll(&ready, 1, 10000) == 1 && read(channel_, &c, 1) == 1 && c != '\n')
    text += c;
  if (c == '\n' && !text.empty()) display_ = ":" + text;
}

virtual_display::~virtual_display()
{
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (channel_ >= 0) close(channel_);
}

void use_virtual_display_for_this_process()
{
  static virtual_display server;  // stopped when the program ends
  if (server.display().empty())
    unsetenv("DISPLAY");
  else
    setenv("DISPLAY", server.display().c_str(), 1);
}
