// The desktops every Linux planner is checked on (tests/support), planned as
// Mutter's state: a logical monitor for each monitor (a mirror shares the
// first one's), every mode listing the scales; the layout read back from the
// request.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "LayoutPromises.h"
#include "MutterPlan.h"

namespace vantrel::mutter::test {
namespace {

using monitors::test::GeneratedDesktop;
using monitors::test::GeneratedMonitor;

constexpr monitors::LayoutUnits kUnits = monitors::LayoutUnits::kLogicalNearest;
const std::vector<double> kScales = {1.0, 1.25, 1.5, 2.0};
constexpr std::size_t kNone = static_cast<std::size_t>(-1);  // in no logical monitor

std::string ModeId(std::int32_t width, std::int32_t height) {
  return std::to_string(width) + "x" + std::to_string(height) + "@60.000";
}

// Plans device 0's change and returns one box per monitor, in the desktop's order. logicalOf links
// each monitor to its logical monitor, because the two lists drift apart: monitors that are on,
// mirrored, off and on give 0, 0, kNone and 1.
monitors::test::Planned PlanOnState(const GeneratedDesktop& desktop) {
  DisplayState state;
  std::vector<std::size_t> logicalOf;
  for (std::size_t i = 0; i < desktop.monitors.size(); ++i) {
    const GeneratedMonitor& m = desktop.monitors[i];
    Monitor monitor{{"DP-" + std::to_string(i), "VTL", "Desk", std::to_string(i)}, {}, std::nullopt, std::nullopt,
                    false};
    // A monitor that is off gets no current mode. One that is on needs its size among
    // PresetModes(), or its logical monitor would show a monitor with no current mode.
    for (const monitors::ListedMode& mode : monitors::test::PresetModes())
      monitor.modes.push_back({ModeId(mode.width, mode.height), mode.width, mode.height, 60.0, 1.0, kScales,
                               !m.off && mode.width == m.modeWidth && mode.height == m.modeHeight, mode.preferred});
    state.monitors.push_back(monitor);
    if (m.off) {
      logicalOf.push_back(kNone);
      continue;
    }
    // A mirror adds only its spec, so logicalMonitors[0] has to exist already: the monitor it
    // copies must come earlier and be on.
    if (m.mirror) {
      state.logicalMonitors[0].monitors.push_back(monitor.spec);
      logicalOf.push_back(0);
      continue;
    }
    // Taken before the push, the size is the index the new logical monitor will get.
    logicalOf.push_back(state.logicalMonitors.size());
    state.logicalMonitors.push_back(
        {m.box.x, m.box.y, m.scale, static_cast<std::uint32_t>(m.transform), i == 0, {monitor.spec}});
  }
  const auto plan = PlanModeChange(state, 0, desktop.newWidth, desktop.newHeight);
  if (!plan) return {{}, plan.Refusal()};
  monitors::test::Planned planned;
  for (std::size_t i = 0; i < desktop.monitors.size(); ++i) {
    if (logicalOf[i] == kNone) {
      // Kept as generated, so that after[i] still belongs to monitor i.
      planned.after.push_back(desktop.monitors[i].box);
      continue;
    }
    const LogicalMonitorConfig& logical = plan->logicalMonitors[logicalOf[i]];
    int width = 0, height = 0;
    for (const MonitorAssignment& a : logical.monitors)
      if (a.connector == state.monitors[i].spec.connector) std::sscanf(a.modeId.c_str(), "%dx%d", &width, &height);
    planned.after.push_back(
        monitors::BoxAt(logical.x, logical.y, width, height, logical.scale, logical.transform, kUnits));
  }
  return planned;
}

TEST(Desktops, MutterLaysThemOutAsEveryDesktop) { monitors::test::ExpectEveryDesktop(PlanOnState, kUnits, kScales); }

TEST(Desktops, MutterRefusesAsEveryDesktop) { monitors::test::ExpectSameRefusals(PlanOnState, true); }

}  // namespace
}  // namespace vantrel::mutter::test
