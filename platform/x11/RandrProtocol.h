#pragma once
// The display-settings service over X11 RandR 1.2 or later. Display device N
// is the N-th CRTC of the default screen, named after the first output it
// drives; a change keeps the CRTC's position, rotation and outputs and is
// stored nowhere. Implemented with Xlib and libXrandr (links X11, Xrandr);
// this header needs neither.

#include <memory>
#include <optional>
#include <string>

#include "MonitorService.h"

namespace vantrel::x11 {

// RandR on the server `displayName` (e.g. ":1"), else on the one $DISPLAY
// names when each session opens.
std::unique_ptr<monitors::Protocol> RandrProtocol(std::optional<std::string> displayName = std::nullopt);

}  // namespace vantrel::x11
