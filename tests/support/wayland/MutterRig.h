#pragma once
// A nested Mutter of the test's own: Xvfb for it to draw in, a session bus
// (dbus-daemon) and Mutter with dummy monitors, all in a temporary folder
// that stands for the user's configuration, cache and runtime folders.
// Mutter's state is read back and set with gdbus (libglib2.0-bin), apart
// from the code under test.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::mutter::test {

// GetCurrentState as gdbus prints it, picked apart.
struct ShownMonitor {
  std::string connector;
  std::string currentMode;  // "800x600@60.000", empty when none
};
struct ShownLogical {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::string connector;  // its first monitor
  double scale = 1;
  std::uint32_t transform = 0;
  std::size_t monitors = 1;  // more than one: mirrored
};
struct ShownState {
  std::string text;  // the whole reply
  std::uint32_t serial = 0;
  std::vector<ShownMonitor> monitors;
  std::vector<ShownLogical> logicals;
  bool logicalLayout = false;  // layout-mode 1: sizes divided by the scale
  // The current mode on `connector`, empty when none.
  std::string ModeOf(const std::string& connector) const;
  // The logical monitor showing `connector`.
  std::optional<ShownLogical> LogicalOf(const std::string& connector) const;
};

class MutterRig {
 public:
  // How Mutter is set up besides its monitors' number.
  struct Options {
    // MUTTER_DEBUG_DUMMY_MONITOR_SCALES: each monitor's preferred scale, "2,1".
    std::string scales;
    // The logical layout (a logical monitor's size is its mode's divided by
    // its scale; fractional scales), an experimental feature on Mutter 43.
    bool logicalLayout = false;
    // The host X screen Mutter's window is drawn on, "WxH": the part of the
    // monitors it shows. Mutter 48 centres a new window on its monitor, so a
    // test that clicks one on a large layout needs a screen that large.
    std::string hostScreen = "1280x1024";
  };

  // Why the installed Mutter cannot be nested here, empty when it can: Mutter
  // 49 and later have no X11 back end, so no --nested and no dummy monitors.
  // A test that needs the rig skips with this reason.
  static std::string Unsupported();

  // Starts everything with `monitors` dummy monitors (1-5). Empty, with the
  // reason in `error`, when something does not come up.
  static std::unique_ptr<MutterRig> Start(int monitors, std::string& error) { return Start(monitors, {}, error); }
  static std::unique_ptr<MutterRig> Start(int monitors, const Options& options, std::string& error);
  // A session that runs already (Mutter on a kernel display device in an
  // emulated machine: tests/vm): read and set through `busAddress`, its
  // configuration in `configHome`; nothing of it is started or stopped here.
  // Empty, with the reason in `error`, when Mutter does not answer there.
  static std::unique_ptr<MutterRig> Attach(const std::string& busAddress, const std::string& configHome,
                                           std::string& error);
  ~MutterRig();  // stops what still runs, removes the folder
  MutterRig(const MutterRig&) = delete;
  MutterRig& operator=(const MutterRig&) = delete;

  const std::string& BusAddress() const { return busAddress_; }
  const std::string& HostDisplay() const { return hostDisplay_; }  // ":N" of Xvfb
  const std::string& WaylandDisplay() const { return waylandDisplay_; }
  const std::string& RuntimeDir() const { return runtime_; }
  const std::string& ConfigHome() const { return config_; }
  // Environment entries ("NAME=value") for a client of this session.
  std::vector<std::string> ClientEnvironment() const;

  // GetCurrentState through gdbus; empty when it fails.
  std::optional<ShownState> Read() const;
  // ApplyMonitorsConfig method 1 through gdbus with `logicals` in GVariant
  // text, e.g. "[(0, 0, 1.0, 0, true, [('LVDS1', '960x600@60.000', {})])]";
  // true when Mutter accepts it.
  bool Apply(const std::string& logicals) const;
  // Stops Mutter (its bus stays); true when it ended.
  bool StopMutter();
  // Stops the bus too.
  bool StopBus();

 private:
  MutterRig() = default;
  bool RunGdbus(const std::vector<std::string>& args, std::string& output) const;

  std::string folder_, config_, cache_, runtime_;
  std::string hostDisplay_, busAddress_, waylandDisplay_;
  pid_t xvfb_ = -1, bus_ = -1, mutter_ = -1;
};

}  // namespace vantrel::mutter::test
