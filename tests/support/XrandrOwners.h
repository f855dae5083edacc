#pragma once
// Scoped owners for what libXrandr hands out, for the tests and benchmarks
// that read a server's state the way xrandr does (the program itself speaks
// RandR through XCB).

#include <X11/extensions/Xrandr.h>

#include <memory>

namespace vantrel::x11 {

struct FreeScreenResources {
  void operator()(XRRScreenResources* r) const noexcept { XRRFreeScreenResources(r); }
};
struct FreeCrtcInfo {
  void operator()(XRRCrtcInfo* info) const noexcept { XRRFreeCrtcInfo(info); }
};
struct FreeOutputInfo {
  void operator()(XRROutputInfo* info) const noexcept { XRRFreeOutputInfo(info); }
};

using ScreenResourcesPtr = std::unique_ptr<XRRScreenResources, FreeScreenResources>;
using CrtcInfoPtr = std::unique_ptr<XRRCrtcInfo, FreeCrtcInfo>;
using OutputInfoPtr = std::unique_ptr<XRROutputInfo, FreeOutputInfo>;

}  // namespace vantrel::x11
