#pragma once
// An Xorg server of the test's own, with the dummy driver: started on a free
// display number (the server picks it and reports it when ready), stopped
// when the owner goes.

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
  ~XorgServer();
  XorgServer(const XorgServer&) = delete;
  XorgServer& operator=(const XorgServer&) = delete;

  // ":N", for XOpenDisplay and xrandr.
  const std::string& DisplayName() const { return display_; }
  // What the server has written to its log so far.
  std::string Log() const;

 private:
  XorgServer(pid_t pid, std::string display, std::string log);

  pid_t pid_;
  std::string display_;
  std::string log_;
};

}  // namespace vantrel::x11::test
