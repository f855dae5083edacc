#include "MutterPlan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "DisplayRecords.h"
#include "MonitorPlan.h"
#include "Utf.h"

namespace vantrel::mutter {
namespace {

const MonitorMode* CurrentMode(const Monitor& monitor) {
  for (const MonitorMode& mode : monitor.modes)
    if (mode.current) return &mode;
  return nullptr;
}

const Monitor* FindBySpec(const DisplayState& state, const MonitorSpec& spec) {
  for (const Monitor& monitor : state.monitors)
    if (monitor.spec == spec) return &monitor;
  return nullptr;
}

// The scale the new mode is shown at: the current one when the mode lists it
// (sent as Mutter lists it, which it compares to single-precision epsilon),
// else the mode's preferred one.
double ScaleFor(const MonitorMode& mode, double current) {
  for (const double supported : mode.supportedScales)
    if (std::abs(supported - current) < 1e-6) return supported;
  return mode.preferredScale;
}

// A logical monitor's size in the layout's units, as Mutter derives it: in a
// logical layout, the mode's size divided by the scale, rounded to the nearest
// pixel (halves away from zero).
monitors::Box BoxOf(std::int32_t x, std::int32_t y, const MonitorMode& mode, double scale,
                    std::uint32_t transform, LayoutMode layout) {
  const bool sideways = (transform % 2) == 1;
  double width = sideways ? mode.height : mode.width;
  double height = sideways ? mode.width : mode.height;
  if (layout == LayoutMode::kLogical && scale > 0) {
    width = std::round(width / scale);
    height = std::round(height / scale);
  }
  return {x, y, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

}  // namespace

Plan PlanModeChange(const DisplayState& state, std::size_t device, std::uint32_t width,
                    std::uint32_t height) {
  Plan plan;
  if (device >= state.monitors.size()) {
    plan.refusal = Plan::Refusal::kNotShowing;
    return plan;
  }
  const Monitor& target = state.monitors[device];
  const MonitorMode* const targetCurrent = CurrentMode(target);

  std::vector<monitors::ListedMode> listed;
  for (const MonitorMode& mode : target.modes)
    listed.push_back({mode.width, mode.height, mode.refreshHz, mode.preferred});
  const std::optional<std::size_t> picked = monitors::PickMode(
      listed, width, height,
      targetCurrent ? std::optional<double>(targetCurrent->refreshHz) : std::nullopt);
  if (!picked) {
    plan.refusal = Plan::Refusal::kNoSuchMode;
    return plan;
  }
  const MonitorMode& newMode = target.modes[*picked];

  // Every logical monitor as it is, and which one shows the device.
  MonitorsConfig& config = plan.config;
  config.serial = state.serial;
  std::vector<monitors::Box> boxes;
  std::optional<std::size_t> changed;
  for (const LogicalMonitor& logical : state.logicalMonitors) {
    LogicalMonitorConfig out{logical.x, logical.y, logical.scale, logical.transform,
                             logical.primary, {}};
    const MonitorMode* first = nullptr;
    for (const MonitorSpec& spec : logical.monitors) {
      const Monitor* monitor = FindBySpec(state, spec);
      const MonitorMode* mode = monitor ? CurrentMode(*monitor) : nullptr;
      if (!mode) {
        plan.refusal = Plan::Refusal::kInconsistent;
        return plan;
      }
      if (monitor == &target) {
        changed = config.logicalMonitors.size();
        mode = &newMode;
      }
      if (!first) first = mode;
      out.monitors.push_back({spec.connector, mode->id, monitor->underscanning, monitor->colorMode});
    }
    if (!first) {
      plan.refusal = Plan::Refusal::kInconsistent;
      return plan;
    }
    boxes.push_back(BoxOf(logical.x, logical.y, *first, logical.scale, logical.transform,
                          state.layoutMode));
    config.logicalMonitors.push_back(std::move(out));
  }
  if (!changed || !targetCurrent) {
    plan.refusal = Plan::Refusal::kNotShowing;
    return plan;
  }

  // The old box at the old mode, the new size at the new mode and scale.
  LogicalMonitorConfig& shown = config.logicalMonitors[*changed];
  const LogicalMonitor& before = state.logicalMonitors[*changed];
  boxes[*changed] =
      BoxOf(before.x, before.y, *targetCurrent, before.scale, before.transform, state.layoutMode);
  shown.scale = ScaleFor(newMode, before.scale);
  const monitors::Box resized =
      BoxOf(before.x, before.y, newMode, shown.scale, before.transform, state.layoutMode);
  const std::vector<monitors::Box> placed =
      monitors::Relayout(boxes, *changed, resized.width, resized.height);
  // Mutter takes only layouts whose top-left corner is 0,0 ("positions are
  // offset"): where the re-flow moved a monitor left of or above it, or away
  // from it, everything shifts back together.
  std::int32_t left = placed.front().x, top = placed.front().y;
  for (const monitors::Box& box : placed) {
    left = std::min(left, box.x);
    top = std::min(top, box.y);
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    config.logicalMonitors[i].x = placed[i].x - left;
    config.logicalMonitors[i].y = placed[i].y - top;
  }

  if (state.layoutModeChangeable) config.layoutMode = state.layoutMode;
  for (const Monitor& monitor : state.monitors)
    if (monitor.forLease) config.forLease.push_back(monitor.spec);
  return plan;
}

}  // namespace vantrel::mutter
