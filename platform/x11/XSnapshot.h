#pragma once
// Reads one screen's RandR configuration from the server into plain values.

#include <cstdint>
#include <optional>

#include "RandrScreen.h"
#include "XErrorTrap.h"
#include "XOwners.h"

namespace vantrel::x11 {

// The server's time stamps of a configuration: when a client last set a
// CRTC, and when the outputs or their modes last changed.
struct RandrTimes {
  std::uint32_t set = 0;
  std::uint32_t config = 0;
  bool operator==(const RandrTimes&) const = default;
};

struct RandrSnapshot {
  // Changes carry the configuration time, so the server refuses them should
  // the configuration have moved on since.
  RandrTimes times;
  RandrScreen screen;
};

// The default screen's configuration now (not a cached one), or nothing when
// any request fails.
std::optional<RandrSnapshot> ReadRandrSnapshot(Display* display, XErrorTrap& trap);

// Whether the configuration `snapshot` holds is still the server's, asked in
// one round trip: RandR stamps every change a client makes to a CRTC and
// every change to the outputs and their modes, but not the screen's size,
// which is compared itself, and only to the millisecond, so the CRTCs that
// were on are compared too. False as well when a request fails.
bool StillHolds(Display* display, const RandrSnapshot& snapshot);

}  // namespace vantrel::x11
