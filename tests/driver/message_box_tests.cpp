// The message box on a real (virtual) display: the message reaches the
// error stream first, then the box waits for the user.
#include "tests/driver/virtual_display.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MessageBox, ErrorStreamFirstThenTheBoxWaits)
{
  virtual_display screen;
  if (screen.display().empty()) GTEST_SKIP() << "no Xvfb server could be started";

  scratch_dir dir;
  const command_result r = run_tovk(dir, {"x%s"}, screen.display(), 3);
  EXPECT_TRUE(r.timed_out) << "status " << r.status << ", display " << screen.display()
                           << ", output: " << r.out;  // the box waits to be closed
  EXPECT_EQ(r.err, "file x%s.gt not found !\n    --> break compilation processing ...\n");
}

}  // namespace
