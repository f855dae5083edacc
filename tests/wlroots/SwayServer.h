#pragma once
// A headless sway of the test's own, run as the unprivileged user nobody
// (sway refuses to run as root) in a private runtime folder, stopped when
// the object goes; and what sway itself says its outputs show.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vantrel::wlroots::test {

struct SwayOutput {
  std::string name;
  bool active = false;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const SwayOutput&, const SwayOutput&) = default;
};

inline void PrintTo(const SwayOutput& o, std::ostream* out) {
  *out << o.name << (o.active ? " on " : " off ") << o.width << "x" << o.height << "+" << o.x << "+" << o.y;
}

// A client's window as sway shows it: the place and size of its surface in
// the output layout.
struct SwayWindow {
  pid_t pid = -1;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const SwayWindow&, const SwayWindow&) = default;
};

class SwayServer {
 public:
  SwayServer();  // started and answering, or failed (Started() false)
  ~SwayServer();
  SwayServer(const SwayServer&) = delete;
  SwayServer& operator=(const SwayServer&) = delete;

  bool Started() const { return started_; }
  bool Running() const;
  // The Wayland socket's absolute path, for wl_display_connect.
  const std::string& Socket() const { return socket_; }
  // sway's IPC socket (swaymsg -s), which root may use as it is.
  const std::string& IpcSocket() const { return ipc_; }

  // swaymsg with `args`, as sway's user; true when it exits 0.
  bool Swaymsg(const std::vector<std::string>& args) const;
  // `swaymsg -t get_outputs`, one entry per output in sway's order.
  std::vector<SwayOutput> Outputs() const;
  std::optional<SwayOutput> Output(const std::string& name) const;
  // The mapped windows in `swaymsg -t get_tree`, tiled and floating.
  std::vector<SwayWindow> Windows() const;

 private:
  std::vector<std::string> AsSwayUser(std::vector<std::string> command) const;
  // swaymsg -r -t `type` through `script`, which prints one line per item.
  std::vector<std::string> Query(const char* type, const char* script) const;

  std::string dir_;
  std::string runtime_;
  std::string socket_;
  std::string ipc_;
  pid_t pid_ = -1;
  bool started_ = false;
};

}  // namespace vantrel::wlroots::test
