#pragma once
// The one planning step of a mode change on Linux, whatever service shows
// the monitors: each service describes its monitors in these records, this
// step decides, and the service sends what it returns. Check the state,
// pick the device's mode, group its mirrors, measure, re-flow the others.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "MonitorPlan.h"

namespace vantrel::monitors {

// One monitor (or CRTC) as a service reports it.
struct Monitor {
  std::string name;  // as refusals name it
  bool on = false;   // can take a mode now
  std::vector<ListedMode> modes;
  std::optional<double> currentHz;  // the refresh it shows now
  // Its place and size in the layout's units; none when it shows no mode,
  // and then it takes no part in the layout.
  std::optional<Box> box;
  double scale = 1;        // what the layout's units divide the mode by
  bool sideways = false;  // turned by 90 or 270 degrees
  // The monitor whose picture it shows by the service's own mirroring (a
  // logical monitor's first, KWin's replication source): it goes with that
  // one and takes no place of its own.
  std::optional<std::size_t> mirrorOf;
  // Lists no real choice of modes (headless and virtual outputs list only
  // the one they show): a size it does not list goes to the service's own
  // test as a size of its own.
  bool anySize = false;
};

// What one monitor is given. `mode` is an index into its modes; a monitor
// that changes with no listed mode of its size (anySize) takes `size` as a
// mode of its own. A monitor that does not change keeps its mode and moves
// to `box`'s corner.
struct Setting {
  bool changes = false;  // the device and its mirrors
  std::optional<std::size_t> mode;
  ModeSize size;
  Box box;  // its place after; nothing meaningful without a box before
};

// The service's own step between choosing the modes and the re-flow: the
// size of the changed place in the layout once `settings` (the changed ones
// filled in) are shown, or its refusal (what the service cannot hold, as a
// scale they all list). The default measures the root's mode as shown now.
using Measure = std::function<Planned<Box>(std::span<const Setting> settings, std::size_t root)>;

// The plan for device `device` to show width x height (the size names the
// mode: a turned monitor stays turned). The root is the device, or the
// monitor it mirrors by the service's mirroring; the root, the monitors that
// mirror it that way, and those on at the root's very place and size change
// together, each to the mode that shows the same picture at its own closest
// refresh. The rest keep their modes and re-flow around the root's new size
// (Relayout); the mirrors of others go with them. Refused in the one order
// (MonitorPlan.h): `inconsistent`, a size no request carries, the device off,
// the device's mode, a mirror's (MirrorLacks, the root's too), then what
// `measure` refuses. A device with no box gets its mode, and nothing moves.
Planned<std::vector<Setting>> PlanChange(std::span<const Monitor> monitors, std::size_t device,
                                         std::uint32_t width, std::uint32_t height,
                                         const std::optional<std::string>& inconsistent,
                                         LayoutUnits units, const Measure& measure = {});

// The box of monitor `m` at its place showing `size`, at `scale`, turned as
// it is: what PlanChange measures when the service gives no Measure.
Box Resized(const Monitor& m, ModeSize size, double scale, LayoutUnits units);

}  // namespace vantrel::monitors
