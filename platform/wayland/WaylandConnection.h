#pragma once
// One call's own client connection to a Wayland compositor, waited on with a
// time-out. Nothing it meets ends the process: libwayland keeps a protocol
// error or a lost connection on the connection, which is checked after every
// dispatch, and a silent compositor only makes the waits return false.

#include <chrono>
#include <functional>
#include <memory>

struct wl_display;

namespace vantrel::wayland {

class WaylandConnection {
 public:
  static constexpr std::chrono::milliseconds kTimeout{5000};

  // The display `name` (a socket name or an absolute path), or when null the
  // one $WAYLAND_DISPLAY names (no guess at "wayland-0"); nothing when it is
  // unset or does not answer.
  static std::unique_ptr<WaylandConnection> Open(const char* name = nullptr);
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  wl_display* Get() const { return display_; }

  // Whether the connection has met a protocol error or was lost.
  bool Broken() const;

  // Sends what is queued and dispatches events until `done` holds: false on
  // an error, a lost connection or when `timeout` passes first.
  bool DispatchUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kTimeout);

  // Waits until the compositor has handled every request sent so far and
  // sent the events they cause.
  bool Roundtrip(std::chrono::milliseconds timeout = kTimeout);

 private:
  explicit WaylandConnection(wl_display* display) : display_(display) {}
  bool DispatchOnce(std::chrono::steady_clock::time_point deadline);

  wl_display* display_;
};

}  // namespace vantrel::wayland
