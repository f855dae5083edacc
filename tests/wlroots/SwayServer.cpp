/*
 * Runs a headless sway in a temporary folder as an unprivileged user and lets tests command and
 * query it through swaymsg. The constructor starts the process and polls until its sockets exist
 * and it reports an output; the queries depend on the IPC path found there. Query results pass
 * from swaymsg's JSON through a short Python script to text lines, which are parsed into structs.
 * The destructor stops sway before it deletes the folder that holds its sockets and log.
 */
#include "SwayServer.h"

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
using vantrel::test::Run;
using vantrel::test::Spawn;
using vantrel::test::WaitExit;
using vantrel::test::WaitFor;

// AsSwayUser repeats these ids as text; they must agree, or sway cannot enter its 0700 runtime
// folder.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// sway's JSON reduced to "name active x y width height" lines.
constexpr const char* kOutputsToLines =
    "import json,sys\n"
    "for o in json.load(open(sys.argv[1])):\n"
    "  r=o['rect']; print(o['name'], int(o['active']), r['x'], r['y'], r['width'], r['height'])\n";

// sway's tree reduced to "pid x y width height" lines, one per window: its
// container's place plus where the surface sits inside it.
constexpr const char* kWindowsToLines =
    "import json,sys\n"
    "def walk(n):\n"
    "  if n.get('pid'):\n"
    "    r=n['rect']; w=n['window_rect']\n"
    "    print(n['pid'], r['x']+w['x'], r['y']+w['y'], w['width'], w['height'])\n"
    "  for c in n.get('nodes',[])+n.get('floating_nodes',[]): walk(c)\n"
    "walk(json.load(open(sys.argv[1])))\n";

}  // namespace

SwayServer::SwayServer() {
  // mkdtemp overwrites the X's in place, so this must be a writable array.
  char pattern[] = "/tmp/vantrel-sway-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return;
  dir_ = pattern;
  runtime_ = dir_ + "/run";
  // The folder is readable by nobody; the runtime folder is nobody's alone.
  if (chmod(dir_.c_str(), 0755) != 0 || mkdir(runtime_.c_str(), 0700) != 0 ||
      chown(runtime_.c_str(), kNobody, kNogroup) != 0)
    return;
  const std::string config = dir_ + "/config";
  // The temporary stream closes at the end of this statement, so the config is on disk before sway
  // starts.
  std::ofstream(config) << "xwayland disable\n";
  pid_ = Spawn(AsSwayUser({"/usr/bin/sway", "-c", config}),
               {"XDG_RUNTIME_DIR=" + runtime_, "HOME=" + dir_, "WLR_BACKENDS=headless",
                "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman", "WAYLAND_DISPLAY=",
                "DISPLAY="},
               {"", dir_ + "/sway.log", dir_ + "/sway.log"});
  if (pid_ < 0) return;
  // Generous: a busy 2-core machine may take seconds where 0.3 s is usual.
  started_ = WaitFor(
      [this] {
        for (const auto& entry : fs::directory_iterator(runtime_)) {
          const std::string name = entry.path().filename();
          // The socket wayland-1 matches, its companion wayland-1.lock does not.
          if (name.starts_with("wayland-") && !name.ends_with(".lock")) socket_ = entry.path();
          if (name.starts_with("sway-ipc.")) ipc_ = entry.path();
        }
        // The order matters: swaymsg needs the IPC path, and the outputs are asked for only once
        // sway answers.
        return !socket_.empty() && !ipc_.empty() && Swaymsg({"-t", "get_version"}) &&
               !Outputs().empty();
      },
      30s);
}

SwayServer::~SwayServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // Sway gets ten seconds to end by itself; after SIGKILL the wait still reaps it.
    if (!WaitExit(pid_, 10s)) {
      kill(pid_, SIGKILL);
      WaitExit(pid_);
    }
  }
  // With an error code remove_all reports failure instead of throwing, which would end the process
  // from a destructor.
  std::error_code ignored;
  if (!dir_.empty()) fs::remove_all(dir_, ignored);
}

// Signal 0 also succeeds for an exited child not yet reaped, so sway must answer a request too.
bool SwayServer::Running() const { return pid_ > 0 && kill(pid_, 0) == 0 && Swaymsg({"-t", "get_version"}); }

// setpriv replaces itself with the command, so the spawned pid is sway's own and the destructor's
// signals reach it.
std::vector<std::string> SwayServer::AsSwayUser(std::vector<std::string> command) const {
  std::vector<std::string> args{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                "--clear-groups"};
  args.insert(args.end(), command.begin(), command.end());
  return args;
}

bool SwayServer::Swaymsg(const std::vector<std::string>& args) const {
  std::vector<std::string> command{"/usr/bin/swaymsg", "-s", ipc_};
  command.insert(command.end(), args.begin(), args.end());
  const pid_t pid = Spawn(AsSwayUser(command), {}, {"/dev/null", "/dev/null", "/dev/null"});
  return pid > 0 && WaitExit(pid).Succeeded();
}

// Each query uses the same two files, so queries on one server must not overlap. An empty result
// can mean a failure or simply no lines.
std::vector<std::string> SwayServer::Query(const char* type, const char* script) const {
  const std::string json = dir_ + "/query.json";
  const std::string lines = dir_ + "/query.txt";
  const pid_t pid = Spawn(AsSwayUser({"/usr/bin/swaymsg", "-s", ipc_, "-r", "-t", type}), {},
                          {"/dev/null", json, "/dev/null"});
  if (pid < 0 || !WaitExit(pid).Succeeded()) return {};
  const pid_t python = Spawn({"/usr/bin/python3", "-c", script, json}, {}, {"/dev/null", lines, "/dev/null"});
  if (python < 0 || !WaitExit(python).Succeeded()) return {};
  std::vector<std::string> result;
  std::ifstream in(lines);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

std::vector<SwayOutput> SwayServer::Outputs() const {
  std::vector<SwayOutput> outputs;
  for (const std::string& line : Query("get_outputs", kOutputsToLines)) {
    std::istringstream fields(line);
    SwayOutput output;
    int active = 0;
    // "HEADLESS-1 1 0 0 1280 720" becomes an active output at the origin; a line that does not
    // parse is dropped.
    if (fields >> output.name >> active >> output.x >> output.y >> output.width >> output.height) {
      output.active = active != 0;
      outputs.push_back(output);
    }
  }
  return outputs;
}

std::vector<SwayWindow> SwayServer::Windows() const {
  std::vector<SwayWindow> windows;
  for (const std::string& line : Query("get_tree", kWindowsToLines)) {
    std::istringstream fields(line);
    SwayWindow window;
    if (fields >> window.pid >> window.x >> window.y >> window.width >> window.height) windows.push_back(window);
  }
  return windows;
}

std::optional<SwayOutput> SwayServer::Output(const std::string& name) const {
  for (const SwayOutput& output : Outputs())
    if (output.name == name) return output;
  return std::nullopt;
}

}  // namespace vantrel::wlroots::test
