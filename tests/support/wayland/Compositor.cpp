/*
 * Runs a KWin or weston process for a test and waits until its Wayland socket exists. Both public
 * starters make a fresh folder tree, then hand it with a command line to Start, which spawns the
 * process with runtime and configuration paths inside that tree. Once the Compositor object exists
 * it owns process and folder, and its destructor ends the one before deleting the other; before
 * that, a failed copy or spawn removes the folder on the spot. Failure comes back as null, with
 * the reason in `error`.
 */
#include "Compositor.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "Process.h"

namespace vantrel::kde::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A slow, busy machine: KWin compiles its shaders on llvmpipe at start.
constexpr auto kStartTimeout = 90s;

fs::path MakeRoot() {
  std::string pattern = (fs::temp_directory_path() / "vantrel-compositor-XXXXXX").string();
  // mkdtemp fills in the X's in place, so `pattern` holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  const fs::path root = pattern;
  std::error_code error;
  for (const char* sub : {"runtime", "config", "home", "cache", "data"}) fs::create_directory(root / sub, error);
  fs::permissions(root / "runtime", fs::perms::owner_all, error);  // as XDG_RUNTIME_DIR must be
  return error ? fs::path{} : root;
}

}  // namespace

std::unique_ptr<Compositor> Compositor::StartKwin(int outputs, std::string& error) {
  const fs::path root = MakeRoot();
  if (root.empty()) {
    error = "no temporary folder";
    return nullptr;
  }
  std::error_code copyError;
  fs::copy_file(VANTREL_KWIN_WAYLAND, root / "kwin_wayland", copyError);
  if (copyError) {
    error = "cannot copy " VANTREL_KWIN_WAYLAND ": " + copyError.message();
    // The message is built by now, so copyError can take remove_all's result. No Compositor owns
    // the folder yet, hence the removal here.
    fs::remove_all(root, copyError);
    return nullptr;
  }
  return Start(root,
               {(root / "kwin_wayland").string(), "--virtual", "--output-count",
                std::to_string(outputs), "--socket", "wayland-test", "--no-lockscreen",
                "--no-global-shortcuts", "--no-kactivities"},
               error);
}

std::unique_ptr<Compositor> Compositor::StartWeston(std::string& error) {
  const fs::path root = MakeRoot();
  if (root.empty()) {
    error = "no temporary folder";
    return nullptr;
  }
  return Start(root,
               {VANTREL_WESTON, "--backend=headless-backend.so", "--use-pixman",
                "--socket=wayland-test", "--idle-time=0"},
               error);
}

std::unique_ptr<Compositor> Compositor::Start(fs::path root, std::vector<std::string> args,
                                              std::string& error) {
  // Empty DISPLAY and WAYLAND_DISPLAY: the compositor must not nest in the
  // caller's session, nor a D-Bus session of the caller's reach it.
  const std::vector<std::string> env = {
      "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
      "XDG_CONFIG_HOME=" + (root / "config").string(),
      "XDG_CACHE_HOME=" + (root / "cache").string(),
      "XDG_DATA_HOME=" + (root / "data").string(),
      "HOME=" + (root / "home").string(),
      "DISPLAY=",
      "WAYLAND_DISPLAY=",
      "DBUS_SESSION_BUS_ADDRESS=disabled:",
      "QT_QPA_PLATFORM=offscreen",
      "KWIN_COMPOSE=Q",  // QPainter: no GL context to set up on a machine without a GPU
  };
  const pid_t pid = vantrel::test::Spawn(args, env, {"/dev/null", (root / "log").string(),
                                                     (root / "log").string()});
  if (pid < 0) {
    error = "cannot start " + args[0];
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return nullptr;
  }
  // `root` is moved from here on: paths must come from the object, whose destructor now cleans up
  // on an early return.
  std::unique_ptr<Compositor> compositor(new Compositor(pid, std::move(root)));
  const fs::path socket = compositor->Socket();
  bool exited = false;
  const bool up = vantrel::test::WaitFor(
      [&] {
        // A zero wait just polls. Noticing the exit ends the wait at once instead of after the
        // full 90 seconds.
        if (vantrel::test::WaitExit(pid, 0ms)) exited = true;
        return exited || fs::exists(socket);
      },
      kStartTimeout);
  if (!up || exited) {
    // The log must be read before the return, which destroys the object and its folder.
    error = args[0] + (exited ? " ended" : " did not open its socket") + "; its log:\n" +
            compositor->Log();
    // Already reaped, so the number may belong to another process; the destructor must not signal
    // it.
    if (exited) compositor->pid_ = -1;
    return nullptr;
  }
  return compositor;
}

Compositor::~Compositor() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    if (!vantrel::test::WaitExit(pid_, 15s)) {
      kill(pid_, SIGKILL);
      vantrel::test::WaitExit(pid_);
    }
  }
  // Last, when the process no longer writes into the folder.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::string Compositor::Log() const {
  std::ifstream in(root_ / "log");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace vantrel::kde::test
