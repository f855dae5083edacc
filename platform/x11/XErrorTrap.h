#pragma once
// Turns X errors on one connection into results: while a trap lives, its
// handlers record protocol errors and the loss of the connection, where
// Xlib's defaults would end the process. The handlers it replaced come back
// when it goes; errors of other connections still reach them. Requests still
// in flight when the trap goes are not covered: sync or close first (see
// XConnection). One thread at a time.

#include <X11/Xlib.h>

namespace vantrel::x11 {

class XErrorTrap {
 public:
  explicit XErrorTrap(Display* display);
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // Waits until the server has answered every request so far. True when no
  // error has arrived since the trap was set or last cleared, and the
  // connection holds.
  bool Sync();
  bool Failed() const { return errorCode_ != 0 || lost_; }
  // The first protocol error's code (BadMatch, BadValue, ...), 0 when none.
  unsigned char ErrorCode() const { return errorCode_; }
  // The connection broke; nothing on it can succeed any more.
  bool Lost() const { return lost_; }
  void Clear() { errorCode_ = 0; }

 private:
  static int OnError(Display* display, XErrorEvent* event) noexcept;
  static int OnIoError(Display* display) noexcept;
  static XErrorTrap* For(Display* display) noexcept;
  static XErrorTrap* Outermost() noexcept;

  Display* display_;
  XErrorHandler previous_;
  XIOErrorHandler previousIo_;
  XErrorTrap* outer_;
  unsigned char errorCode_ = 0;
  bool lost_ = false;
};

}  // namespace vantrel::x11
