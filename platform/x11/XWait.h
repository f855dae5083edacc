#pragma once
// Waiting for the server's answers no longer than a click may last. A
// connection given a deadline (ReplyDeadline, for as long as it lives) waits
// for no reply past it: a server that has stopped answering (stopped, hung)
// fails the wait instead of holding the click, and the connection is then
// shut down, so that nothing on it, Xlib's closing included, waits again.

#include <xcb/xcb.h>

#include <chrono>

namespace vantrel::x11 {

using Deadline = std::chrono::steady_clock::time_point;

class ReplyDeadline {
 public:
  ReplyDeadline(xcb_connection_t* connection, Deadline deadline);
  ~ReplyDeadline();
  ReplyDeadline(const ReplyDeadline&) = delete;
  ReplyDeadline& operator=(const ReplyDeadline&) = delete;

 private:
  xcb_connection_t* connection_;
};

// The reply or error to request `sequence`, as xcb_wait_for_reply gives
// them, waited for no longer than the connection's deadline, if it has one.
// Null, and the connection shut down, when the deadline passed first.
void* WaitForReply(xcb_connection_t* connection, unsigned int sequence, xcb_generic_error_t** error);

// Waits until the server has answered every request sent so far: false when
// it did not by the connection's deadline, or the connection broke.
bool WaitForServer(xcb_connection_t* connection);

// Whether the X server `name` (nullptr: $DISPLAY) answers a connection's
// set-up by `deadline`. Only local servers are asked; for any other (or when
// no connection can be made to ask) the answer is yes, and opening the
// display says what is wrong.
bool Answers(const char* name, Deadline deadline);

}  // namespace vantrel::x11
