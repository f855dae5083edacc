#pragma once
// An Xorg server of the test's (or benchmark's) own, with the dummy driver:
// started on a free display number (the server picks it and reports it when
// ready), stopped when the owner goes.

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace vantrel::x11::test {

class XorgServer {
 public:
  // Starts Xorg with the configuration file `config` (an absolute path) and
  // any `extra` arguments. Empty, with the reason in `error`, when it does
  // not come up.
  static std::unique_ptr<XorgServer> Start(const std::string& config, std::string& error,
                                           const std::vector<std::string>& extra = {});
  // Starts Xorg with the project's dummy configuration (tests/x11/xorg-dummy.conf):
  // DUMMY0 connected at 1024x768, the six presets among its modes.
  static std::unique_ptr<XorgServer> StartDummy(std::string& error,
                                                const std::vector<std::string>& extra = {});
  ~XorgServer();
  XorgServer(const XorgServer&) = delete;
  XorgServer& operator=(const XorgServer&) = delete;

  // ":N", for XOpenDisplay and xrandr.
  const std::string& DisplayName() const { return display_; }
  // What the server has written to its log so far.
  std::string Log() const;
  // The server's process, to stop and continue it.
  pid_t Pid() const { return pid_; }

 private:
  XorgServer(pid_t pid, std::string display, std::string log);

  pid_t pid_;
  std::string display_;
  std::string log_;
};

// ":N" of the dummy server the tests of one program share: started on first
// use, stopped when the program ends. Tests set the layout they need
// themselves. Empty, with the reason in `error`, when it did not start.
const std::string& SharedDummyDisplay(std::string* error = nullptr);

}  // namespace vantrel::x11::test
