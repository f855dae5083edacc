// RandR's re-flow on thousands of generated desktops (seeded; a failure
// prints the seed and the layout): each desktop as CRTCs at the places it
// gives, shifted onto the screen; device 0 takes another preset. The plan
// keeps every promise of the re-flow every Linux desktop makes, puts nothing
// left of or above the screen's corner, and sizes the screen to the layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "LayoutPromises.h"
#include "PlanMode.h"

namespace vantrel::x11::test {
namespace {

using monitors::Box;
using monitors::test::GeneratedDesktop;

constexpr std::uint32_t kDesktops = 3000;

// The mode id of a size: one mode per size, listed by every output.
RandrId ModeId(std::int32_t width, std::int32_t height) {
  return static_cast<RandrId>(width) * 10000 + static_cast<RandrId>(height);
}

RandrScreen ScreenOf(const GeneratedDesktop& desktop) {
  std::int32_t left = 0, top = 0;
  for (const auto& m : desktop.monitors) {
    left = std::min(left, m.box.x);
    top = std::min(top, m.box.y);
  }
  RandrScreen screen;
  std::vector<RandrId> all;
  for (const auto& size : std::vector<std::pair<int, int>>{
           {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}, {1920, 1080}, {2560, 1440}}) {
    screen.modes.push_back({ModeId(size.first, size.second), static_cast<std::uint32_t>(size.first),
                            static_cast<std::uint32_t>(size.second), 60.0, false});
    all.push_back(ModeId(size.first, size.second));
  }
  for (std::size_t i = 0; i < desktop.monitors.size(); ++i) {
    const auto& m = desktop.monitors[i];
    const RandrId output = 0x100 + i;
    screen.outputs.push_back({output, "OUT-" + std::to_string(i), all, 0});
    screen.crtcs.push_back({0x40 + i, m.box.x - left, m.box.y - top,
                            {static_cast<std::uint32_t>(m.box.width), static_cast<std::uint32_t>(m.box.height)},
                            ModeId(m.modeWidth, m.modeHeight), m.transform ? kRotate90 : std::uint16_t{1}, {output}});
  }
  screen.minSize = {64, 64};
  screen.maxSize = {32767, 32767};
  return screen;
}

TEST(GeneratedLayouts, RandrPlanKeepsThePromisesOnTheScreen) {
  int failures = 0;
  for (std::uint32_t seed = 1; seed <= kDesktops && failures < 5; ++seed) {
    const GeneratedDesktop desktop = monitors::test::GenerateDesktop(seed, monitors::LayoutUnits::kPhysical, {1.0});
    const RandrScreen screen = ScreenOf(desktop);
    const auto plan = PlanModeChange(screen, 0, static_cast<std::uint32_t>(desktop.newWidth),
                                     static_cast<std::uint32_t>(desktop.newHeight));
    ASSERT_TRUE(plan) << "seed " << seed << ": " << plan.Refusal().reason;
    std::vector<Box> before, after;
    for (const RandrCrtc& c : screen.crtcs) {
      const Box box{c.x, c.y, static_cast<std::int32_t>(c.size.width), static_cast<std::int32_t>(c.size.height)};
      before.push_back(box);
      after.push_back(box);
    }
    const bool turned = desktop.monitors[0].transform != 0;
    const std::int32_t width = turned ? desktop.newHeight : desktop.newWidth;
    const std::int32_t height = turned ? desktop.newWidth : desktop.newHeight;
    after[0] = {plan->device.x, plan->device.y, width, height};
    for (const CrtcSetting& moved : plan->moved) {
      after[moved.crtc].x = moved.x;
      after[moved.crtc].y = moved.y;
    }
    std::string broken = monitors::test::BrokenPromises(before, 0, width, height, after);
    std::int64_t right = 0, bottom = 0;
    for (const Box& b : after) {
      if (b.x < 0 || b.y < 0) broken += "a CRTC left of or above the screen's corner; ";
      right = std::max<std::int64_t>(right, b.x + b.width);
      bottom = std::max<std::int64_t>(bottom, b.y + b.height);
    }
    if (plan->screen != ScreenSize{static_cast<std::uint32_t>(right), static_cast<std::uint32_t>(bottom)})
      broken += "the screen is not the layout's bounding box; ";
    if (!broken.empty()) {
      ++failures;
      ADD_FAILURE() << "seed " << seed << ": " << broken << "\n  before " << monitors::test::Describe(before)
                    << "\n  after  " << monitors::test::Describe(after);
    }
  }
}

}  // namespace
}  // namespace vantrel::x11::test
