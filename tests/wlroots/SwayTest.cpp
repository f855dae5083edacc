// The wlroots display service against a real headless sway: every preset
// switched and read back from sway itself, refusals that leave sway and this
// process running, a second output, and the probe.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ChangeMonitorResolution.h"
#include "DisplayTrace.h"
#include "Presets.h"
#include "Process.h"
#include "ScopedEnv.h"
#include "SwayServer.h"
#include "WlrootsProtocol.h"

namespace vantrel::wlroots::test {
namespace {

class Sway : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sway_.Started()) << "sway did not start (needs root, sway, setpriv, python3)";
    service_ = std::make_unique<monitors::MonitorService>(WlrootsProtocol(sway_.Socket()));
  }

  std::optional<SwayOutput> Shown(const char* name) const { return sway_.Output(name); }

  SwayServer sway_;
  std::unique_ptr<monitors::MonitorService> service_;
};

using vantrel::test::kPresets;
using vantrel::test::Preset;
using vantrel::test::ScopedEnv;

class SwayPreset : public Sway, public ::testing::WithParamInterface<Preset> {};

TEST_P(SwayPreset, SwitchesTheFirstOutput) {
  const Preset& p = GetParam();
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, p.width, p.height));
  const std::optional<SwayOutput> shown = Shown("HEADLESS-1");
  ASSERT_TRUE(shown.has_value());
  EXPECT_TRUE(shown->active);
  EXPECT_EQ(shown->width, static_cast<std::int32_t>(p.width));
  EXPECT_EQ(shown->height, static_cast<std::int32_t>(p.height));
  EXPECT_EQ(shown->x, 0);
  EXPECT_EQ(shown->y, 0);
}

INSTANTIATE_TEST_SUITE_P(Presets, SwayPreset, ::testing::ValuesIn(kPresets),
                         [](const auto& p) { return ModeName(p.param); });

TEST_F(Sway, DeviceZeroIsTheFirstHead) {
  DisplayDevice device{};
  ASSERT_TRUE(service_->EnumDisplayDevices(0, device));
  EXPECT_EQ(std::u16string(device.DeviceName), u"HEADLESS-1");
  EXPECT_FALSE(service_->EnumDisplayDevices(1, device));
}

TEST_F(Sway, RefusesSizesTheProtocolCannotCarry) {
  const std::optional<SwayOutput> before = Shown("HEADLESS-1");
  ASSERT_TRUE(before.has_value());
  for (const auto& [w, h] : {std::pair{0u, 0u}, std::pair{0u, 768u}, std::pair{1024u, 0u},
                            std::pair{4294967295u, 4294967295u}, std::pair{2147483648u, 600u}}) {
    EXPECT_FALSE(ChangeMonitorResolution(*service_, 0, w, h)) << w << "x" << h;
  }
  EXPECT_TRUE(sway_.Running());
  EXPECT_EQ(Shown("HEADLESS-1"), before);
  // The refusals left nothing behind: the next change goes through.
  EXPECT_TRUE(ChangeMonitorResolution(*service_, 0, 1024, 768));
  EXPECT_EQ(Shown("HEADLESS-1")->width, 1024);
}

TEST_F(Sway, UnknownDeviceNameIsABadParameter) {
  DeviceMode mode{};
  mode.dmSize = kDeviceModeSize;
  mode.dmFields = kDmPelsWidth | kDmPelsHeight;
  mode.dmPelsWidth = 1024;
  mode.dmPelsHeight = 768;
  EXPECT_EQ(service_->ChangeDisplaySettingsEx(u"HDMI-A-9", mode, kCdsTest), kDispChangeBadParam);
  EXPECT_EQ(service_->ChangeDisplaySettingsEx(u"HEADLESS-1", mode, kCdsTest), kDispChangeSuccessful);
  EXPECT_EQ(service_->ChangeDisplaySettingsEx(u"HEADLESS-1", mode, 0x80), kDispChangeBadFlags);
}

