// The tovk command started without an argument, on the test's X display
// (a virtual X server of the test program): a user in another thread, with an X
// connection of its own, finds the window and clicks it from outside the
// process, as a real user's mouse and window manager do.

// GoogleTest comes before the X headers, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include "tests/driver/library_leaks.h"
#include "tests/driver/x_events.h"
#include "tests/support/process.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>


#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A new connection to the test's display.  A virtual server resets itself
// when its last client leaves, and refuses connections for a moment then:
// tries again for up to a second.
Display* open_display()
{
  if (std::getenv("DISPLAY") == nullptr) return nullptr;
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (Display* display = XOpenDisplay(nullptr)) return display;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return nullptr;
}

int ignore_x_error(Display*, XErrorEvent*)
{
  return 0;
}

// The viewable top-level windows of the display.
std::vector<Window> viewable_windows(Display* display)
{
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> found;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    return found;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable)
      found.push_back(children[i]);
  }
  if (children != nullptr) XFree(children);
  return found;
}

std::string title_of(Display* display, Window window)
{
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || name == nullptr) return "";
  const std::string title = name;
  XFree(name);
  return title;
}

// Waits (at most ten seconds) for a viewable top-level window that the
// predicate accepts; 0 when none came.
Window wait_for_window(Display* display, const std::function<bool(Window)>& wanted)
{
  for (int attempt = 0; attempt < 500; ++attempt) {
    for (Window w : viewable_windows(display))
      if (wanted(w)) return w;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

// Waits until no viewable window other than `main_window` is left.
bool wait_for_only(Display* display, Window main_window)
{
  for (int attempt = 0; attempt < 500; ++attempt) {
    bool others = false;
    for (Window w : viewable_windows(display)) others = others || w != main_window;
    if (!others) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Places in the main window: the centres of two of its buttons.
const int compile_x = 520 + 60, compile_y = 280 + 17;
const int quit_x = 520 + 60, quit_y = 335 + 17;

// Runs `tovk` without an argument in dir while `user` acts on its window
// (titled "tovk") from another connection; `user` answers whether it could
// do what it meant to.
command_result run_window_command(const scratch_dir& dir,
                                  const std::function<bool(Display*, Window)>& user,
                                  bool& user_succeeded)
{
  user_succeeded = false;
  std::thread user_thread([&] {
    Display* display = open_display();
    if (display == nullptr) return;
    // A window may go between listing it and asking about it: the answer is
    // then an error, which only means "no such window".
    const XErrorHandler previous_handler = XSetErrorHandler(ignore_x_error);
    const Window main_window = wait_for_window(
        display, [&](Window w) { return title_of(display, w) == "tovk"; });
    if (main_window != 0) user_succeeded = user(display, main_window);
    XCloseDisplay(display);
    XSetErrorHandler(previous_handler);
  });
  const command_result result = run_tovk(dir, {}, std::getenv("DISPLAY"), 30);
  user_thread.join();
  return result;
}

class WindowCommand : public ::testing::Test {
 protected:
  // The connection is held for the whole test, so that the server does not
  // reset itself between the runs of one test.
  void SetUp() override
  {
    display_ = open_display();
    if (display_ == nullptr) GTEST_SKIP() << "no X display: Xvfb could not be started";
    ignore_library_leaks_in_commands();
  }

  void TearDown() override
  {
    if (display_ != nullptr) XCloseDisplay(display_);
    if (had_lsan_options_)
      setenv("LSAN_OPTIONS", lsan_options_.c_str(), 1);
    else
      unsetenv("LSAN_OPTIONS");
  }

  // In a sanitizer build the command's leak checker is given the libraries'
  // leaks to ignore, through the environment that the command inherits.
  void ignore_library_leaks_in_commands()
  {
    const char* options = std::getenv("LSAN_OPTIONS");
    had_lsan_options_ = options != nullptr;
    if (had_lsan_options_) lsan_options_ = options;
    const std::string file = suppressions_.root() + "/lsan.supp";
    std::ofstream(file) << library_leak_suppressions;
    const std::string added = "suppressions=" + file + ":print_suppressions=0";
    setenv("LSAN_OPTIONS", (had_lsan_options_ ? lsan_options_ + ":" + added : added).c_str(), 1);
  }

  Display* display_ = nullptr;
  scratch_dir suppressions_;
  bool had_lsan_options_ = false;
  std::string lsan_options_;
};

// "Quit" and the close box both end the process with status 0, leaving no
// file and writing nothing.
TEST_F(WindowCommand, QuitAndCloseBoxEndWithStatusZeroAndWriteNothing)
{
  const std::pair<const char*, std::function<bool(Display*, Window)>> ways[] = {
      {"Quit",
       [](Display* d, Window w) {
         send_click(d, w, quit_x, quit_y);
         return true;
       }},
      {"close box",
       [](Display* d, Window w) {
         send_close_request(d, w);
         return true;
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.first);
    scratch_dir dir;
    bool clicked = false;
    const command_result r = run_window_command(dir, way.second, clicked);
    EXPECT_TRUE(clicked) << "no window titled \"tovk\" came up";
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(dir.entries().empty());
  }
}

// "Compile && Quit" before "Load": a message box comes up over the window,
// and once it is closed the window still answers.
TEST_F(WindowCommand, CompileBeforeLoadShowsABoxThenTheWindowGoesOn)
{
  scratch_dir dir;
  bool done = false;
  const command_result r = run_window_command(
      dir,
      [](Display* d, Window main_window) {
        send_click(d, main_window, compile_x, compile_y);
        const Window box = wait_for_window(d, [&](Window w) { return w != main_window; });
        if (box == 0) return false;
        send_close_request(d, box);
        if (!wait_for_only(d, main_window)) return false;
        send_click(d, main_window, quit_x, quit_y);
        return true;
      },
      done);
  EXPECT_TRUE(done) << "the message box did not come and go";
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(dir.entries().empty());
}

TEST(WindowCommandWithoutDisplay, EndsWithAMessageAndStatusOne)
{
  scratch_dir dir;
  const command_result r = run_tovk(dir, {});
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "ERROR: no display to show the main window on\n"
            "    --> give the chart on the command line (tovk -h lists the options)\n");
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
