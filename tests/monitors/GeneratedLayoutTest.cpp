// The one planning step every Linux service feeds (PlanChange), on the
// desktops every planner is checked on (tests/support): the mirrors of
// monitor 0 kept out of the re-flow, taking its new box. Thousands of generated
// desktops (seeded; a failure prints the seed and the layout) keep the
// promises whatever the arrangement: neighbours keep their side of the
// changed monitor where a place is free there, nothing overlaps, a connected
// desktop stays connected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutPromises.h"
#include "MonitorPlan.h"
#include "PlanChange.h"

namespace vantrel::monitors::test {
namespace {

constexpr LayoutUnits kUnits = LayoutUnits::kLogicalNearest;

// The shared planning step itself, every monitor listing the presets.
Planned Reflow(const GeneratedDesktop& desktop) {
  std::vector<Monitor> monitors;
  for (const GeneratedMonitor& g : desktop.monitors) {
    Monitor m;
    m.name = std::to_string(monitors.size());
    m.on = !g.off;
    m.modes = PresetModes();
    m.box = g.box;
    m.scale = g.scale;
    m.sideways = IsSideways(g.transform);
    monitors.push_back(std::move(m));
  }
  const monitors::Planned<std::vector<Setting>> planned =
      PlanChange(monitors, 0, desktop.newWidth, desktop.newHeight, std::nullopt, kUnits);
  if (!planned) return {{}, planned.Refusal()};
  Planned result;
  for (const Setting& s : *planned) result.after.push_back(s.box);
  return result;
}

TEST(Desktops, PlanChangeLaysThemOutAsEveryDesktop) {
  ExpectEveryDesktop(Reflow, kUnits, {1.0, 1.25, 1.5, 2.0}, 5000);
}

TEST(Desktops, PlanChangeRefusesInTheOneOrder) { ExpectSameRefusals(Reflow, false); }

}  // namespace
}  // namespace vantrel::monitors::test
