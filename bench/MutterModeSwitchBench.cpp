// One mode switch of display device 0 on a nested Mutter with a dummy
// monitor, alternating 800x600 and 1024x768: ChangeMonitorResolution through
// the Mutter service against Mutter's own floor (one ApplyMonitorsConfig
// method 1 on a connection already open, the state read and the layout made
// before, untimed) and against what a shell user does with gdbus on the same
// Mutter: GetCurrentState for the serial, then ApplyMonitorsConfig method 1
// with the same layout. Every switch is read back, outside the timing.
// Prints medians and means.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "ChangeMonitorResolution.h"
#include "MutterBus.h"
#include "MutterPlan.h"
#include "Measure.h"
#include "MutterProtocol.h"
#include "MutterRig.h"
#include "Process.h"

namespace {

using vantrel::bench::Switcher;
using vantrel::bench::TimeSwitches;
using vantrel::bench::Median;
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

  // The floor: its own connection, the state and both layouts ready before each switch.
  const auto bus = vantrel::mutter::DisplayConfigBus::Open();
  if (!bus) {
    std::fprintf(stderr, "the floor found no session bus\n");
    return 1;
  }
  std::vector<vantrel::mutter::MonitorsConfig> layouts;
  const auto prepareFloor = [&] {
    std::string why;
    const auto state = bus->CurrentState(std::chrono::seconds(5), why);
    if (!state) return false;
    layouts.clear();
    for (const Size& size : kSizes) {
      const auto planned = vantrel::mutter::PlanModeChange(*state, 0, size.width, size.height);
      if (!planned) return false;
      layouts.push_back(*planned);
    }
    return true;
  };
  const auto floorSwitch = [&](Size size) {
    std::string why;
    return bus->Apply(layouts[size.width == kSizes[0].width ? 0 : 1], vantrel::mutter::ApplyMethod::kTemporary,
                      std::chrono::seconds(5), why);
  };
  Switcher<Size> switchers[] = {
      {[&](Size size) { return vantrel::ChangeMonitorResolution(*service, 0, size.width, size.height); }, {}, {}},
      {floorSwitch, prepareFloor, {}},
      {[&](Size size) { return GdbusSwitch(*rig, connector, size); }, {}, {}},
  };
  if (!TimeSwitches(rounds, kSizes, std::span<Switcher<Size>>(switchers), shows)) {
    std::fprintf(stderr, "a switch failed or did not show\n");
    return 1;
  }
  const auto& [ours, floor, reference] = switchers;

  std::printf("Mode switch on nested Mutter (org.gnome.Mutter.DisplayConfig), %d switches each\n", 2 * rounds);
  std::printf("  Vantrel: one click, one bus connection and one GetCurrentState for its three calls:\n");
  std::printf("           enumerate device 0; ApplyMonitorsConfig method 0 (verify); method 1 (apply)\n");
  std::printf("  floor: Mutter's own apply: ApplyMonitorsConfig method 1 on an open connection, the state\n");
  std::printf("         read and the layout made before the switch (untimed)\n");
  std::printf("  reference: gdbus call --session ... GetCurrentState (for the serial), then\n");
  std::printf("             gdbus call --session ... ApplyMonitorsConfig <serial> 1 <same layout> {} (two processes, no verify)\n");
  PrintTimes("floor: Mutter's own apply", floor.times, &floor.times);
  PrintTimes("ChangeMonitorResolution (Mutter service)", ours.times, &floor.times);
  PrintTimes("gdbus GetCurrentState + ApplyMonitorsConfig", reference.times, &floor.times);
  std::printf("%-52s %8.2f ms\n", "our click above the floor", Median(ours.times) - Median(floor.times));
  std::printf("%-52s %8.2f (goal: at most 0.5)\n", "ratio of the click to gdbus", Median(ours.times) / Median(reference.times));
  return 0;
}
