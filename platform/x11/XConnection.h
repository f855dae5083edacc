#pragma once
// A connection to an X server that has RandR 1.2 or later.

#include "XOwners.h"

namespace vantrel::x11 {

// Connects to `name` (nullptr: $DISPLAY). Empty when there is no server, it
// refuses us, or it lacks RandR 1.2. A connection lost later makes its calls
// fail instead of ending the process.
DisplayPtr OpenRandrDisplay(const char* name);

}  // namespace vantrel::x11
