// wayland-scanner's interface tables, compiled as C++ (see
// platform/wlroots/WlrInterfaces.cpp).
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include "wlr-virtual-pointer-unstable-v1-protocol.c"
