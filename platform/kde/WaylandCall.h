#pragma once
// One call's own connection to the session's Wayland compositor. Nothing it
// meets ends the process: a protocol error, a lost connection or a silent
// compositor only make the waiting functions return false.

#include <chrono>
#include <functional>
#include <memory>

struct wl_display;

namespace vantrel::kde {

class WaylandCall {
 public:
  // The compositor named by $WAYLAND_DISPLAY; nothing when it is unset or
  // does not answer the connection.
  static std::unique_ptr<WaylandCall> Connect();
  ~WaylandCall();
  WaylandCall(const WaylandCall&) = delete;
  WaylandCall& operator=(const WaylandCall&) = delete;

  wl_display* Get() const { return display_; }

  // Whether the connection has met a protocol error or was lost.
  bool Broken() const;

  // Sends what is queued and dispatches events until `done` holds: false on
  // an error, a lost connection or when `timeout` passes first.
  bool DispatchUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

  // Waits until the compositor has handled every request sent so far and
  // sent the events they cause.
  bool Roundtrip(std::chrono::milliseconds timeout);

 private:
  explicit WaylandCall(wl_display* display) : display_(display) {}
  bool DispatchOnce(std::chrono::steady_clock::time_point deadline);

  wl_display* display_;
};

}  // namespace vantrel::kde
