#include "MutterPlan.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "MonitorPlan.h"
#include "PlanChange.h"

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

  // Every monitor at its logical monitor's place; the logical monitor's
  // first holds it, the others mirror that one. Off: in no logical monitor,
  // or showing no mode.
  const auto indexOf = [&state](const MonitorSpec& spec) {
    return static_cast<std::size_t>(FindBySpec(state, spec) - state.monitors.data());
  };
  std::vector<monitors::Monitor> shared;
  std::vector<std::size_t> logicalOf(state.monitors.size(), state.logicalMonitors.size());
  for (std::size_t l = 0; l < state.logicalMonitors.size(); ++l)
    for (const MonitorSpec& spec : state.logicalMonitors[l].monitors)
      if (FindBySpec(state, spec)) logicalOf[indexOf(spec)] = l;
  for (std::size_t i = 0; i < state.monitors.size(); ++i) {
    const Monitor& monitor = state.monitors[i];
    const MonitorMode* current = CurrentMode(monitor);
    monitors::Monitor m;
    m.name = monitor.spec.connector;
    m.on = current && logicalOf[i] < state.logicalMonitors.size();
    for (const MonitorMode& mode : monitor.modes)
      m.modes.push_back({mode.width, mode.height, mode.refreshHz, mode.preferred});
    if (current) m.currentHz = current->refreshHz;
    if (m.on && logicalOf[i] < boxes.size()) {
      const LogicalMonitor& logical = state.logicalMonitors[logicalOf[i]];
      m.box = boxes[logicalOf[i]];
      m.scale = logical.scale;
      m.sideways = monitors::IsSideways(logical.transform);
      if (const std::size_t first = indexOf(logical.monitors.front()); first != i) m.mirrorOf = first;
    }
    shared.push_back(std::move(m));
  }

  // Mutter's own step: the logical monitor's scale, one that every new mode lists.
  const std::size_t changed = device < logicalOf.size() ? logicalOf[device] : 0;
  double scale = 1;
  const auto measure = [&](std::span<const monitors::Setting> settings, std::size_t) -> monitors::Planned<monitors::Box> {
    const LogicalMonitor& logical = state.logicalMonitors[changed];
    std::vector<const MonitorMode*> modes;
    for (const MonitorSpec& spec : logical.monitors) {
      const std::size_t i = indexOf(spec);
      modes.push_back(&state.monitors[i].modes[*settings[i].mode]);
    }
    const MonitorMode& newMode = state.monitors[device].modes[*settings[device].mode];
    const std::optional<double> common = monitors::ChooseScale(CommonScales(modes), logical.scale, newMode.preferredScale);
    if (!common) return monitors::BadMode("the monitor and its mirrors list no scale in common at that size");
    scale = *common;
    return BoxOf(logical.x, logical.y, newMode, scale, logical.transform, state.layoutMode);
  };
  const monitors::Planned<std::vector<monitors::Setting>> planned = monitors::PlanChange(
      shared, device, width, height, inconsistent, UnitsOf(state.layoutMode), measure);
  if (!planned) return planned.Refusal();

  LogicalMonitorConfig& shown = config.logicalMonitors[changed];
  shown.scale = scale;
  for (std::size_t m = 0; m < shown.monitors.size(); ++m) {
    const std::size_t i = indexOf(state.logicalMonitors[changed].monitors[m]);
    shown.monitors[m].modeId = state.monitors[i].modes[*(*planned)[i].mode].id;
  }
  std::vector<monitors::Box> placed;
  for (const LogicalMonitor& logical : state.logicalMonitors)
    placed.push_back((*planned)[indexOf(logical.monitors.front())].box);
  Place(placed, config);

  if (state.layoutModeChangeable) config.layoutMode = state.layoutMode;
  for (const Monitor& monitor : state.monitors)
    if (monitor.forLease) config.forLease.push_back(monitor.spec);
  return config;
}

}  // namespace vantrel::mutter
