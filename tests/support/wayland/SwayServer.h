#pragma once
// A headless sway of the test's own (HeadlessCompositor), and what sway
// itself says its outputs and windows show.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessCompositor.h"

namespace vantrel::wlroots::test {

using SwayOutput = ShownOutput;

// A box in the output layout.
struct SwayBox {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const SwayBox&, const SwayBox&) = default;
};

// A client's window as sway shows it: the place and size of its surface in
// the output layout, and of the frame sway draws around it (title bar and
// border).
struct SwayWindow {
  pid_t pid = -1;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  SwayBox frame;
  friend bool operator==(const SwayWindow&, const SwayWindow&) = default;
};

class SwayServer {
 public:
  SwayServer();  // started and answering, or failed (Started() false)
  SwayServer(const SwayServer&) = delete;
  SwayServer& operator=(const SwayServer&) = delete;

  bool Started() const { return started_; }
  bool Running() const;
  // The Wayland socket's absolute path, for wl_display_connect.
  const std::string& Socket() const { return compositor_.Socket(); }
  // sway's IPC socket (swaymsg -s), which root may use as it is.
  const std::string& IpcSocket() const { return ipc_; }

  // swaymsg with `args`, as sway's user; true when it exits 0.
  bool Swaymsg(const std::vector<std::string>& args) const;
  // `swaymsg -t get_outputs`, one entry per output in sway's order.
  std::vector<SwayOutput> Outputs() const;
  std::optional<SwayOutput> Output(const std::string& name) const;
  // What output `name` shows: "1280x720 1.50 90" (its mode, scale and
  // transform as sway names it); empty when there is no such output.
  std::string Shows(const std::string& name) const;
  // The mapped windows in `swaymsg -t get_tree`, tiled and floating.
  std::vector<SwayWindow> Windows() const;

 private:
  // swaymsg -r -t `type` through `script`, which prints one line per item.
  std::vector<std::string> Query(const char* type, const char* script) const;

  HeadlessCompositor compositor_{"sway"};
  std::string ipc_;
  bool started_ = false;
};

}  // namespace vantrel::wlroots::test
