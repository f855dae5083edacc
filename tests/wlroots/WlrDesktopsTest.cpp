// The desktops every Linux planner is checked on (tests/support), planned as
// wlroots heads: each lists the presets, shows its own, at its place, scale
// and turn; the layout read back from the configuration sent.
#include <gtest/gtest.h>

#include <vector>

#include "LayoutPromises.h"
#include "WlrPlan.h"

namespace vantrel::wlroots::test {
namespace {

using monitors::Box;
using monitors::test::GeneratedDesktop;
using monitors::test::GeneratedMonitor;

monitors::test::Planned PlanOnHeads(const GeneratedDesktop& desktop) {
  std::vector<Head> heads;
  for (std::size_t i = 0; i < desktop.monitors.size(); ++i) {
    const GeneratedMonitor& m = desktop.monitors[i];
    Head head;
    head.name = "HEAD-" + std::to_string(i);
    head.modes = monitors::test::PresetModes();
    if (!m.off) head.currentMode = monitors::test::PresetIndex(m.modeWidth, m.modeHeight);
    head.enabled = !m.off;
    head.x = m.box.x;
    head.y = m.box.y;
    head.transform = m.transform;
    head.scale = m.scale;
    heads.push_back(head);
  }
  const auto plan = PlanModeChange(heads, 0, desktop.newWidth, desktop.newHeight);
  if (!plan) return {{}, plan.Refusal()};
  monitors::test::Planned planned;
  for (std::size_t i = 0; i < heads.size(); ++i) {
    const HeadSetting& s = (*plan)[i];
    const monitors::ListedMode size = s.mode ? heads[i].modes[*s.mode] : monitors::ListedMode{};
    planned.after.push_back(monitors::BoxAt(s.x, s.y, size.width, size.height, s.scale.value_or(heads[i].scale),
                                            s.transform, kLayoutUnits));
  }
  return planned;
}

TEST(Desktops, WlrootsLaysThemOutAsEveryDesktop) {
  monitors::test::ExpectEveryDesktop(PlanOnHeads, kLayoutUnits, {1.0, 1.25, 1.5, 2.0});
}

TEST(Desktops, WlrootsRefusesAsEveryDesktop) { monitors::test::ExpectSameRefusals(PlanOnHeads, true); }

}  // namespace
}  // namespace vantrel::wlroots::test
