// A virtual X server (Xvfb) for the tests that need a display.
//
// The server chooses a free display number itself (-displayfd), so any
// number of test processes can start one at the same time without racing
// for a number.
#ifndef TOVK_TESTS_DRIVER_VIRTUAL_DISPLAY_H
#define TOVK_TESTS_DRIVER_VIRTUAL_DISPLAY_H

#include <sys/types.h>

#include <string>

class virtual_display {
 public:
  // Starts the server and waits until it accepts connections.
  virtual_display();
  // Stops the server.
  ~virtual_display();
  virtual_display(const virtual_display&) = delete;
  virtual_display& operator=(const virtual_display&) = delete;

  // ":N", or empty when no server could be started.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  int channel_ = -1;  // read end of the pipe the server writes its number to
  std::string display_;
};

// Starts one server for the whole test program and points DISPLAY at it, so
// that no window reaches the developer's own screen; call it before the tests
// run, e.g. from a global test environment.  DISPLAY is left unset when no
// server could be started.
void use_virtual_display_for_this_process();

#endif