// sway's manager announces its newest head first: after create_output,
// device 0 is HEADLESS-2 and device 1 HEADLESS-1, placed to its left.
TEST_F(Sway, SecondOutputChangesAloneAndNeighboursStayAdjacent) {
  ASSERT_TRUE(sway_.Swaymsg({"create_output"}));
  ASSERT_TRUE(::vantrel::test::WaitFor([&] { return Shown("HEADLESS-2").has_value(); },
                                       std::chrono::seconds(10)));
  DisplayDevice device{};
  ASSERT_TRUE(service_->EnumDisplayDevices(0, device));
  EXPECT_EQ(std::u16string(device.DeviceName), u"HEADLESS-2");
  ASSERT_TRUE(service_->EnumDisplayDevices(1, device));
  EXPECT_EQ(std::u16string(device.DeviceName), u"HEADLESS-1");
  EXPECT_FALSE(service_->EnumDisplayDevices(2, device));
  const std::optional<SwayOutput> left = Shown("HEADLESS-1");
  const std::optional<SwayOutput> right = Shown("HEADLESS-2");
  ASSERT_TRUE(left.has_value() && right.has_value());
  ASSERT_EQ(right->x, left->x + left->width);

  // The right one changes alone.
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, 1024, 768));
  const std::optional<SwayOutput> changed = Shown("HEADLESS-2");
  ASSERT_TRUE(changed.has_value());
  EXPECT_TRUE(changed->active);
  EXPECT_EQ(changed->width, 1024);
  EXPECT_EQ(changed->height, 768);
  EXPECT_EQ(changed->x, right->x);
  EXPECT_EQ(changed->y, right->y);
  EXPECT_EQ(Shown("HEADLESS-1"), left);

  // The left one grows and pushes its neighbour right (sway's headless heads
  // are "disabled" to the manager and wl_output says 0,0: their places come
  // from xdg_output).
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 1, 1920, 1080));
  EXPECT_EQ(Shown("HEADLESS-1"), (SwayOutput{"HEADLESS-1", true, left->x, left->y, 1920, 1080}));
  const std::optional<SwayOutput> kept = Shown("HEADLESS-2");
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->width, 1024);
  EXPECT_EQ(kept->height, 768);
  EXPECT_EQ(kept->x, left->x + 1920);
  EXPECT_EQ(kept->y, left->y);
}

// Shrinking either output keeps the two side by side, as sway itself shows
// them: the left one shrinking pulls its right neighbour in, the right one
// shrinking stays where it is.
TEST_F(Sway, ShrinkingKeepsTheOutputsAdjacent) {
  ASSERT_TRUE(sway_.Swaymsg({"create_output"}));
  ASSERT_TRUE(::vantrel::test::WaitFor([&] { return Shown("HEADLESS-2").has_value(); },
                                       std::chrono::seconds(10)));
  ASSERT_EQ(Shown("HEADLESS-1"), (SwayOutput{"HEADLESS-1", true, 0, 0, 1280, 720}));
  const std::optional<SwayOutput> right = Shown("HEADLESS-2");
  ASSERT_TRUE(right.has_value());
  ASSERT_EQ(right->x, 1280);

  // Device 1 is HEADLESS-1, on the left.
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 1, 800, 600));
  EXPECT_EQ(Shown("HEADLESS-1"), (SwayOutput{"HEADLESS-1", true, 0, 0, 800, 600}));
  EXPECT_EQ(Shown("HEADLESS-2"), (SwayOutput{"HEADLESS-2", true, 800, 0, right->width, right->height}));

  // Device 0 is HEADLESS-2, on the right.
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, 1024, 768));
  EXPECT_EQ(Shown("HEADLESS-1"), (SwayOutput{"HEADLESS-1", true, 0, 0, 800, 600}));
  EXPECT_EQ(Shown("HEADLESS-2"), (SwayOutput{"HEADLESS-2", true, 800, 0, 1024, 768}));
}

TEST_F(Sway, ProbeFindsTheManagerOnlyWhereOffered) {
  {
    const ScopedEnv wayland("WAYLAND_DISPLAY", sway_.Socket().c_str());
    EXPECT_NE(monitors::IfAvailable(WlrootsProtocol()), nullptr);
  }
  const ScopedEnv wayland("WAYLAND_DISPLAY", "/nonexistent/wayland-9");
  EXPECT_EQ(monitors::IfAvailable(WlrootsProtocol()), nullptr);
}

TEST_F(Sway, CompositorGoneIsAFailureNotAnExit) {
  monitors::MonitorService gone(WlrootsProtocol(sway_.Socket() + "-gone"));
  DisplayDevice device{};
  EXPECT_FALSE(gone.EnumDisplayDevices(0, device));
  EXPECT_FALSE(ChangeMonitorResolution(gone, 0, 1024, 768));
}

// With the trace on, a refusal says why: here the size no protocol request
// can carry, refused before anything is sent.
TEST_F(Sway, TheTraceSaysWhy) {
  DisplayDevice device{};
  ASSERT_TRUE(service_->EnumDisplayDevices(0, device));
  DeviceMode mode{};
  mode.dmFields = kDmPelsWidth | kDmPelsHeight;
  const std::string said = vantrel::test::DisplayTrace(
      [&] { EXPECT_EQ(service_->ChangeDisplaySettingsEx(device.DeviceName, mode, kCdsTest), kDispChangeBadMode); });
  EXPECT_NE(said.find("wlroots: HEADLESS-"), std::string::npos) << said;
  EXPECT_NE(said.find(" 0x0 test: DISP_CHANGE_BADMODE: a size the protocol cannot carry"), std::string::npos) << said;
}

}  // namespace
}  // namespace vantrel::wlroots::test
