/*
 * Runs an Xorg process for as long as its owner lives. Start passes the server the write end of a
 * pipe and blocks on the read end until a display number arrives, so the display it returns
 * already accepts connections. If the pipe closes with nothing in it, the server has died and the
 * end of its log becomes the error. The destructor stops and reaps the process before deleting the
 * log.
 */
#include "XorgServer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "Process.h"

namespace vantrel::x11::test {
namespace {

// The pid separates test programs running side by side and the counter separates servers within
// one: the second server of process 4321 logs to vantrel-xorg-4321-2.log.
std::string NewLogPath() {
  static int count = 0;
  return (std::filesystem::temp_directory_path() /
          ("vantrel-xorg-" + std::to_string(getpid()) + "-" + std::to_string(++count) + ".log"))
      .string();
}

std::string Tail(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  // Keeps the last 3000 bytes, where the reason for a failed start is likeliest to stand.
  return all.size() > 3000 ? all.substr(all.size() - 3000) : all;
}

// Reads the display number Xorg writes once it accepts connections; empty
// when it exits first.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  char c = 0;
  for (;;) {
    const ssize_t n = read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || c == '\n') break;
    number.push_back(c);
  }
  return number;
}

}  // namespace

std::unique_ptr<XorgServer> XorgServer::Start(const std::string& config, std::string& error,
                                              const std::vector<std::string>& extra) {
  if (access(VANTREL_XORG, X_OK) != 0) {
    error = std::string("cannot run Xorg at '") + VANTREL_XORG +
            "' (Debian: xserver-xorg-core, xserver-xorg-video-dummy)";
    return nullptr;
  }
  int ready[2];
  if (pipe(ready) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return nullptr;
  }
  // Only the write end goes to the server.
  fcntl(ready[0], F_SETFD, FD_CLOEXEC);

  const std::string log = NewLogPath();
  // The write end has no close-on-exec flag, so the server inherits it under the same number that
  // -displayfd names.
  std::vector<std::string> args = {VANTREL_XORG, "-config",    config,
                                   "-noreset",   "-nolisten",  "tcp",
                                   "-displayfd", std::to_string(ready[1]), "-logfile", log};
  args.insert(args.end(), extra.begin(), extra.end());
  const pid_t pid = vantrel::test::Spawn(args, {}, {"/dev/null", "/dev/null", "/dev/null"});
  // Saved at once, because the close below may overwrite errno.
  const int spawnError = errno;
  // This copy must go before the read: while it is open, the pipe would not report end of file if
  // Xorg exits, and ReadDisplayNumber would block.
  close(ready[1]);
  if (pid < 0) {
    close(ready[0]);
    error = std::string("cannot start Xorg: ") + std::strerror(spawnError);
    return nullptr;
  }

  const std::string number = ReadDisplayNumber(ready[0]);
  close(ready[0]);
  if (number.empty()) {
    // Reaps the server first, so its log is complete when the tail is read.
    vantrel::test::WaitExit(pid);
    error = "Xorg exited before it was ready; its log " + log + " ends:\n" + Tail(log);
    return nullptr;
  }
  return std::unique_ptr<XorgServer>(new XorgServer(pid, ":" + number, log));
}

std::unique_ptr<XorgServer> XorgServer::StartDummy(std::string& error,
                                                   const std::vector<std::string>& extra) {
  return Start(VANTREL_DUMMY_CONF, error, extra);
}

XorgServer::XorgServer(pid_t pid, std::string display, std::string log)
    : pid_(pid), display_(std::move(display)), log_(std::move(log)) {}

std::string XorgServer::Log() const {
  std::ifstream in(log_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

XorgServer::~XorgServer() {
  kill(pid_, SIGTERM);
  // The log files are removed after the server has ended, when it can no longer write to them.
  vantrel::test::WaitExit(pid_);
  std::error_code ignored;
  std::filesystem::remove(log_, ignored);
  // Xorg renames a log it finds under the same name to this one when it starts.
  std::filesystem::remove(log_ + ".old", ignored);
}

const std::string& SharedDummyDisplay(std::string* error) {
  struct Shared {
    std::unique_ptr<XorgServer> server;
    std::string error;
    std::string display;
  };
  // Initialised once, on the first call, so a failed start is remembered too: later callers get
  // the same empty name and error without another attempt.
  static const Shared shared = [] {
    Shared s;
    s.server = XorgServer::StartDummy(s.error);
    if (s.server) s.display = s.server->DisplayName();
    return s;
  }();
  if (error) *error = shared.error;
  return shared.display;
}

}  // namespace vantrel::x11::test
