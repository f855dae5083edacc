// The desktops every Linux planner is checked on (tests/support), planned as
// RandR CRTCs at the places they give, shifted onto the screen, each output
// listing the presets: the layout every desktop gives, nothing left of or
// above the screen's corner, and the screen sized to the layout.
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
using monitors::test::GeneratedMonitor;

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
    if (m.off) {
      screen.crtcs.push_back({0x40 + i, 0, 0, {0, 0}, kNoMode, 1, {}});
      continue;
    }
    screen.crtcs.push_back({0x40 + i, m.box.x - left, m.box.y - top,
                            {static_cast<std::uint32_t>(m.box.width), static_cast<std::uint32_t>(m.box.height)},
                            ModeId(m.modeWidth, m.modeHeight), m.transform ? kRotate90 : std::uint16_t{1}, {output}});
  }
  screen.minSize = {64, 64};
  screen.maxSize = {32767, 32767};
  return screen;
}

// The layout after the plan: each CRTC's box where the plan puts it.
monitors::test::Planned PlanOnScreen(const GeneratedDesktop& desktop) {
  const RandrScreen screen = ScreenOf(desktop);
  const auto plan = PlanModeChange(screen, 0, desktop.newWidth, desktop.newHeight);
  if (!plan) return {{}, plan.Refusal()};
  monitors::test::Planned planned;
  for (const RandrCrtc& c : screen.crtcs)
    planned.after.push_back({c.x, c.y, static_cast<std::int32_t>(c.size.width), static_cast<std::int32_t>(c.size.height)});
  const Box grown = monitors::test::NewBox(desktop, monitors::LayoutUnits::kPhysical);
  for (const CrtcSetting& set : plan->Settings()) {
    Box& box = planned.after[set.crtc];
    box.x = set.x;
    box.y = set.y;
    if (set.crtc == 0 || desktop.monitors[set.crtc].mirror) {
      box.width = grown.width;
      box.height = grown.height;
    }
  }
  return planned;
}

TEST(Desktops, RandrLaysThemOutAsEveryDesktop) {
  monitors::test::ExpectEveryDesktop(PlanOnScreen, monitors::LayoutUnits::kPhysical, {1.0});
}

TEST(Desktops, RandrRefusesAsEveryDesktop) { monitors::test::ExpectSameRefusals(PlanOnScreen, false); }

// X has no negative coordinates, and the screen fits the layout exactly.
TEST(Desktops, RandrKeepsTheCornerAndFitsTheScreen) {
  for (std::uint32_t seed = 1; seed <= kDesktops; ++seed) {
    const GeneratedDesktop desktop = monitors::test::GenerateDesktop(seed, monitors::LayoutUnits::kPhysical, {1.0});
    const auto plan = PlanModeChange(ScreenOf(desktop), 0, desktop.newWidth, desktop.newHeight);
    ASSERT_TRUE(plan) << "seed " << seed << ": " << plan.Refusal().reason;
    const std::vector<Box> after = PlanOnScreen(desktop).after;
    std::int64_t right = 0, bottom = 0;
    for (const Box& b : after) {
      ASSERT_TRUE(b.x >= 0 && b.y >= 0) << "seed " << seed << ": " << monitors::test::Describe(after);
      right = std::max<std::int64_t>(right, b.x + b.width);
      bottom = std::max<std::int64_t>(bottom, b.y + b.height);
    }
    ASSERT_EQ(plan->screen, (ScreenSize{static_cast<std::uint32_t>(right), static_cast<std::uint32_t>(bottom)}))
        << "seed " << seed;
  }
}

}  // namespace
}  // namespace vantrel::x11::test
