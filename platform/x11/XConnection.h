#pragma once
// A connection to an X server with RandR 1.2 or later, whose X errors become
// results for as long as it is open, its closing included: Xlib's through
// the trap, while requests made through XCB answer theirs in their replies.

#include <memory>

#include "XErrorTrap.h"

namespace vantrel::x11 {

class XConnection {
 public:
  // Connects to `name` (nullptr: $DISPLAY). Empty when there is no server, it
  // refuses us, or it lacks RandR 1.2.
  static std::unique_ptr<XConnection> Open(const char* name);
  // Closes the connection while the trap still holds: XCloseDisplay waits for
  // the server's last answers, errors included.
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  Display* Get() const { return display_; }
  XErrorTrap& Trap() { return trap_; }

 private:
  explicit XConnection(Display* display);

  Display* display_;
  XErrorTrap trap_;
};

}  // namespace vantrel::x11
