#pragma once
// Reads one screen's RandR configuration from the server into plain values.

#include <optional>

#include "RandrScreen.h"
#include "XErrorTrap.h"
#include "XOwners.h"

namespace vantrel::x11 {

struct RandrSnapshot {
  // Changes carry its configuration time, so the server refuses them should
  // the configuration have moved on since.
  ScreenResourcesPtr resources;
  RandrScreen screen;
};

// The default screen's configuration now (not a cached one), or nothing when
// any request fails.
std::optional<RandrSnapshot> ReadRandrSnapshot(Display* display, XErrorTrap& trap);

}  // namespace vantrel::x11
