// The desktops every Linux planner is checked on (tests/support), planned as
// KDE output devices: each lists the presets, shows its own, at its place,
// scale and turn; the layout read back from the configuration sent.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "KdePlan.h"
#include "LayoutPromises.h"

namespace vantrel::kde::test {
namespace {

using monitors::test::GeneratedDesktop;
using monitors::test::GeneratedMonitor;

monitors::test::Planned PlanOnDevices(const GeneratedDesktop& desktop) {
  std::vector<OutputDevice> devices;
  for (std::size_t i = 0; i < desktop.monitors.size(); ++i) {
    const GeneratedMonitor& m = desktop.monitors[i];
    std::optional<std::size_t> current;
    if (!m.off) current = monitors::test::PresetIndex(m.modeWidth, m.modeHeight);
    devices.push_back(
        {"DP-" + std::to_string(i), !m.off, monitors::test::PresetModes(), current, m.box.x, m.box.y, m.scale, m.transform});
  }
  const auto plan = PlanModeChange(devices, 0, desktop.newWidth, desktop.newHeight);
  if (!plan) return {{}, plan.Refusal()};
  // What the configuration changes, applied to the devices.
  devices[0].currentMode = plan->mode;
  for (const ModeSet& mirror : plan->mirrors) devices[mirror.device].currentMode = mirror.mode;
  for (const Placement& move : plan->moves) {
    devices[move.device].x = move.x;
    devices[move.device].y = move.y;
  }
  monitors::test::Planned planned;
  for (const OutputDevice& d : devices) planned.after.push_back(LogicalBox(d, d.modes[*d.currentMode]));
  return planned;
}

TEST(Desktops, KdeLaysThemOutAsEveryDesktop) {
  monitors::test::ExpectEveryDesktop(PlanOnDevices, kLayoutUnits, {1.0, 1.25, 1.5, 2.0});
}

TEST(Desktops, KdeRefusesAsEveryDesktop) { monitors::test::ExpectSameRefusals(PlanOnDevices, true); }

}  // namespace
}  // namespace vantrel::kde::test
