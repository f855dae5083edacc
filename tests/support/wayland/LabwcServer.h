#pragma once
// A headless labwc of the test's own (HeadlessCompositor) with its debug log
// on, and its heads as the reference client wlr-randr reports them. labwc
// tells no client where a window stands, so its configuration puts
// Vantrel's window undecorated at the layout's top-left corner.

#include <optional>
#include <string>
#include <vector>

#include "HeadlessCompositor.h"

namespace vantrel::wlroots::test {

// A head as wlr-randr prints it: what it shows, and the modes it lists
// ("1280x720 px, 0.000000 Hz (current)").
struct RandrHead {
  ShownOutput shown;
  std::vector<std::string> modes;
};

class LabwcServer {
 public:
  LabwcServer();  // started and answering, or failed (Started() false)

  bool Started() const { return started_; }
  bool Running() const { return compositor_.Running(); }
  // The Wayland socket's absolute path, for wl_display_connect.
  const std::string& Socket() const { return compositor_.Socket(); }

  // `wlr-randr`, one entry per head in the output manager's order.
  std::vector<RandrHead> Heads() const;
  std::optional<RandrHead> Head(const std::string& name) const;
  // Whether a window with this app_id has mapped (labwc -d logs it).
  bool Mapped(const std::string& identifier) const;
  std::string Log() const { return compositor_.Log(); }

 private:
  HeadlessCompositor compositor_{"labwc"};
  bool started_ = false;
};

}  // namespace vantrel::wlroots::test
