/*
 * Launches an Xorg child process, waits until it reports a display number, and ends it along with
 * its owner. Start hands the server the write end of a pipe and blocks on the read end: a number
 * means it is ready, while end of file without one makes Start fail with the tail of the log. The
 * object returned holds the process id, display name and log path, which the destructor needs to
 * stop the process and delete its log.
 */
#include "XorgServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace vantrel::x11::test {
namespace {

std::string NewLogPath() {
  // The process id keeps names apart between test processes, the counter between servers of one
  // process.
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
  const std::string fd = std::to_string(ready[1]);
  std::vector<std::string> args = {VANTREL_XORG, "-config",    config, "-noreset", "-nolisten",
                                   "tcp",        "-displayfd", fd,     "-logfile", log};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must be complete before this loop and
  // stay unchanged until the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, VANTREL_XORG, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy must go before the read below: while it is open, a server that exits early
  // causes no end of file, and ReadDisplayNumber would block forever.
  close(ready[1]);
  if (spawned != 0) {
    close(ready[0]);
    error = std::string("cannot start Xorg: ") + std::strerror(spawned);
    return nullptr;
  }

  const std::string number = ReadDisplayNumber(ready[0]);
  close(ready[0]);
  if (number.empty()) {
    // Collects the exited child, so that no zombie stays behind and its log is complete when Tail
    // reads it.
    int status = 0;
    waitpid(pid, &status, 0);
    error = "Xorg exited before it was ready; its log " + log + " ends:\n" + Tail(log);
    return nullptr;
  }
  return std::unique_ptr<XorgServer>(new XorgServer(pid, ":" + number, log));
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
  int status = 0;
  // Waits for the real exit, again after an interrupting signal, because the server may write to
  // its log until then.
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  std::error_code ignored;
  std::filesystem::remove(log_, ignored);
  std::filesystem::remove(log_ + ".old", ignored);
}

}  // namespace vantrel::x11::test
