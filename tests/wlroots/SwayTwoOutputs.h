#pragma once
// Tests against a headless sway of their own with two outputs, HEADLESS-1
// and HEADLESS-2, which the test places with swaymsg.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "Process.h"
#include "SwayServer.h"
#include "WlrootsProtocol.h"

namespace vantrel::wlroots::test {

class SwayTwoOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sway_.Started()) << "sway did not start (needs root, sway, setpriv, python3)";
    service_ = std::make_unique<monitors::MonitorService>(WlrootsProtocol(sway_.Socket()));
    ASSERT_TRUE(sway_.Swaymsg({"create_output"}));
    ASSERT_TRUE(::vantrel::test::WaitFor([&] { return sway_.Output("HEADLESS-2").has_value(); },
                                         std::chrono::seconds(10)));
  }

  // The device a name is listed as now.
  std::optional<std::uint32_t> Device(const std::u16string& name) {
    DisplayDevice device{};
    for (std::uint32_t i = 0; service_->EnumDisplayDevices(i, device); ++i)
      if (std::u16string(device.DeviceName) == name) return i;
    return std::nullopt;
  }

  SwayServer sway_;
  std::unique_ptr<monitors::MonitorService> service_;
};

}  // namespace vantrel::wlroots::test
