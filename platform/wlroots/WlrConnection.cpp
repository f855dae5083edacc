/*
 * Opens a Wayland connection and waits on it with a deadline, using libwayland's prepare, flush,
 * poll and read sequence in place of its blocking dispatch. DispatchUntil is the one loop that
 * does the waiting, and Roundtrip is that loop with a sync callback as its condition. The object
 * owns the display and disconnects it when destroyed.
 */
#include "WlrConnection.h"

#include <poll.h>
#include <wayland-client.h>

#include <cerrno>

namespace vantrel::wlroots {

std::unique_ptr<WlrConnection> WlrConnection::Open(const char* name) {
  wl_display* display = wl_display_connect(name);
  if (display == nullptr) return nullptr;
  return std::unique_ptr<WlrConnection>(new WlrConnection(display));
}

WlrConnection::~WlrConnection() { wl_display_disconnect(display_); }

bool WlrConnection::Healthy() const { return wl_display_get_error(display_) == 0; }

bool WlrConnection::DispatchUntil(const std::function<bool()>& done,
                                  std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  const int fd = wl_display_get_fd(display_);
  while (Healthy()) {
    // Queued events run before the condition and the deadline are checked, so even a zero timeout
    // sees what has already arrived.
    if (wl_display_dispatch_pending(display_) < 0 || !Healthy()) return false;
    if (done()) return true;
    if (wl_display_prepare_read(display_) != 0) continue;  // more queued: dispatch them first
    // A full socket buffer is not an error: poll for room as well.
    const bool flushed = wl_display_flush(display_) >= 0;
    if (!flushed && errno != EAGAIN) {
      wl_display_cancel_read(display_);
      return false;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Once prepare_read has succeeded, each way out must either read or cancel, or other readers
    // of this display would wait forever.
    if (left.count() <= 0) {
      wl_display_cancel_read(display_);
      return false;
    }
    pollfd pfd{fd, static_cast<short>(POLLIN | (flushed ? 0 : POLLOUT)), 0};
    const int ready = poll(&pfd, 1, static_cast<int>(left.count()));
    // A time-out, an interrupted poll or mere room to write goes round again, where the flush is
    // retried and the deadline is checked.
    if (ready <= 0 || (pfd.revents & POLLIN) == 0) {
      wl_display_cancel_read(display_);
      if (ready < 0 && errno != EINTR) return false;
      if ((pfd.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
      continue;
    }
    if (wl_display_read_events(display_) < 0) return false;
  }
  return false;
}

bool WlrConnection::Roundtrip() {
  bool synced = false;
  static constexpr wl_callback_listener kListener{
      [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }};
  wl_callback* callback = wl_display_sync(display_);
  if (callback == nullptr) return false;
  wl_callback_add_listener(callback, &kListener, &synced);
  const bool ok = DispatchUntil([&] { return synced; });
  // Destroyed after a failed wait as well, so a late reply cannot write to the local flag.
  wl_callback_destroy(callback);
  return ok;
}

}  // namespace vantrel::wlroots
