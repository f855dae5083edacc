#pragma once
// The request that gives one monitor a new mode and keeps everything else:
// decided on a DisplayState, with no bus.

#include <cstddef>
#include <cstdint>

#include "MonitorPlan.h"
#include "MutterState.h"

namespace vantrel::mutter {

// The configuration in which monitor `device` shows a mode of exactly width x
// height (refresh closest to its current one, else the preferred, else the
// highest). The monitors that mirror it (share its logical monitor) take a
// mode of the same size too, each at its own closest refresh, or nothing
// changes. The logical monitor keeps its scale where every new mode lists it,
// else takes one they list (monitors::ChooseScale). Every logical monitor
// keeps its transform, role and modes, and its place as monitors::Relayout
// re-flows it, the whole layout shifted where needed so that its top-left
// corner stays at 0,0 (as Mutter requires). A turned monitor stays turned:
// the size names its mode, and its box in the layout is swapped.
// Refused in the order every planner refuses (MonitorPlan.h): the state not
// holding together (a logical monitor naming a monitor with no current mode,
// a scale that is not a number above 0, a transform out of range), a size no
// request can carry, the monitor off (no mode now), it or a mirror listing no
// such mode, no scale they all list.
monitors::Planned<MonitorsConfig> PlanModeChange(const DisplayState& state, std::size_t device,
                                                 std::uint32_t width, std::uint32_t height);

}  // namespace vantrel::mutter
