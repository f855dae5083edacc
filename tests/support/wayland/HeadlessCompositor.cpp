/*
 * Runs a wlroots compositor as an unprivileged user and finds the socket it opens. The constructor
 * prepares the folders, Start launches the command through AsNobody and polls, and the destructor
 * stops the process before removing the folder. An empty dir_ marks failed preparation and a
 * positive pid_ a process still to be stopped; Start checks both.
 */
#include "HeadlessCompositor.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Process.h"

namespace vantrel::wlroots::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vantrel::test::Spawn;
using vantrel::test::WaitExit;
using vantrel::test::WaitFor;

// AsNobody spells the same ids out as text, so a change here must be made there too.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

}  // namespace

HeadlessCompositor::HeadlessCompositor(const char* name) {
  std::string pattern = std::string("/tmp/vantrel-") + name + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return;
  const std::string dir = pattern;
  const std::string runtime = dir + "/run";
  // The folder is readable by nobody; the runtime folder is nobody's alone.
  if (chmod(dir.c_str(), 0755) != 0 || mkdir(runtime.c_str(), 0700) != 0 ||
      chown(runtime.c_str(), kNobody, kNogroup) != 0) {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return;
  }
  // Set last, so that a failure above leaves both paths empty and Start refuses.
  dir_ = dir;
  runtime_ = runtime;
}

HeadlessCompositor::~HeadlessCompositor() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    if (!WaitExit(pid_, 10s)) {
      kill(pid_, SIGKILL);
      WaitExit(pid_);
    }
  }
  std::error_code ignored;
  if (!dir_.empty()) fs::remove_all(dir_, ignored);
}

bool HeadlessCompositor::Start(const std::vector<std::string>& command, const std::function<bool()>& ready) {
  if (dir_.empty() || pid_ > 0) return false;
  pid_ = Spawn(AsNobody(command),
               {"XDG_RUNTIME_DIR=" + runtime_, "HOME=" + dir_, "WLR_BACKENDS=headless",
                "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman", "WAYLAND_DISPLAY=", "DISPLAY="},
               {"", dir_ + "/compositor.log", dir_ + "/compositor.log"});
  if (pid_ < 0) return false;
  // Generous: a busy 2-core machine may take seconds where 0.3 s is usual.
  return WaitFor(
      [&] {
        // The compositor picks the socket's name, so the folder is searched: "wayland-1" is taken,
        // "wayland-1.lock" is not. The path is kept between polls, and `ready` is not called
        // before it is known, so it may use Socket().
        if (socket_.empty())
          for (const auto& entry : fs::directory_iterator(runtime_)) {
            const std::string name = entry.path().filename();
            if (name.starts_with("wayland-") && !name.ends_with(".lock")) socket_ = entry.path();
          }
        return !socket_.empty() && ready();
      },
      30s);
}

bool HeadlessCompositor::Running() const {
  if (pid_ > 0 && WaitExit(pid_, 0ms)) pid_ = -1;  // reaped: never signalled again
  return pid_ > 0;
}

std::string HeadlessCompositor::Log() const {
  std::stringstream text;
  text << std::ifstream(dir_ + "/compositor.log").rdbuf();
  return text.str();
}

std::vector<std::string> HeadlessCompositor::AsNobody(std::vector<std::string> command) {
  // setpriv replaces itself with the command, so the pid from Spawn is the compositor's own and
  // signals reach it directly.
  std::vector<std::string> args{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  args.insert(args.end(), command.begin(), command.end());
  return args;
}

}  // namespace vantrel::wlroots::test
