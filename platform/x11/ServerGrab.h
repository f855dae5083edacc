#pragma once
// Holds the X server for one scope, so that no other client changes the
// configuration between our reading it and our changing it.

#include <X11/Xlib.h>

namespace vantrel::x11 {

class ServerGrab {
 public:
  // XGrabServer and XUngrabServer return nothing worth checking: the grab
  // cannot be refused, and errors would reach the active XErrorTrap.
  explicit ServerGrab(Display* display) : display_(display) { XGrabServer(display_); }
  ~ServerGrab() {
    XUngrabServer(display_);
    XFlush(display_);  // release the other clients now, not at the next request
  }
  ServerGrab(const ServerGrab&) = delete;
  ServerGrab& operator=(const ServerGrab&) = delete;

 private:
  Display* display_;
};

}  // namespace vantrel::x11
