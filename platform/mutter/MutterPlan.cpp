#include "MutterPlan.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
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

// How Mutter measures its layout: in a logical layout, the mode divided by
// the scale, rounded to the nearest pixel (halves away from zero).
monitors::LayoutUnits UnitsOf(LayoutMode layout) {
  return layout == LayoutMode::kLogical ? monitors::LayoutUnits::kLogicalNearest : monitors::LayoutUnits::kPhysical;
}

monitors::Box BoxOf(std::int32_t x, std::int32_t y, const MonitorMode& mode, double scale,
                    std::uint32_t transform, LayoutMode layout) {
  return monitors::BoxAt(x, y, mode.width, mode.height, scale, transform, UnitsOf(layout));
}

// Every logical monitor as it is, with its box; why not, when one does not
// hold together.
std::optional<std::string> CopyLayout(const DisplayState& state, MonitorsConfig& config,
                                      std::vector<monitors::Box>& boxes) {
  for (const LogicalMonitor& logical : state.logicalMonitors) {
    if (!monitors::IsScale(logical.scale) || !monitors::IsTransform(logical.transform))
      return "a logical monitor has no valid scale or transform";
    LogicalMonitorConfig out{logical.x, logical.y, logical.scale, logical.transform, logical.primary, {}};
    const MonitorMode* first = nullptr;
    for (const MonitorSpec& spec : logical.monitors) {
      const Monitor* monitor = FindBySpec(state, spec);
      const MonitorMode* mode = monitor ? CurrentMode(*monitor) : nullptr;
      if (!mode) return "a logical monitor shows a monitor with no current mode";
      if (!first) first = mode;
      out.monitors.push_back({spec.connector, mode->id, monitor->underscanning, monitor->colorMode});
    }
    if (!first) return "a logical monitor shows no monitor";
    boxes.push_back(BoxOf(logical.x, logical.y, *first, logical.scale, logical.transform, state.layoutMode));
    config.logicalMonitors.push_back(std::move(out));
  }
  return std::nullopt;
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
std::optional<monitors::Answer> Resize(const DisplayState& state, std::size_t changed, const Monitor& target,
                                       const MonitorMode& targetMode, MonitorsConfig& config) {
  LogicalMonitorConfig& shown = config.logicalMonitors[changed];
  const auto width = static_cast<std::uint32_t>(targetMode.width);
  const auto height = static_cast<std::uint32_t>(targetMode.height);
  std::vector<const MonitorMode*> modes;
  for (std::size_t m = 0; m < shown.monitors.size(); ++m) {
    const Monitor& monitor = *FindBySpec(state, state.logicalMonitors[changed].monitors[m]);
    const MonitorMode* mode = &monitor == &target ? &targetMode : ModeOfSize(monitor, width, height);
    if (!mode) return monitors::MirrorLacks(monitor.spec.connector);
    shown.monitors[m].modeId = mode->id;
    modes.push_back(mode);
  }
  const std::optional<double> scale =
      monitors::ChooseScale(CommonScales(modes), shown.scale, targetMode.preferredScale);
  if (!scale) return monitors::BadMode("the monitor and its mirrors list no scale in common at that size");
  shown.scale = *scale;
  return std::nullopt;
}

// The places monitors::Relayout gives, shifted together so that the
// layout's top-left corner is 0,0: Mutter takes no other ("positions are
// offset"), and the re-flow may move a monitor left of or above it, or away
// from it.
void Place(const std::vector<monitors::Box>& placed, MonitorsConfig& config) {
  std::int32_t left = placed.front().x, top = placed.front().y;
  for (const monitors::Box& box : placed) {
    left = std::min(left, box.x);
    top = std::min(top, box.y);
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    config.logicalMonitors[i].x = placed[i].x - left;
    config.logicalMonitors[i].y = placed[i].y - top;
  }
}

}  // namespace

monitors::Planned<MonitorsConfig> PlanModeChange(const DisplayState& state, std::size_t device,
                                                 std::uint32_t width, std::uint32_t height) {
  MonitorsConfig config;
  config.serial = state.serial;
  std::vector<monitors::Box> boxes;
  const std::optional<std::string> inconsistent = CopyLayout(state, config, boxes);
  // Off: in no logical monitor, or showing no mode.
  const std::optional<std::size_t> logical =
      device < state.monitors.size() ? LogicalOf(state, state.monitors[device]) : std::nullopt;
  const bool on = logical && CurrentMode(state.monitors[device]);
  if (std::optional<monitors::Answer> refusal = monitors::RefuseFirst(inconsistent, width, height, on))
    return std::move(*refusal);
  const Monitor& target = state.monitors[device];
  const MonitorMode* const newMode = ModeOfSize(target, width, height);
  if (!newMode) return monitors::BadMode(std::string(monitors::kNoSuchMode));
  const std::size_t changed = logical.value_or(0);
  // The box before, at the target's mode; after, at the new mode and scale.
  const LogicalMonitor& before = state.logicalMonitors[changed];
  boxes[changed] = BoxOf(before.x, before.y, *CurrentMode(target), before.scale, before.transform,
                          state.layoutMode);
  if (std::optional<monitors::Answer> refusal = Resize(state, changed, target, *newMode, config))
    return std::move(*refusal);
  const monitors::Box resized = BoxOf(before.x, before.y, *newMode, config.logicalMonitors[changed].scale,
                                      before.transform, state.layoutMode);
  Place(monitors::Relayout(boxes, changed, resized.width, resized.height), config);

  if (state.layoutModeChangeable) config.layoutMode = state.layoutMode;
  for (const Monitor& monitor : state.monitors)
    if (monitor.forLease) config.forLease.push_back(monitor.spec);
  return config;
}

}  // namespace vantrel::mutter
