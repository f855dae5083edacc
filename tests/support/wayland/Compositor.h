#pragma once
// A Wayland compositor of the test's own, with no screen: KWin with virtual
// outputs, or weston's headless back end. Each runs in a temporary folder of
// its own (runtime, configuration and home folders) and stops when its owner
// goes.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vantrel::kde::test {

class Compositor {
 public:
  // kwin_wayland --virtual --output-count `outputs`. The installed binary
  // carries a file capability that a sandbox may refuse; a plain copy in the
  // temporary folder runs anywhere.
  static std::unique_ptr<Compositor> StartKwin(int outputs, std::string& error);
  // weston --backend=headless-backend.so --use-pixman: no output management.
  static std::unique_ptr<Compositor> StartWeston(std::string& error);
  ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  // The socket's absolute path: a valid $WAYLAND_DISPLAY.
  std::string Socket() const { return (root_ / "runtime" / "wayland-test").string(); }
  // The compositor's $XDG_CONFIG_HOME and $HOME.
  std::filesystem::path ConfigHome() const { return root_ / "config"; }
  std::filesystem::path Home() const { return root_ / "home"; }
  // What it has written to its log so far.
  std::string Log() const;

 private:
  static std::unique_ptr<Compositor> Start(std::filesystem::path root,
                                           std::vector<std::string> args, std::string& error);
  Compositor(pid_t pid, std::filesystem::path root) : pid_(pid), root_(std::move(root)) {}

  pid_t pid_;
  std::filesystem::path root_;
};

}  // namespace vantrel::kde::test
