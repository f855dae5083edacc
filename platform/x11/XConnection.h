#pragma once
// A connection to an X server with RandR 1.2 or later, whose X errors become
// results for as long as it is open, its closing included: Xlib's through
// the trap, while requests made through XCB answer theirs in their replies.

#include <memory>
#include <optional>

#include "XErrorTrap.h"
#include "XWait.h"

namespace vantrel::x11 {

class XConnection {
 public:
  // Connects to `name` (nullptr: $DISPLAY). Empty when there is no server, it
  // refuses us, it lacks RandR 1.2, or it does not answer by `deadline`,
  // which then bounds every wait for a reply on the connection (XWait.h).
  static std::unique_ptr<XConnection> Open(const char* name, std::optional<Deadline> deadline = std::nullopt);
  // Closes the connection while the trap still holds: XCloseDisplay waits for
  // the server's last answers, errors included.
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  Display* Get() const { return display_; }
  // From now on, waits end by `deadline` instead (a connection opened with one).
  void WaitUntil(Deadline deadline);
  XErrorTrap& Trap() { return trap_; }

 private:
  XConnection(Display* display, std::optional<Deadline> deadline);

  Display* display_;
  XErrorTrap trap_;
  std::optional<ReplyDeadline> deadline_;
};

}  // namespace vantrel::x11
