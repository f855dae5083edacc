/*
 * Opens a client connection to a Wayland display and waits on it with a deadline. Roundtrip waits
 * for a sync callback through DispatchUntil, which repeats DispatchOnce until its condition holds;
 * a round sends the queued requests, polls the socket, reads and runs the handlers. A false result
 * means an error, a lost connection or no time left.
 */
#include "WaylandConnection.h"

#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdlib>

#include "WaylandGlobals.h"

namespace vantrel::wayland {
namespace {

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  // Never negative, as poll takes a negative time-out to mean forever. Part milliseconds are cut
  // off: 0.4 ms left gives 0, and poll then returns at once.
  return left.count() <= 0 ? 0 : static_cast<int>(left.count());
}

void SetTrue(void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }
constexpr auto kSyncListener = MakeListener<wl_callback_listener>([](auto& l) { l.done = SetTrue; });

}  // namespace

std::unique_ptr<WaylandConnection> WaylandConnection::Open(const char* name) {
  if (name == nullptr) {
    // Only a display the session names: no guess at "wayland-0".
    const char* session = std::getenv("WAYLAND_DISPLAY");
    if (session == nullptr || *session == '\0') return nullptr;
  }
  wl_display* display = wl_display_connect(name);
  if (display == nullptr) return nullptr;
  return std::unique_ptr<WaylandConnection>(new WaylandConnection(display));
}

WaylandConnection::~WaylandConnection() { wl_display_disconnect(display_); }

bool WaylandConnection::Broken() const { return wl_display_get_error(display_) != 0; }

// One round of reading: the socket is polled with the time left, so a
// compositor that stops answering cannot hold the call.
bool WaylandConnection::DispatchOnce(std::chrono::steady_clock::time_point deadline) {
  // Preparing to read fails while events are still queued, so these are dispatched first. Once it
  // succeeds, every way out must read or cancel the read.
  while (wl_display_prepare_read(display_) != 0)
    if (wl_display_dispatch_pending(display_) < 0) return false;
  pollfd fd{wl_display_get_fd(display_), POLLIN, 0};
  // EAGAIN means the socket's buffer is full: wait until it takes more, then flush the rest.
  while (wl_display_flush(display_) < 0) {
    if (errno != EAGAIN) {
      wl_display_cancel_read(display_);
      return false;
    }
    fd.events = POLLOUT;
    if (poll(&fd, 1, MillisecondsLeft(deadline)) <= 0) {
      wl_display_cancel_read(display_);
      return false;
    }
    fd.events = POLLIN;
  }
  int ready;
  do ready = poll(&fd, 1, MillisecondsLeft(deadline));
  while (ready < 0 && errno == EINTR);
  if (ready <= 0 || (fd.revents & POLLIN) == 0) {
    wl_display_cancel_read(display_);
    // A hang-up with data still to read is read first; without, it is the end.
    return false;
  }
  if (wl_display_read_events(display_) < 0) return false;
  return wl_display_dispatch_pending(display_) >= 0 && !Broken();
}

bool WaylandConnection::DispatchUntil(const std::function<bool()>& done,
                                std::chrono::milliseconds timeout) {
  // Fixed once, so that all rounds together share the one time-out.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  if (wl_display_dispatch_pending(display_) < 0 || Broken()) return false;
  while (!done()) {
    if (!DispatchOnce(deadline)) return false;
  }
  return !Broken();
}

bool WaylandConnection::Roundtrip(std::chrono::milliseconds timeout) {
  bool synced = false;
  wl_callback* callback = wl_display_sync(display_);
  if (callback == nullptr) return false;
  wl_callback_add_listener(callback, &kSyncListener, &synced);
  const bool ok = DispatchUntil([&] { return synced; }, timeout);
  // Destroyed on failure too: a later done event would otherwise write through the pointer to
  // synced after this call has returned.
  wl_callback_destroy(callback);
  return ok;
}

}  // namespace vantrel::wayland
