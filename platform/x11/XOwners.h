#pragma once
// Scoped owners for what Xlib and libXrandr hand out: every reply and the
// connection itself are released on every path.

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>

namespace vantrel::x11 {

struct CloseDisplay {
  void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};
struct FreeXMemory {
  void operator()(void* data) const noexcept { XFree(data); }
};
struct FreeScreenResources {
  void operator()(XRRScreenResources* r) const noexcept { XRRFreeScreenResources(r); }
};
struct FreeCrtcInfo {
  void operator()(XRRCrtcInfo* info) const noexcept { XRRFreeCrtcInfo(info); }
};
struct FreeOutputInfo {
  void operator()(XRROutputInfo* info) const noexcept { XRRFreeOutputInfo(info); }
};

using DisplayPtr = std::unique_ptr<Display, CloseDisplay>;
template <class T>
using XMemoryPtr = std::unique_ptr<T, FreeXMemory>;
using ScreenResourcesPtr = std::unique_ptr<XRRScreenResources, FreeScreenResources>;
using CrtcInfoPtr = std::unique_ptr<XRRCrtcInfo, FreeCrtcInfo>;
using OutputInfoPtr = std::unique_ptr<XRROutputInfo, FreeOutputInfo>;

}  // namespace vantrel::x11
