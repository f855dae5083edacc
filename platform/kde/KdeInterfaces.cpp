// The interface tables wayland-scanner writes as C, compiled here as C++: the
// client headers come first so that the tables they declare extern "C" keep
// that linkage when defined.
#include "kde-output-device-v2-client-protocol.h"
#include "kde-output-management-v2-client-protocol.h"

#include "kde-output-device-v2-protocol.c"
#include "kde-output-management-v2-protocol.c"
