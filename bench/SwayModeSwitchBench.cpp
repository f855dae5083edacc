// One mode switch of display device 0 on a headless sway, alternating
// 800x600 and 1024x768: ChangeMonitorResolution through the wlroots service
// against wlr-randr doing the same switches on the same sway. Every switch
// is read back from sway, outside the timing. Prints medians and means.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChangeMonitorResolution.h"
#include "Measure.h"
#include "Process.h"
#include "SwayServer.h"
#include "WlrootsProtocol.h"

namespace {

using vantrel::bench::TimeSwitches;
using vantrel::bench::PrintTimes;

struct Size {
  unsigned width, height;
  std::string Text() const { return std::to_string(width) + "x" + std::to_string(height); }
};
constexpr Size kSizes[] = {{800, 600}, {1024, 768}};

bool Shows(const vantrel::wlroots::test::SwayServer& sway, Size size) {
  const auto shown = sway.Output("HEADLESS-1");
  return shown && shown->active && shown->width == static_cast<int>(size.width) &&
         shown->height == static_cast<int>(size.height);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
  vantrel::wlroots::test::SwayServer sway;
  if (!sway.Started()) {
    std::fprintf(stderr, "sway did not start (needs root, sway, setpriv, python3)\n");
    return 1;
  }
  vantrel::monitors::MonitorService service(vantrel::wlroots::WlrootsProtocol(sway.Socket()));
  // sway announces headless heads as off with no modes: wlr-randr reaches
  // them only with --on and a custom mode (--mode says "unknown mode").
  const auto wlrRandr = [&](Size size) {
    return vantrel::test::Run({"/usr/bin/wlr-randr", "--output", "HEADLESS-1", "--on", "--custom-mode",
                               size.Text()},
                              {"WAYLAND_DISPLAY=" + sway.Socket()})
        .Succeeded();
  };

  const auto shows = [&](Size size) { return Shows(sway, size); };
  std::vector<double> ours, reference;
  if (!TimeSwitches(rounds, kSizes, [&](Size size) { return vantrel::ChangeMonitorResolution(service, 0, size.width, size.height); },
                    wlrRandr, shows, ours, reference)) {
    std::fprintf(stderr, "a switch failed or did not show\n");
    return 1;
  }

  std::printf("Mode switch on headless sway (wlroots output management), %d switches each\n", 2 * rounds);
  std::printf("  Vantrel: one click, one Wayland connection and one reading of the heads for its three calls:\n");
  std::printf("           enumerate device 0; test(); apply() (sway's own apply is most of it: see the trace's times)\n");
  std::printf("  reference: wlr-randr --output HEADLESS-1 --on --custom-mode WxH (a process; apply() only, no test())\n");
  PrintTimes("ChangeMonitorResolution (wlroots service)", ours, &reference);
  PrintTimes("wlr-randr --output HEADLESS-1 --on --custom-mode WxH", reference, &reference);
  std::printf("  goal: the switch at most half the reference (ratio at most 0.5)\n");
  return 0;
}
