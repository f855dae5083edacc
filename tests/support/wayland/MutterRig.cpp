/*
 * Builds a private nested Mutter for tests, or attaches to one already on a bus, and reads and
 * changes its monitor setup over D-Bus. Start brings up Xvfb, then a session bus, then Mutter,
 * since each later step needs the address the earlier ones give. Read runs gdbus and parses its
 * printed reply into a ShownState; Start uses it to tell when Mutter is ready, Attach to check
 * that it answers, and Apply to get the serial. The rig owns its processes and its folder, so an
 * early return from Start stops whatever was already running.
 */
#include "MutterRig.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "Presets.h"
#include "Process.h"

namespace vantrel::mutter::test {
namespace {

using namespace std::chrono_literals;
using vantrel::test::Spawn;
using vantrel::test::WaitExit;
using vantrel::test::WaitFor;

// Generous: a 2-core machine busy with a build.
constexpr auto kStartTimeout = 60s;

// A file that does not exist yet reads as empty text, which lets Start poll for Xvfb's output
// without a separate check.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// SIGTERM, then SIGKILL when it lingers; true when it ended.
bool Stop(pid_t& pid) {
  // Needed before kill, which takes 0 and negative numbers as process groups, or -1 as every
  // process it may signal.
  if (pid <= 0) return true;
  kill(pid, SIGTERM);
  bool ended = WaitExit(pid, 10s).has_value();
  if (!ended) {
    kill(pid, SIGKILL);
    ended = WaitExit(pid, 10s).has_value();
  }
  // Forgotten even when the process did not end, so that a later Stop, such as the destructor's
  // after StopMutter, does nothing.
  pid = -1;
  return ended;
}

bool Running(pid_t pid) { return pid > 0 && !WaitExit(pid, 0ms).has_value(); }

// The modes every dummy monitor lists (MUTTER_DEBUG_DUMMY_MODE_SPECS):
// 960x600 first, which each starts at, then the six presets, and a second
// refresh rate of 1280x720 and of 1024x768.
std::string ModeSpecs() {
  std::string specs = "960x600";
  for (const vantrel::test::Preset& p : vantrel::test::kPresets) {
    // The separator goes before each preset, as the list already holds the first mode: "960x600:"
    // and so on.
    specs += ':';
    specs += ModeName(p);
  }
  specs += ":1280x720@50:1024x768@50";
  return specs;
}

// A temporary folder of the rig's own, its path in `folder`.
bool MakeFolder(std::string& folder, std::string& error) {
  char made[] = "/tmp/vantrel-mutter-XXXXXX";
  if (!mkdtemp(made)) {
    error = "no temporary folder";
    return false;
  }
  folder = made;
  return true;
}

}  // namespace

std::string ShownState::ModeOf(const std::string& connector) const {
  for (const ShownMonitor& m : monitors)
    if (m.connector == connector) return m.currentMode;
  // Empty for an unknown connector as well as for a monitor that has no current mode.
  return {};
}

std::optional<ShownLogical> ShownState::LogicalOf(const std::string& connector) const {
  // Read records the first connector of a logical monitor, so the second one of a mirrored pair is
  // not found here.
  for (const ShownLogical& l : logicals)
    if (l.connector == connector) return l;
  return std::nullopt;
}

std::string MutterRig::Unsupported() {
  // Asked once: the answer is the installed package's.
  static const std::string reason = [] {
    char file[] = "/tmp/vantrel-mutter-help-XXXXXX";
    const int fd = mkstemp(file);
    if (fd < 0) return std::string("no temporary file for mutter --help");
    // mkstemp is wanted for the unique name; Spawn opens the file again by its path.
    close(fd);
    const pid_t pid = Spawn({VANTREL_MUTTER, "--help"}, {}, {"/dev/null", file, "/dev/null"});
    const std::optional<vantrel::test::Exit> exit = pid > 0 ? WaitExit(pid, 30s) : std::nullopt;
    if (pid > 0 && !exit) {
      // The second wait collects the killed child, so that it does not stay behind as a zombie.
      kill(pid, SIGKILL);
      WaitExit(pid);
    }
    const std::string help = ReadFile(file);
    unlink(file);
    if (!exit || !exit->Succeeded()) return std::string(VANTREL_MUTTER " --help failed: is Mutter installed?");
    if (help.find("--nested") == std::string::npos)
      return std::string(VANTREL_MUTTER " has no --nested (no X11 back end, Mutter 49 on): no nested Mutter "
                         "with dummy monitors here");
    return std::string();
  }();
  return reason;
}

std::unique_ptr<MutterRig> MutterRig::Start(int monitors, const Options& options, std::string& error) {
  if (const std::string why = Unsupported(); !why.empty()) {
    error = why;
    return nullptr;
  }
  // From here the rig's destructor cleans up on every early return, so the error texts must read
  // the logs before returning.
  std::unique_ptr<MutterRig> rig(new MutterRig);
  if (!MakeFolder(rig->folder_, error)) return nullptr;
  rig->config_ = rig->folder_ + "/config";
  rig->cache_ = rig->folder_ + "/cache";
  rig->runtime_ = rig->folder_ + "/runtime";
  for (const std::string& dir : {rig->config_, rig->cache_, rig->runtime_})
    if (mkdir(dir.c_str(), 0700) != 0) {
      error = "cannot make " + dir;
      return nullptr;
    }

  // Xvfb picks a free display and writes its number when it is ready.
  const std::string displayFile = rig->folder_ + "/xvfb-display";
  // Descriptor 1 is standard output, which goes to displayFile, so the number lands there alone
  // while messages go to the log.
  rig->xvfb_ = Spawn({VANTREL_XVFB, "-displayfd", "1", "-screen", "0", options.hostScreen + "x24",
                      "-nolisten", "tcp"},
                     {}, {"/dev/null", displayFile, rig->folder_ + "/xvfb.log"});
  std::string number;
  // Waits for the line's end, not just for some text: a poll could otherwise catch "1" of "10\n".
  // The finished line "10\n" becomes ":10" below.
  if (!WaitFor([&] { return (number = ReadFile(displayFile)).find('\n') != std::string::npos; },
               kStartTimeout)) {
    error = "Xvfb did not start: " + ReadFile(rig->folder_ + "/xvfb.log");
    return nullptr;
  }
  rig->hostDisplay_ = ":" + number.substr(0, number.find('\n'));

  const std::string socket = rig->runtime_ + "/bus";
  rig->busAddress_ = "unix:path=" + socket;
  rig->bus_ = Spawn({VANTREL_DBUS_DAEMON, "--session", "--nofork", "--nopidfile",
                     "--address=" + rig->busAddress_},
                    {}, {"/dev/null", rig->folder_ + "/bus.log", rig->folder_ + "/bus.log"});
  // The daemon makes the socket file itself, so its presence is the sign that clients can be
  // pointed at it.
  if (!WaitFor([&] { return access(socket.c_str(), F_OK) == 0; }, kStartTimeout)) {
    error = "dbus-daemon did not start: " + ReadFile(rig->folder_ + "/bus.log");
    return nullptr;
  }

  // Settings in memory, or in GLib's key file where the test sets one.
  std::vector<std::string> environment = {
      "DISPLAY=" + rig->hostDisplay_, "MUTTER_DEBUG_DUMMY_MODE_SPECS=" + ModeSpecs(),
      "MUTTER_DEBUG_NUM_DUMMY_MONITORS=" + std::to_string(monitors), "WAYLAND_DISPLAY=",
      std::string("GSETTINGS_BACKEND=") + (options.logicalLayout ? "keyfile" : "memory"),
      "DBUS_SESSION_BUS_ADDRESS=" + rig->busAddress_,
      "XDG_CONFIG_HOME=" + rig->config_, "XDG_CACHE_HOME=" + rig->cache_, "XDG_RUNTIME_DIR=" + rig->runtime_};
  if (!options.scales.empty()) environment.push_back("MUTTER_DEBUG_DUMMY_MONITOR_SCALES=" + options.scales);
  // The key file must be in place before Mutter is spawned, as it lies where the keyfile backend
  // looks under XDG_CONFIG_HOME.
  if (options.logicalLayout) {
    const std::string settings = rig->config_ + "/glib-2.0/settings";
    std::filesystem::create_directories(settings);
    std::ofstream(settings + "/keyfile") << "[org/gnome/mutter]\nexperimental-features=['scale-monitor-framebuffer']\n";
  }
  // No Xwayland: nothing here needs it, and it would take an X display number.
  rig->waylandDisplay_ = "vantrel-wayland";
  rig->mutter_ = Spawn({VANTREL_MUTTER, "--nested", "--wayland", "--no-x11",
                        "--wayland-display=" + rig->waylandDisplay_},
                       environment,
                       {"/dev/null", rig->folder_ + "/mutter.log", rig->folder_ + "/mutter.log"});
  std::optional<ShownState> state;
  // An answer alone is not enough: the state must show as many logical monitors as were asked for.
  // An exit also ends the wait, so a crash at start does not use up the whole minute.
  if (!WaitFor([&] {
        state = rig->Read();
        return (state && state->logicals.size() == static_cast<std::size_t>(monitors)) ||
               !Running(rig->mutter_);
      }, kStartTimeout) ||
      !Running(rig->mutter_)) {
    error = "Mutter did not start: " + ReadFile(rig->folder_ + "/mutter.log");
    return nullptr;
  }
  return rig;
}

std::unique_ptr<MutterRig> MutterRig::Attach(const std::string& busAddress, const std::string& configHome,
                                             std::string& error) {
  // Starts no process. The folder just holds gdbus's output, and the caller's configHome lies
  // outside what the destructor deletes.
  std::unique_ptr<MutterRig> rig(new MutterRig);
  if (!MakeFolder(rig->folder_, error)) return nullptr;
  rig->busAddress_ = busAddress;
  rig->config_ = configHome;
  if (!rig->Read()) {
    error = "Mutter does not answer GetCurrentState on " + busAddress;
    return nullptr;
  }
  return rig;
}

MutterRig::~MutterRig() {
  // In reverse order of the start, so Mutter goes before the bus and the display it is connected
  // to; the folder with their logs and socket goes last.
  Stop(mutter_);
  Stop(bus_);
  Stop(xvfb_);
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> MutterRig::ClientEnvironment() const {
  return {"DBUS_SESSION_BUS_ADDRESS=" + busAddress_, "WAYLAND_DISPLAY=" + waylandDisplay_,
          "XDG_RUNTIME_DIR=" + runtime_, "XDG_CONFIG_HOME=" + config_,
          "XDG_CACHE_HOME=" + cache_};
}

bool MutterRig::RunGdbus(const std::vector<std::string>& args, std::string& output) const {
  std::vector<std::string> all = {VANTREL_GDBUS, "call", "--address", busAddress_, "--dest",
                                  "org.gnome.Mutter.DisplayConfig", "--object-path",
                                  "/org/gnome/Mutter/DisplayConfig", "--timeout", "20",
                                  "--method"};
  all.insert(all.end(), args.begin(), args.end());
  // Calls on one rig share this file, so they must not overlap.
  const std::string file = folder_ + "/gdbus.out";
  const pid_t pid = Spawn(all, {}, {"/dev/null", file, folder_ + "/gdbus.err"});
  // Longer than gdbus's own 20 second limit, so an unanswered call normally ends with gdbus
  // reporting it; the kill is for a gdbus that hangs itself.
  const std::optional<vantrel::test::Exit> exit = WaitExit(pid, 30s);
  if (!exit) {
    kill(pid, SIGKILL);
    WaitExit(pid);
    return false;
  }
  // Filled in even when gdbus failed, so the return value decides whether it counts.
  output = ReadFile(file);
  return exit->Succeeded();
}

std::optional<ShownState> MutterRig::Read() const {
  ShownState state;
  if (!RunGdbus({"org.gnome.Mutter.DisplayConfig.GetCurrentState"}, state.text)) return std::nullopt;
  const std::string& text = state.text;
  std::smatch m;
  // The reply opens with the serial: "(uint32 5, [" gives 5. Text without it is no state at all,
  // and the read fails.
  if (!std::regex_search(text, m, std::regex(R"(^\(uint32 (\d+),)"))) return std::nullopt;
  state.serial = static_cast<std::uint32_t>(std::stoul(m[1]));
  state.logicalLayout = std::regex_search(text, std::regex(R"('layout-mode': <uint32 1>)"));

  // Monitors, each "(('CONNECTOR', …), [modes…], {props})"; logical
  // monitors, each "(x, y, scale, transform, primary, [('CONNECTOR', …)…".
  const std::size_t logicalStart = text.find("})], [(");
  // The split falls where the last monitor's properties close and the logical list opens. With no
  // logical monitors the marker is missing, and substr then takes the whole text.
  const std::string monitorsText = text.substr(0, logicalStart);
  // Two opening brackets before a quote mark a monitor; a mode in the list has one bracket after
  // "[" or a comma, and is passed over.
  const std::regex monitorStart(R"(\(\('([^']+)')");
  // The properties part cannot run past a closing brace, so 'is-current' is matched within the
  // mode whose name is captured.
  const std::regex currentMode(
      R"(\('([^']+)', \d+, \d+, [\d.]+, [\d.]+, \[[^\]]*\], \{[^}]*'is-current': <true>)");
  std::vector<std::size_t> starts;
  for (auto it = std::sregex_iterator(monitorsText.begin(), monitorsText.end(), monitorStart);
       it != std::sregex_iterator(); ++it) {
    starts.push_back(static_cast<std::size_t>(it->position()));
    state.monitors.push_back({(*it)[1], {}});
  }
  // The search is held to the text between one monitor's start and the next; otherwise a monitor
  // that is off would be given its neighbour's mode.
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : monitorsText.size();
    const std::string block = monitorsText.substr(starts[i], end - starts[i]);
    if (std::regex_search(block, m, currentMode)) state.monitors[i].currentMode = m[1];
  }
  if (logicalStart != std::string::npos) {
    const std::string logicalText = text.substr(logicalStart);
    const std::regex logical(
        R"(\((-?\d+), (-?\d+), ([\d.]+), (?:uint32 )?(\d+), (?:true|false), \[\('([^']+)'[^\]]*\])");
    // The "uint32" is optional because GVariant text writes the type on an array's first element
    // and leaves it out on the following ones.
    for (auto it = std::sregex_iterator(logicalText.begin(), logicalText.end(), logical);
         it != std::sregex_iterator(); ++it) {
      // The brackets in the match count the connectors: one opens the logical monitor and each
      // connector adds one, so a mirrored pair has 3, less 1, which is 2.
      const std::string specs = (*it)[0];
      state.logicals.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), (*it)[5], std::stod((*it)[3]),
                                static_cast<std::uint32_t>(std::stoul((*it)[4])),
                                static_cast<std::size_t>(std::count(specs.begin(), specs.end(), '(')) - 1});
    }
  }
  return state;
}

bool MutterRig::Apply(const std::string& logicals) const {
  // Mutter refuses a configuration whose serial is out of date, so the state is read anew just
  // before the call. `logicals` goes to gdbus unchanged and must be GVariant text.
  const std::optional<ShownState> state = Read();
  if (!state) return false;
  std::string output;
  return RunGdbus({"org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig",
                   std::to_string(state->serial), "1", logicals, "{}"},
                  output);
}

// The bus and Xvfb stay up, so clients can see Mutter leave a bus that still works.
bool MutterRig::StopMutter() { return Stop(mutter_); }

bool MutterRig::StopBus() { return Stop(bus_); }

}  // namespace vantrel::mutter::test
