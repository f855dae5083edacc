/*
 * Runs a headless sway and answers questions about its outputs and windows by asking sway itself
 * over its IPC socket. The constructor writes a config, starts the compositor and finds that
 * socket, which the later swaymsg calls depend on. Queries save sway's JSON to a file, have a
 * short Python script reduce it to plain lines, and parse those lines into structs. Nothing is
 * cached, so each call reports the state at that moment.
 */
#include "SwayServer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Process.h"

namespace vantrel::wlroots::test {
namespace {

namespace fs = std::filesystem;
using vantrel::test::Spawn;
using vantrel::test::WaitExit;

// sway's JSON reduced to "name active x y width height" lines.
constexpr const char* kOutputsToLines =
    "import json,sys\n"
    "for o in json.load(open(sys.argv[1])):\n"
    "  r=o['rect']; print(o['name'], int(o['active']), r['x'], r['y'], r['width'], r['height'])\n";

// sway's JSON reduced to "name WxH scale transform" lines: what a monitor
// shows, at which scale and turn.
constexpr const char* kModesToLines =
    "import json,sys\n"
    "for o in json.load(open(sys.argv[1])):\n"
    "  m=o.get('current_mode') or {}\n"
    "  print(o['name'], '%dx%d' % (m.get('width',0), m.get('height',0)), '%.2f' % o.get('scale',0), o.get('transform','?'))\n";

// sway's tree reduced to "pid x y width height fx fy fwidth fheight" lines,
// one per window: its container's place plus where the surface sits inside
// it, then the frame (border and title bar; a floating window's title bar
// stands above its container, in the layout's coordinates).
constexpr const char* kWindowsToLines =
    "import json,sys\n"
    "def walk(n):\n"
    "  if n.get('pid'):\n"
    "    r=n['rect']; w=n['window_rect']; d=n['deco_rect']\n"
    "    top=min(r['y'], d['y']) if n['type']=='floating_con' and d['height'] else r['y']\n"
    "    print(n['pid'], r['x']+w['x'], r['y']+w['y'], w['width'], w['height'],\n"
    "          r['x'], top, r['width'], r['y']+r['height']-top)\n"
    "  for c in n.get('nodes',[])+n.get('floating_nodes',[]): walk(c)\n"
    "walk(json.load(open(sys.argv[1])))\n";

}  // namespace

SwayServer::SwayServer() {
  if (compositor_.Dir().empty()) return;
  const std::string config = compositor_.Dir() + "/config";
  // The temporary stream closes at the end of this statement, so the config is complete on disk
  // before sway is started with it.
  std::ofstream(config) << "xwayland disable\n";
  // The lambda is the readiness test. It needs the IPC socket's path first, then a reply to
  // get_version, then at least one listed output, so a test doesn't begin on a sway that has
  // nothing to show.
  started_ = compositor_.Start({"/usr/bin/sway", "-c", config}, [this] {
    for (const auto& entry : fs::directory_iterator(compositor_.Runtime()))
      if (entry.path().filename().string().starts_with("sway-ipc.")) ipc_ = entry.path();
    return !ipc_.empty() && Swaymsg({"-t", "get_version"}) && !Outputs().empty();
  });
}

// Asks for a reply as well as a live process, so a sway that no longer serves its IPC socket
// counts as not running.
bool SwayServer::Running() const { return compositor_.Running() && Swaymsg({"-t", "get_version"}); }

// Waits for swaymsg to exit and judges by its exit status alone; its output is discarded. It needs
// ipc_, which the constructor's readiness test fills in before its first call here.
bool SwayServer::Swaymsg(const std::vector<std::string>& args) const {
  std::vector<std::string> command{"/usr/bin/swaymsg", "-s", ipc_};
  command.insert(command.end(), args.begin(), args.end());
  const pid_t pid = Spawn(HeadlessCompositor::AsNobody(command), {}, {"/dev/null", "/dev/null", "/dev/null"});
  return pid > 0 && WaitExit(pid).Succeeded();
}

// Works in two steps through two files in the compositor's folder, which each query overwrites. A
// failure in either step gives an empty list, so callers can't tell it from a reply with no items.
std::vector<std::string> SwayServer::Query(const char* type, const char* script) const {
  const std::string json = compositor_.Dir() + "/query.json";
  const std::string lines = compositor_.Dir() + "/query.txt";
  const pid_t pid = Spawn(HeadlessCompositor::AsNobody({"/usr/bin/swaymsg", "-s", ipc_, "-r", "-t", type}), {},
                          {"/dev/null", json, "/dev/null"});
  if (pid < 0 || !WaitExit(pid).Succeeded()) return {};
  // With -c, Python puts the argument after the script in sys.argv[1], which is where the scripts
  // look for the JSON file.
  const pid_t python = Spawn({"/usr/bin/python3", "-c", script, json}, {}, {"/dev/null", lines, "/dev/null"});
  if (python < 0 || !WaitExit(python).Succeeded()) return {};
  std::vector<std::string> result;
  std::ifstream in(lines);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// Turns a line such as "HEADLESS-1 1 0 0 1280 720" into an active output at 0,0 of 1280x720. A
// line with a missing or malformed field is dropped.
std::vector<SwayOutput> SwayServer::Outputs() const {
  std::vector<SwayOutput> outputs;
  for (const std::string& line : Query("get_outputs", kOutputsToLines)) {
    std::istringstream fields(line);
    SwayOutput output;
    // The script prints the flag as 0 or 1, so it is read as a number and converted afterwards.
    int active = 0;
    if (fields >> output.name >> active >> output.x >> output.y >> output.width >> output.height) {
      output.active = active != 0;
      outputs.push_back(output);
    }
  }
  return outputs;
}

std::string SwayServer::Shows(const std::string& name) const {
  // The space after the name makes the match exact: "HEADLESS-1" doesn't match a line for
  // "HEADLESS-10". From "HEADLESS-1 1280x720 1.50 90", cutting 11 characters leaves "1280x720 1.50
  // 90".
  for (const std::string& line : Query("get_outputs", kModesToLines))
    if (line.starts_with(name + " ")) return line.substr(name.size() + 1);
  return {};
}

// Reads nine numbers per line in the order the script prints them: pid, surface box, frame box.
// For a floating window whose container starts at y 100 and is 400 high, with a title bar at y 75,
// the frame starts at 75 and is 100 + 400 - 75 = 425 high. A change to the script's order must be
// made here too.
std::vector<SwayWindow> SwayServer::Windows() const {
  std::vector<SwayWindow> windows;
  for (const std::string& line : Query("get_tree", kWindowsToLines)) {
    std::istringstream fields(line);
    SwayWindow window;
    if (fields >> window.pid >> window.x >> window.y >> window.width >> window.height >> window.frame.x >>
        window.frame.y >> window.frame.width >> window.frame.height)
      windows.push_back(window);
  }
  return windows;
}

// Makes a fresh query on each call, so polling it sees changes; nothing is returned when the query
// fails or the name isn't listed.
std::optional<SwayOutput> SwayServer::Output(const std::string& name) const {
  for (const SwayOutput& output : Outputs())
    if (output.name == name) return output;
  return std::nullopt;
}

}  // namespace vantrel::wlroots::test
