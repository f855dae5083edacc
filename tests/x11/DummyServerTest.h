#pragma once
// Tests on the shared dummy server. Each starts from DUMMY0 alone at
// `baseline` (1024x768 unless the test says otherwise) at the origin.

#include <gtest/gtest.h>

#include <string>

#include "DummyServer.h"
#include "RandrDisplayService.h"
#include "ServerState.h"
#include "Xrandr.h"

namespace vantrel::x11::test {

class DummyServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(DisplayName().empty()) << "the dummy server did not start";
    Reset("1024x768");
  }

  void Reset(const std::string& mode) {
    Xrandr(DisplayName(), {"--output", "DUMMY1", "--off", "--output", "DUMMY0", "--mode", mode,
                           "--pos", "0x0", "--primary"});
  }

  static const std::string& DisplayName() { return DummyDisplay(); }

  RandrDisplayService service_{DummyDisplay()};
};

}  // namespace vantrel::x11::test
