#pragma once
// One client connection to a Wayland compositor for one call, waited on with
// a time-out. A protocol error or a lost compositor ends the waits with false
// and is never fatal: libwayland keeps the error on the connection, which
// this class checks after every dispatch.

#include <chrono>
#include <functional>
#include <memory>

struct wl_display;

namespace vantrel::wlroots {

class WlrConnection {
 public:
  // The display named `name` (a socket name or an absolute path), or
  // $WAYLAND_DISPLAY when null; nothing when it does not connect.
  static std::unique_ptr<WlrConnection> Open(const char* name);
  ~WlrConnection();
  WlrConnection(const WlrConnection&) = delete;
  WlrConnection& operator=(const WlrConnection&) = delete;

  wl_display* Get() const { return display_; }

  // Sends what is queued and dispatches events until `done` holds: false on
  // a protocol error, a lost connection or `timeout` passing first.
  bool DispatchUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds timeout = kTimeout);

  // Waits until the compositor has handled every request sent so far.
  bool Roundtrip();

  static constexpr std::chrono::milliseconds kTimeout{5000};

 private:
  explicit WlrConnection(wl_display* display) : display_(display) {}
  bool Healthy() const;

  wl_display* display_;
};

}  // namespace vantrel::wlroots
