#pragma once
// Turns X protocol errors on one connection into results: while a trap lives,
// its handler records them instead of Xlib's default, which ends the process.
// The handler it replaced comes back when it goes. One thread at a time.

#include <X11/Xlib.h>

namespace vantrel::x11 {

class XErrorTrap {
 public:
  explicit XErrorTrap(Display* display);
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // Waits until the server has answered every request so far. True when no
  // error has arrived since the trap was set or last cleared.
  bool Sync();
  bool Failed() const { return errorCode_ != 0; }
  // The first error's code (BadMatch, BadValue, ...), 0 when none.
  unsigned char ErrorCode() const { return errorCode_; }
  void Clear() { errorCode_ = 0; }

 private:
  static int OnError(Display* display, XErrorEvent* event) noexcept;

  Display* display_;
  XErrorHandler previous_;
  XErrorTrap* outer_;
  unsigned char errorCode_ = 0;
};

}  // namespace vantrel::x11
