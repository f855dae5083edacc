// Monitors as people set them up, on a real headless sway: a scale or a turn
// that survives a change with the neighbour still adjacent, a mirror that
// follows, and a monitor that comes during a click. sway 1.7 announces its
// headless outputs disabled, so there the scale comes through wl_output and
// xdg_output; sway 1.10 announces them enabled, with their scale.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "ChangeMonitorResolution.h"
#include "SwayTwoOutputs.h"

namespace vantrel::wlroots::test {
namespace {

using namespace std::chrono_literals;
using ::vantrel::test::WaitFor;

class SwayDesktop : public SwayTwoOutputs {
 protected:
  // Output `name` at (x, y) showing a width x height mode at `scale`, turned
  // by `transform`; waits until sway shows it.
  bool Set(const std::string& name, int width, int height, const std::string& scale,
           const std::string& transform, int x, int y) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (!sway_.Swaymsg({"--", "output", name, "mode", "--custom", size, "scale", scale, "transform", transform,
                        "position", std::to_string(x), std::to_string(y)}))
      return false;
    return WaitFor(
        [&] {
          const std::optional<SwayOutput> o = sway_.Output(name);
          return o && o->x == x && o->y == y && sway_.Shows(name).starts_with(size + " ");
        },
        10s);
  }
};

struct SetUpCase {
  const char* name;
  const char* scale;      // as swaymsg takes it
  const char* transform;  // as swaymsg takes it
  const char* shows;      // what HEADLESS-2 shows after "1280 x 720"
  int neighbourX;         // HEADLESS-1, right of it, after
};

void PrintTo(const SetUpCase& c, std::ostream* out) { *out << c.name; }

class ScaleAndTurn : public SwayDesktop, public ::testing::WithParamInterface<SetUpCase> {};

// HEADLESS-2 at 1920x1080 with HEADLESS-1 (1280x720) touching its right
// edge; a click on "1280 x 720" for HEADLESS-2.
TEST_P(ScaleAndTurn, SurviveTheChangeWithTheNeighbourAdjacent) {
  const SetUpCase& c = GetParam();
  ASSERT_TRUE(Set("HEADLESS-2", 1920, 1080, c.scale, c.transform, 0, 0));
  const std::optional<SwayOutput> box = sway_.Output("HEADLESS-2");
  ASSERT_TRUE(box);
  ASSERT_TRUE(Set("HEADLESS-1", 1280, 720, "1", "normal", box->width, 0));
  const std::optional<std::uint32_t> changed = Device(u"HEADLESS-2");
  ASSERT_TRUE(changed);

  ASSERT_TRUE(ChangeMonitorResolution(*service_, *changed, 1280, 720));

  EXPECT_EQ(sway_.Shows("HEADLESS-2"), c.shows);
  const std::optional<SwayOutput> neighbour = sway_.Output("HEADLESS-1");
  ASSERT_TRUE(neighbour);
  EXPECT_EQ(neighbour->x, c.neighbourX);
  EXPECT_EQ(neighbour->y, 0);
  EXPECT_EQ(sway_.Shows("HEADLESS-1"), "1280x720 1.00 normal");
}

// Logical widths: 1280x720 at 1.5 is 853 (the fraction dropped), at 2 640;
// turned by 90 it is 720 wide, at 1.25 and 270 degrees 576.
INSTANTIATE_TEST_SUITE_P(
    Sway, ScaleAndTurn,
    ::testing::Values(SetUpCase{"fractional_scale", "1.5", "normal", "1280x720 1.50 normal", 853},
                      SetUpCase{"scale_two", "2", "normal", "1280x720 2.00 normal", 640},
                      SetUpCase{"turned", "1", "90", "1280x720 1.00 90", 720},
                      SetUpCase{"turned_and_scaled", "1.25", "270", "1280x720 1.25 270", 576}),
    [](const auto& p) { return std::string(p.param.name); });

// Two outputs showing the same place at the same size: the mirror follows.
TEST_F(SwayDesktop, MirrorFollows) {
  ASSERT_TRUE(Set("HEADLESS-1", 1920, 1080, "1", "normal", 0, 0));
  ASSERT_TRUE(Set("HEADLESS-2", 1920, 1080, "1", "normal", 0, 0));
  const std::optional<std::uint32_t> device = Device(u"HEADLESS-1");
  ASSERT_TRUE(device);

  ASSERT_TRUE(ChangeMonitorResolution(*service_, *device, 1024, 768));

  for (const char* name : {"HEADLESS-1", "HEADLESS-2"}) {
    EXPECT_EQ(sway_.Shows(name), "1024x768 1.00 normal") << name;
    EXPECT_EQ(sway_.Output(name), (SwayOutput{name, true, 0, 0, 1024, 768}));
  }
}

// A monitor plugged in between the test and the apply: the apply fails and
// changes nothing, and the next click works on the new layout.
TEST_F(SwayDesktop, MonitorPluggedInDuringTheClick) {
  ASSERT_TRUE(Set("HEADLESS-1", 1920, 1080, "1", "normal", 0, 0));
  ASSERT_TRUE(Set("HEADLESS-2", 1280, 720, "1", "normal", 1920, 0));
  const std::optional<std::uint32_t> index = Device(u"HEADLESS-1");
  ASSERT_TRUE(index);
  DeviceMode mode{};
  mode.dmSize = kDeviceModeSize;
  mode.dmPelsWidth = 1024;
  mode.dmPelsHeight = 768;
  mode.dmFields = kDmPelsWidth | kDmPelsHeight;
  {
    const DisplayService::Conversation click(*service_);
    DisplayDevice device{};
    ASSERT_TRUE(service_->EnumDisplayDevices(*index, device));
    ASSERT_EQ(service_->ChangeDisplaySettingsEx(device.DeviceName, mode, kCdsTest), kDispChangeSuccessful);
    ASSERT_TRUE(sway_.Swaymsg({"create_output"}));
    ASSERT_TRUE(WaitFor([&] { return sway_.Output("HEADLESS-3").has_value(); }, 10s));
    EXPECT_EQ(service_->ChangeDisplaySettingsEx(device.DeviceName, mode, 0), kDispChangeFailed);
  }
  EXPECT_EQ(sway_.Shows("HEADLESS-1"), "1920x1080 1.00 normal");
  EXPECT_EQ(sway_.Output("HEADLESS-2"), (SwayOutput{"HEADLESS-2", true, 1920, 0, 1280, 720}));

  // The new monitor may come first in the compositor's order: a device is
  // found anew on every click.
  const std::optional<std::uint32_t> now = Device(u"HEADLESS-1");
  ASSERT_TRUE(now);
  ASSERT_TRUE(ChangeMonitorResolution(*service_, *now, 1024, 768));
  EXPECT_EQ(sway_.Shows("HEADLESS-1"), "1024x768 1.00 normal");
  EXPECT_EQ(sway_.Output("HEADLESS-2"), (SwayOutput{"HEADLESS-2", true, 1024, 0, 1280, 720}));
}

}  // namespace
}  // namespace vantrel::wlroots::test
