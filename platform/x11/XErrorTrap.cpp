#include "XErrorTrap.h"

namespace vantrel::x11 {
namespace {

// Xlib's handlers are process-wide and take no context: the innermost trap.
XErrorTrap* active = nullptr;

}  // namespace

XErrorTrap::XErrorTrap(Display* display)
    : display_(display),
      previous_(XSetErrorHandler(&XErrorTrap::OnError)),
      previousIo_(XSetIOErrorHandler(&XErrorTrap::OnIoError)),
      outer_(active) {
  active = this;
}

XErrorTrap::~XErrorTrap() {
  active = outer_;
  XSetIOErrorHandler(previousIo_);
  XSetErrorHandler(previous_);
}

bool XErrorTrap::Sync() {
  if (!lost_) XSync(display_, False);
  return !Failed();
}

XErrorTrap* XErrorTrap::For(Display* display) noexcept {
  for (XErrorTrap* trap = active; trap != nullptr; trap = trap->outer_)
    if (trap->display_ == display) return trap;
  return nullptr;
}

XErrorTrap* XErrorTrap::Outermost() noexcept {
  XErrorTrap* trap = active;
  while (trap != nullptr && trap->outer_ != nullptr) trap = trap->outer_;
  return trap;
}

int XErrorTrap::OnError(Display* display, XErrorEvent* event) noexcept {
  if (XErrorTrap* trap = For(display)) {
    if (trap->errorCode_ == 0) trap->errorCode_ = event->error_code == 0 ? 1 : event->error_code;
    return 0;
  }
  // Another connection's error: whoever handled those before the first trap
  // still does.
  const XErrorTrap* outermost = Outermost();
  if (outermost == nullptr || outermost->previous_ == nullptr) return 0;
  return outermost->previous_(display, event);
}

// Returning lets Xlib go on to the connection's exit handler, which
// XConnection makes return as well.
int XErrorTrap::OnIoError(Display* display) noexcept {
  if (XErrorTrap* trap = For(display)) {
    trap->lost_ = true;
    return 0;
  }
  const XErrorTrap* outermost = Outermost();
  if (outermost == nullptr || outermost->previousIo_ == nullptr) return 0;
  return outermost->previousIo_(display);
}

}  // namespace vantrel::x11
