// One mode switch of display device 0 on a nested Mutter with a dummy
// monitor, alternating 800x600 and 1024x768: ChangeMonitorResolution through
// the Mutter service against what a shell user does with gdbus on the same
// Mutter: GetCurrentState for the serial, then ApplyMonitorsConfig method 1
// with the same layout. Every switch is read back, outside the timing.
// Prints medians and means.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChangeMonitorResolution.h"
#include "Measure.h"
#include "MutterProtocol.h"
#include "MutterRig.h"
#include "Process.h"

namespace {

using vantrel::bench::TimeSwitches;
using vantrel::bench::PrintTimes;
using vantrel::mutter::test::MutterRig;

struct Size {
  unsigned width, height;
  std::string Mode() const { return std::to_string(width) + "x" + std::to_string(height) + "@60.000"; }
};
constexpr Size kSizes[] = {{800, 600}, {1024, 768}};

// `gdbus call --session` on Mutter's DisplayConfig; its output in `output`.
bool Gdbus(const MutterRig& rig, const std::vector<std::string>& method, std::string& output) {
  std::vector<std::string> args = {"/usr/bin/gdbus", "call", "--session", "--dest",
                                   "org.gnome.Mutter.DisplayConfig", "--object-path",
                                   "/org/gnome/Mutter/DisplayConfig", "--method"};
  args.insert(args.end(), method.begin(), method.end());
  const std::string file = rig.RuntimeDir() + "/bench-gdbus.out";
  const pid_t pid = vantrel::test::Spawn(args, {"DBUS_SESSION_BUS_ADDRESS=" + rig.BusAddress()},
                                         {"/dev/null", file, "/dev/null"});
  if (pid < 0 || !vantrel::test::WaitExit(pid).Succeeded()) return false;
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  output = text.str();
  return true;
}

// The reference: two gdbus processes, the serial read from the first's reply.
bool GdbusSwitch(const MutterRig& rig, const std::string& connector, Size size) {
  std::string state;
  if (!Gdbus(rig, {"org.gnome.Mutter.DisplayConfig.GetCurrentState"}, state)) return false;
  const std::string prefix = "(uint32 ";
  if (!state.starts_with(prefix)) return false;
  const unsigned long serial = std::strtoul(state.c_str() + prefix.size(), nullptr, 10);
  std::string reply;
  return Gdbus(rig, {"org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig", std::to_string(serial), "1",
                     "[(0, 0, 1.0, 0, true, [('" + connector + "', '" + size.Mode() + "', {})])]", "{}"},
               reply);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
  std::string error;
  const auto rig = MutterRig::Start(1, error);
  if (!rig) {
    std::fprintf(stderr, "no nested Mutter: %s\n", error.c_str());
    return 1;
  }
  const auto start = rig->Read();
  if (!start || start->monitors.size() != 1) {
    std::fprintf(stderr, "Mutter shows no monitor\n");
    return 1;
  }
  const std::string connector = start->monitors[0].connector;
  // The service finds the bus as every session client does.
  setenv("DBUS_SESSION_BUS_ADDRESS", rig->BusAddress().c_str(), 1);
  const auto service = vantrel::monitors::IfAvailable(vantrel::mutter::MutterProtocol());
  if (!service) {
    std::fprintf(stderr, "the Mutter service did not connect\n");
    return 1;
  }
  const auto shows = [&](Size size) {
    const auto state = rig->Read();
    return state && state->ModeOf(connector) == size.Mode();
  };

  std::vector<double> ours, reference;
  if (!TimeSwitches(rounds, kSizes, [&](Size size) { return vantrel::ChangeMonitorResolution(*service, 0, size.width, size.height); },
                    [&](Size size) { return GdbusSwitch(*rig, connector, size); }, shows, ours, reference)) {
    std::fprintf(stderr, "a switch failed or did not show\n");
    return 1;
  }

  std::printf("Mode switch on nested Mutter (org.gnome.Mutter.DisplayConfig), %d switches each\n", 2 * rounds);
  std::printf("  Vantrel: one click, one bus connection and one GetCurrentState for its three calls:\n");
  std::printf("           enumerate device 0; ApplyMonitorsConfig method 0 (verify); method 1 (apply)\n");
  std::printf("  reference: gdbus call --session ... GetCurrentState (for the serial), then\n");
  std::printf("             gdbus call --session ... ApplyMonitorsConfig <serial> 1 <same layout> {} (two processes, no verify)\n");
  PrintTimes("ChangeMonitorResolution (Mutter service)", ours, &reference);
  PrintTimes("gdbus GetCurrentState + ApplyMonitorsConfig", reference, &reference);
  std::printf("  goal: the switch at most half the reference (ratio at most 0.5)\n");
  return 0;
}
