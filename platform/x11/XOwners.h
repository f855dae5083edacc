#pragma once
// Scoped owners for what Xlib and XCB hand out: every reply is released on
// every path. (The connection's owner is XConnection.)

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <xcb/randr.h>

#include <cstdlib>
#include <memory>

#include "XWait.h"

namespace vantrel::x11 {

struct FreeXMemory {
  void operator()(void* data) const noexcept { XFree(data); }
};

struct FreeXcbReply {
  void operator()(void* reply) const noexcept { std::free(reply); }
};

template <class T>
using XcbReplyPtr = std::unique_ptr<T, FreeXcbReply>;
// A reply, or null when the request failed (its error is dropped) or the
// connection's deadline passed first (XWait.h). `take`, the request's own
// reply function, names the reply's type: every one waits as
// WaitForReply does and casts.
template <class Reply, class Cookie>
XcbReplyPtr<Reply> Take(xcb_connection_t* connection, Cookie cookie,
                        Reply* (*)(xcb_connection_t*, Cookie, xcb_generic_error_t**)) {
  xcb_generic_error_t* error = nullptr;
  XcbReplyPtr<Reply> reply(static_cast<Reply*>(WaitForReply(connection, cookie.sequence, &error)));
  std::free(error);
  return reply;
}

template <class T>
using XMemoryPtr = std::unique_ptr<T, FreeXMemory>;


// Holds the X server for one scope, so that no other client changes the
// configuration between our reading it and our changing it.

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
