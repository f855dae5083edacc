#include "MutterPlan.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "MonitorPlan.h"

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

// The monitor's mode of exactly width x height, at the refresh rate closest
// to the one it shows now.
const MonitorMode* ModeOfSize(const Monitor& monitor, std::uint32_t width, std::uint32_t height) {
  std::vector<monitors::ListedMode> listed;
  for (const MonitorMode& mode : monitor.modes)
    listed.push_back({mode.width, mode.height, mode.refreshHz, mode.preferred});
  const MonitorMode* current = CurrentMode(monitor);
  const std::optional<std::size_t> picked = monitors::PickMode(
      listed, width, height, current ? std::optional<double>(current->refreshHz) : std::nullopt);
  return picked ? &monitor.modes[*picked] : nullptr;
}

// The scales every one of `modes` lists, as the first lists them (Mutter
// compares them to single-precision epsilon).
std::vector<double> CommonScales(const std::vector<const MonitorMode*>& modes) {
  std::vector<double> common;
  for (const double scale : modes.front()->supportedScales)
    if (std::all_of(modes.begin(), modes.end(), [scale](const MonitorMode* mode) {
          return std::any_of(mode->supportedScales.begin(), mode->supportedScales.end(),
                             [scale](double s) { return std::abs(s - scale) < 1e-6; });
        }))
      common.push_back(scale);
  return common;
}

// A logical monitor's size in the layout's units, as Mutter derives it: in a
// logical layout, the mode's size divided by the scale, rounded to the nearest
// pixel (halves away from zero).
monitors::Box BoxOf(std::int32_t x, std::int32_t y, const MonitorMode& mode, double scale,
                    std::uint32_t transform, LayoutMode layout) {
  const bool sideways = monitors::IsSideways(transform);
  double width = sideways ? mode.height : mode.width;
  double height = sideways ? mode.width : mode.height;
  if (layout == LayoutMode::kLogical) {
    width = std::round(width / scale);
    height = std::round(height / scale);
  }
  return {x, y, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

// Every logical monitor as it is, with its box; kInconsistent when one does
// not hold together.
Plan::Refusal CopyLayout(const DisplayState& state, MonitorsConfig& config,
                         std::vector<monitors::Box>& boxes) {
  for (const LogicalMonitor& logical : state.logicalMonitors) {
    if (!monitors::IsScale(logical.scale) || !monitors::IsTransform(logical.transform))
      return Plan::Refusal::kInconsistent;
    LogicalMonitorConfig out{logical.x, logical.y, logical.scale, logical.transform, logical.primary, {}};
    const MonitorMode* first = nullptr;
    for (const MonitorSpec& spec : logical.monitors) {
      const Monitor* monitor = FindBySpec(state, spec);
      const MonitorMode* mode = monitor ? CurrentMode(*monitor) : nullptr;
      if (!mode) return Plan::Refusal::kInconsistent;
      if (!first) first = mode;
      out.monitors.push_back({spec.connector, mode->id, monitor->underscanning, monitor->colorMode});
    }
    if (!first) return Plan::Refusal::kInconsistent;
    boxes.push_back(BoxOf(logical.x, logical.y, *first, logical.scale, logical.transform, state.layoutMode));
    config.logicalMonitors.push_back(std::move(out));
  }
  return Plan::Refusal::kNone;
}

// The logical monitor that shows `target`.
std::optional<std::size_t> LogicalOf(const DisplayState& state, const Monitor& target) {
  for (std::size_t i = 0; i < state.logicalMonitors.size(); ++i)
    for (const MonitorSpec& spec : state.logicalMonitors[i].monitors)
      if (spec == target.spec) return i;
  return std::nullopt;
}

// Gives every monitor of logical monitor `changed` the target's new mode
// (the target) or one of the same size (its mirrors), and the logical monitor
// a scale they all list; the refusal when one cannot.
Plan::Refusal Resize(const DisplayState& state, std::size_t changed, const Monitor& target,
                     const MonitorMode& targetMode, Plan& plan) {
  LogicalMonitorConfig& shown = plan.config.logicalMonitors[changed];
  const auto width = static_cast<std::uint32_t>(targetMode.width);
  const auto height = static_cast<std::uint32_t>(targetMode.height);
  std::vector<const MonitorMode*> modes;
  for (std::size_t m = 0; m < shown.monitors.size(); ++m) {
    const Monitor& monitor = *FindBySpec(state, state.logicalMonitors[changed].monitors[m]);
    const MonitorMode* mode = &monitor == &target ? &targetMode : ModeOfSize(monitor, width, height);
    if (!mode) {
      plan.mirror = monitor.spec.connector;
      return Plan::Refusal::kMirrorLacksMode;
    }
    shown.monitors[m].modeId = mode->id;
    modes.push_back(mode);
  }
  const std::optional<double> scale =
      monitors::ChooseScale(CommonScales(modes), shown.scale, targetMode.preferredScale);
  if (!scale) return Plan::Refusal::kNoCommonScale;
  shown.scale = *scale;
  return Plan::Refusal::kNone;
}

}  // namespace

Plan PlanModeChange(const DisplayState& state, std::size_t device, std::uint32_t width,
                    std::uint32_t height) {
  Plan plan;
  const auto refuse = [&plan](Plan::Refusal refusal) {
    plan.refusal = refusal;
    return plan;
  };
  if (device >= state.monitors.size()) return refuse(Plan::Refusal::kNotShowing);
  const Monitor& target = state.monitors[device];
  const MonitorMode* const newMode = ModeOfSize(target, width, height);
  if (!newMode) return refuse(Plan::Refusal::kNoSuchMode);
  const std::optional<std::size_t> changed = LogicalOf(state, target);
  if (!changed || !CurrentMode(target)) return refuse(Plan::Refusal::kNotShowing);

  MonitorsConfig& config = plan.config;
  config.serial = state.serial;
  std::vector<monitors::Box> boxes;
  if (const Plan::Refusal r = CopyLayout(state, config, boxes); r != Plan::Refusal::kNone) return refuse(r);
  // The box before, at the target's mode; after, at the new mode and scale.
  const LogicalMonitor& before = state.logicalMonitors[*changed];
  boxes[*changed] = BoxOf(before.x, before.y, *CurrentMode(target), before.scale, before.transform,
                          state.layoutMode);
  if (const Plan::Refusal r = Resize(state, *changed, target, *newMode, plan); r != Plan::Refusal::kNone)
    return refuse(r);
  const monitors::Box resized = BoxOf(before.x, before.y, *newMode,
                                      config.logicalMonitors[*changed].scale, before.transform,
                                      state.layoutMode);
  const std::vector<monitors::Box> placed = monitors::Relayout(boxes, *changed, resized.width, resized.height);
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
