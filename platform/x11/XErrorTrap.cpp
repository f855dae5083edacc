#include "XErrorTrap.h"

namespace vantrel::x11 {
namespace {

// Xlib's handler is process-wide and takes no context: the innermost trap.
XErrorTrap* active = nullptr;

}  // namespace

XErrorTrap::XErrorTrap(Display* display)
    : display_(display), previous_(XSetErrorHandler(&XErrorTrap::OnError)), outer_(active) {
  active = this;
}

XErrorTrap::~XErrorTrap() {
  // Errors of requests still in flight must land here, not in the handler
  // that comes back.
  XSync(display_, False);
  active = outer_;
  XSetErrorHandler(previous_);
}

bool XErrorTrap::Sync() {
  XSync(display_, False);
  return !Failed();
}

int XErrorTrap::OnError(Display* display, XErrorEvent* event) noexcept {
  for (XErrorTrap* trap = active; trap != nullptr; trap = trap->outer_) {
    if (trap->display_ != display) continue;
    if (trap->errorCode_ == 0) trap->errorCode_ = event->error_code == 0 ? 1 : event->error_code;
    return 0;
  }
  // Another connection's error: whoever handled those before the first trap
  // still does.
  XErrorTrap* outermost = active;
  while (outermost != nullptr && outermost->outer_ != nullptr) outermost = outermost->outer_;
  if (outermost == nullptr || outermost->previous_ == nullptr) return 0;
  return outermost->previous_(display, event);
}

}  // namespace vantrel::x11
