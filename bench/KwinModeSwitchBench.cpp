// One mode switch of display device 0 on KWin with one virtual output,
// alternating 800x600 and 1024x768 (custom modes given to the output first,
// which KWin takes from 6.7 on): ChangeMonitorResolution through the KDE
// service against KWin's own floor, one configuration setting the mode on a
// connection already open with the devices read. Every switch is read back,
// outside the timing. Prints medians and means. A KWin that takes no custom
// modes lists one mode: there is no switch to time, and it says so.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "ChangeMonitorResolution.h"
#include "Compositor.h"
#include "KdeOutputs.h"
#include "KdeProtocol.h"
#include "KwinLayout.h"
#include "Measure.h"
#include "Process.h"

namespace {

using namespace std::chrono_literals;
using vantrel::bench::Median;
using vantrel::bench::PrintTimes;
using vantrel::bench::Switcher;

struct Size {
  unsigned width, height;
};
constexpr Size kSizes[] = {{800, 600}, {1024, 768}};
// kde_output_configuration_v2.set_custom_modes came with version 18.
constexpr std::uint32_t kCustomModes = 18;

// Device 0's mode as the compositor describes it now.
bool Shows(Size size) {
  std::string why;
  const auto outputs = vantrel::kde::KdeOutputs::Read(std::chrono::steady_clock::now() + 10s, why);
  if (!outputs || outputs->Devices().empty()) return false;
  const vantrel::kde::OutputDevice& device = outputs->Devices().front();
  if (!device.currentMode || *device.currentMode >= device.modes.size()) return false;
  const auto& mode = device.modes[*device.currentMode];
  return mode.width == static_cast<int>(size.width) && mode.height == static_cast<int>(size.height);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
  std::string error;
  const auto kwin = vantrel::kde::test::Compositor::StartKwin(1, error);
  if (!kwin) {
    std::fprintf(stderr, "no KWin: %s\n", error.c_str());
    return 1;
  }
  setenv("WAYLAND_DISPLAY", kwin->Socket().c_str(), 1);
  unsetenv("DISPLAY");
  if (!vantrel::test::WaitFor([] { return vantrel::kde::test::ManagementHas(1); }, 90s)) {
    std::fprintf(stderr, "KWin announced no output management\n%s", kwin->Log().c_str());
    return 1;
  }
  if (!vantrel::kde::test::ManagementHas(kCustomModes)) {
    std::printf("This KWin takes no custom modes: its virtual output lists one mode, no switch to time.\n");
    return 0;
  }
  if (!vantrel::kde::test::SetCustomModes(0, {{1024, 768, 60000}, {800, 600, 60000}}, error) ||
      !vantrel::test::WaitFor([] { return Shows({1024, 768}); }, 10s)) {
    std::fprintf(stderr, "KWin took no custom modes: %s\n", error.c_str());
    return 1;
  }
  vantrel::monitors::MonitorService service{vantrel::kde::KdeProtocol()};
  const auto floor = vantrel::kde::test::ModeSetter::Open(0, error);
  if (!floor) {
    std::fprintf(stderr, "the floor's client found no device: %s\n", error.c_str());
    return 1;
  }
  Switcher<Size> switchers[] = {
      {[&](Size size) { return vantrel::ChangeMonitorResolution(service, 0, size.width, size.height); }, {}, {}},
      {[&](Size size) {
         return floor->Set(static_cast<std::int32_t>(size.width), static_cast<std::int32_t>(size.height), error);
       },
       [&] { return floor->Settle(); }, {}},
  };
  if (!vantrel::bench::TimeSwitches(rounds, kSizes, std::span<Switcher<Size>>(switchers), Shows)) {
    std::fprintf(stderr, "a switch failed or did not show: %s\n", error.c_str());
    return 1;
  }
  const auto& [ours, own] = switchers;
  std::printf("Mode switch on KWin (kde_output_management_v2, one virtual output), %d switches each\n", 2 * rounds);
  std::printf("  Vantrel: one click: connect, read the devices, one configuration (mode), KWin's answer\n");
  std::printf("  floor: KWin's own apply: one configuration setting the mode, on a connection already open\n");
  std::printf("         with the devices read (untimed)\n");
  PrintTimes("floor: KWin's own apply", own.times, &own.times);
  PrintTimes("ChangeMonitorResolution (KDE service)", ours.times, &own.times);
  std::printf("%-52s %8.2f ms\n", "our click above the floor", Median(ours.times) - Median(own.times));
  return 0;
}
