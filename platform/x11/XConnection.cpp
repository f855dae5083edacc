#include "XConnection.h"

#include "XErrorTrap.h"

namespace vantrel::x11 {
namespace {

// Xlib's default ends the process after a fatal I/O error; returning instead
// leaves the connection dead, and every later call on it fails.
void KeepRunning(Display*, void*) noexcept {}

bool HasRandr12(Display* display) {
  XErrorTrap trap(display);
  int eventBase = 0;
  int errorBase = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) return false;
  int major = 0;
  int minor = 0;
  if (!XRRQueryVersion(display, &major, &minor)) return false;
  return trap.Sync() && (major > 1 || (major == 1 && minor >= 2));
}

}  // namespace

DisplayPtr OpenRandrDisplay(const char* name) {
  DisplayPtr display(XOpenDisplay(name));
  if (!display) return nullptr;
  XSetIOErrorExitHandler(display.get(), &KeepRunning, nullptr);
  if (!HasRandr12(display.get())) return nullptr;
  return display;
}

}  // namespace vantrel::x11
