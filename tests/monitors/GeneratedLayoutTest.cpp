// The re-flow on thousands of generated desktops (seeded; a failure prints
// the seed and the layout): whatever the arrangement, the promises hold —
// neighbours keep their side of the changed monitor where a place is free
// there, nothing overlaps, a connected desktop stays connected.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "LayoutPromises.h"
#include "MonitorPlan.h"

namespace vantrel::monitors::test {
namespace {

constexpr std::uint32_t kDesktops = 5000;

TEST(GeneratedLayouts, RelayoutKeepsItsPromises) {
  int failures = 0;
  for (std::uint32_t seed = 1; seed <= kDesktops && failures < 5; ++seed) {
    const GeneratedDesktop desktop = GenerateDesktop(seed, LayoutUnits::kLogicalNearest, {1.0, 1.25, 1.5, 2.0});
    const GeneratedMonitor& first = desktop.monitors.front();
    const Box grown = BoxAt(first.box.x, first.box.y, desktop.newWidth, desktop.newHeight, first.scale,
                            first.transform, LayoutUnits::kLogicalNearest);
    const std::vector<Box> before = desktop.Boxes();
    const std::vector<Box> after = Relayout(before, 0, grown.width, grown.height);
    const std::string broken = BrokenPromises(before, 0, grown.width, grown.height, after);
    if (!broken.empty()) {
      ++failures;
      ADD_FAILURE() << "seed " << seed << ": " << broken << "\n  before " << Describe(before) << "\n  after  "
                    << Describe(after);
    }
  }
}

}  // namespace
}  // namespace vantrel::monitors::test
