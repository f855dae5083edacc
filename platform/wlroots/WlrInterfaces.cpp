// wayland-scanner's interface tables, compiled as C++: the client header
// comes first so that its extern declarations give the tables the external
// linkage C gives them by default.
#include "wlr-output-management-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

#include "wlr-output-management-unstable-v1-protocol.c"
#include "xdg-output-unstable-v1-protocol.c"
