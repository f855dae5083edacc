#pragma once
// The display-settings service over KDE Plasma's output management
// (kde_output_management_v2 with kde_output_device_registry_v2's devices, or
// kde_output_device_v2 globals before KWin 6.7). Display device N is the N-th
// output device in the order announced, named after its connector.
// KDE has no test request: a test passes when the device is enabled and
// lists a mode of exactly the size asked for. A change sets that mode, moves
// the neighbours to stay adjacent, and succeeds only on the compositor's
// `applied`. Implemented with libwayland-client; this header needs no
// Wayland header.

#include <memory>

#include "MonitorService.h"

namespace vantrel::kde {

// KDE's output management on the display $WAYLAND_DISPLAY names when each
// session opens.
std::unique_ptr<monitors::Protocol> KdeProtocol();

}  // namespace vantrel::kde
