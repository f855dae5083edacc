// The re-flow itself on the desktops every Linux planner is checked on
// (tests/support), the way every planner uses it: the mirrors of monitor 0
// kept out of it, taking monitor 0's new box. Thousands of generated
// desktops (seeded; a failure prints the seed and the layout) keep the
// promises whatever the arrangement: neighbours keep their side of the
// changed monitor where a place is free there, nothing overlaps, a connected
// desktop stays connected.
#include <gtest/gtest.h>

#include <vector>

#include "LayoutPromises.h"
#include "MonitorPlan.h"

namespace vantrel::monitors::test {
namespace {

constexpr LayoutUnits kUnits = LayoutUnits::kLogicalNearest;

Planned Reflow(const GeneratedDesktop& desktop) {
  std::vector<Box> boxes;
  std::vector<std::size_t> laidOut;
  for (std::size_t i = 0; i < desktop.monitors.size(); ++i)
    if (!desktop.monitors[i].mirror) {
      laidOut.push_back(i);
      boxes.push_back(desktop.monitors[i].box);
    }
  const Box grown = NewBox(desktop, kUnits);
  const std::vector<Box> placed = Relayout(boxes, 0, grown.width, grown.height);
  Planned planned{std::vector<Box>(desktop.monitors.size(), placed[0]), std::nullopt};
  for (std::size_t b = 0; b < laidOut.size(); ++b) planned.after[laidOut[b]] = placed[b];
  return planned;
}

TEST(Desktops, RelayoutLaysThemOutAsEveryDesktop) { ExpectEveryDesktop(Reflow, kUnits, {1.0, 1.25, 1.5, 2.0}, 5000); }

}  // namespace
}  // namespace vantrel::monitors::test
