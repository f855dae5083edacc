#pragma once
// A headless wlroots compositor of the test's own (sway, labwc): run as the
// unprivileged user nobody (sway refuses to run as root) in a private runtime
// folder, with the headless back end, no input devices and the pixman
// renderer; stopped when the object goes. What its outputs show, as the
// compositor or a reference client reports it.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vantrel::wlroots::test {

struct ShownOutput {
  std::string name;
  bool active = false;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const ShownOutput&, const ShownOutput&) = default;
};

inline void PrintTo(const ShownOutput& o, std::ostream* out) {
  *out << o.name << (o.active ? " on " : " off ") << o.width << "x" << o.height << "+" << o.x << "+" << o.y;
}

class HeadlessCompositor {
 public:
  // Makes the folders: `name` names the test's folder under /tmp.
  explicit HeadlessCompositor(const char* name);
  ~HeadlessCompositor();
  HeadlessCompositor(const HeadlessCompositor&) = delete;
  HeadlessCompositor& operator=(const HeadlessCompositor&) = delete;

  // The test's folder, readable by nobody (configuration, log), and the
  // compositor's runtime folder, nobody's alone; empty when they could not be made.
  const std::string& Dir() const { return dir_; }
  const std::string& Runtime() const { return runtime_; }

  // Starts `command` (its program an absolute path) as nobody, its output to
  // Log(); true once its Wayland socket is there and `ready` holds.
  bool Start(const std::vector<std::string>& command, const std::function<bool()>& ready);
  bool Running() const;
  // The Wayland socket's absolute path, for wl_display_connect.
  const std::string& Socket() const { return socket_; }
  std::string Log() const;

  // `command` run as nobody.
  static std::vector<std::string> AsNobody(std::vector<std::string> command);

 private:
  std::string dir_;
  std::string runtime_;
  std::string socket_;
  mutable pid_t pid_ = -1;  // -1 once it has ended
};

}  // namespace vantrel::wlroots::test
