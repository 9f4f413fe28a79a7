// The window tests run on a virtual X server of their own, started once per
// test program before the first test.
#include <gtest/gtest.h>

#include "tests/driver/virtual_display.h"

namespace {

class virtual_display_environment : public ::testing::Environment {
 public:
  void SetUp() override { use_virtual_display_for_this_process(); }
};

const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new virtual_display_environment);

}  // namespace
