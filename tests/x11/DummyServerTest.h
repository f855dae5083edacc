#pragma once
// Tests on the shared dummy server. Each starts from DUMMY0 alone at
// `baseline` (1024x768 unless the test says otherwise) at the origin.

#include <gtest/gtest.h>

#include <string>

#include "RandrProtocol.h"
#include "ServerState.h"
#include "XorgServer.h"

namespace vantrel::x11::test {

class DummyServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_FALSE(SharedDummyDisplay(&why).empty()) << "the dummy server did not start: " << why;
    Reset("1024x768");
  }

  void Reset(const std::string& mode) {
    Xrandr(DisplayName(), {"--output", "DUMMY1", "--off", "--output", "DUMMY0", "--mode", mode,
                           "--pos", "0x0", "--primary"});
  }

  static const std::string& DisplayName() { return SharedDummyDisplay(); }

  monitors::MonitorService service_{RandrProtocol(SharedDummyDisplay())};
};

}  // namespace vantrel::x11::test
