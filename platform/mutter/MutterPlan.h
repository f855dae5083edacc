#pragma once
// The request that gives one monitor a new mode and keeps everything else:
// decided on a DisplayState, with no bus.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "MutterState.h"

namespace vantrel::mutter {

// The configuration in which monitor `device` shows a mode of exactly width x
// height (refresh closest to its current one, else the preferred, else the
// highest), at its current scale when that mode supports it, else at the
// mode's preferred scale; every logical monitor keeps its scale, transform,
// role and modes, and its place as monitors::Relayout re-flows it, the whole
// layout shifted where needed so that its top-left corner stays at 0,0 (as
// Mutter requires). Nothing when the monitor lists no
// such mode, shows no mode now (disabled), or the state does not hold
// together (a logical monitor naming a monitor with no current mode).
struct Plan {
  enum class Refusal { kNone, kNoSuchMode, kNotShowing, kInconsistent };
  Refusal refusal = Refusal::kNone;
  MonitorsConfig config;
};
Plan PlanModeChange(const DisplayState& state, std::size_t device, std::uint32_t width,
                    std::uint32_t height);

}  // namespace vantrel::mutter
