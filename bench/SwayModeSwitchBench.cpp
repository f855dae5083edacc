// One mode switch of display device 0 on a headless sway, alternating
// 800x600 and 1024x768: ChangeMonitorResolution through the wlroots service
// against sway's own apply (the floor: a client that read the heads
// beforehand and only sends one prepared configuration and waits for its
// answer) and against wlr-randr doing the same switches on the same sway.
// The click is timed whole and call by call. Every switch is read back from
// sway, outside the timing. Prints medians and means.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "ChangeMonitorResolution.h"
#include "ClickParts.h"
#include "Measure.h"
#include "Process.h"
#include "SwayServer.h"
#include "WlrApplyFloor.h"
#include "WlrootsProtocol.h"

namespace {

using vantrel::bench::Median;
using vantrel::bench::PrintTimes;

struct Size {
  unsigned width, height;
  std::string Text() const { return std::to_string(width) + "x" + std::to_string(height); }
};
constexpr Size kSizes[] = {{800, 600}, {1024, 768}};
using Switcher = vantrel::bench::Switcher<Size>;

bool Shows(const vantrel::wlroots::test::SwayServer& sway, Size size) {
  const auto shown = sway.Output("HEADLESS-1");
  return shown && shown->active && shown->width == static_cast<int>(size.width) &&
         shown->height == static_cast<int>(size.height);
}

void PrintFigures(int switches, const Switcher& floor, const Switcher& ours,
                  const vantrel::bench::ClickParts& parts, const Switcher& wlrRandr) {
  std::printf("Mode switch on headless sway (wlroots output management), %d switches each\n", switches);
  std::printf("  floor: sway's own apply: one configuration (head enabled, custom mode, position) on the\n");
  std::printf("         serial read beforehand, apply(), wait for succeeded; connection and heads read once\n");
  std::printf("  Vantrel: one click, one Wayland connection and one reading of the heads for its three calls:\n");
  std::printf("           enumerate device 0; test(); apply()\n");
  std::printf("  reference: wlr-randr --output HEADLESS-1 --on --custom-mode WxH"
              " (a process; apply() only, no test())\n");
  PrintTimes("floor: sway's own apply", floor.times, &floor.times);
  PrintTimes("ChangeMonitorResolution (wlroots service)", ours.times, &floor.times);
  parts.Print();
  PrintTimes("wlr-randr --output HEADLESS-1 --on --custom-mode WxH", wlrRandr.times, &floor.times);
  std::printf("%-52s %8.2f ms (goal: the click at most 1.15 times the floor)\n", "our click above the floor",
              Median(ours.times) - Median(floor.times));
  std::printf("%-52s %.2f (goal: at most 0.5)\n", "ratio of the click to wlr-randr",
              Median(ours.times) / Median(wlrRandr.times));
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
  vantrel::bench::WlrApplyFloor floor(sway.Socket(), "HEADLESS-1");
  if (!floor.Ready()) {
    std::fprintf(stderr, "the floor's client found no HEADLESS-1 on sway's output manager\n");
    return 1;
  }
  vantrel::bench::ClickParts parts;
  Switcher switchers[] = {
      {[&](Size size) { return floor.Apply(static_cast<int>(size.width), static_cast<int>(size.height)); },
       [&] { return floor.Settle(); }, {}},
      {[&](Size size) { return vantrel::ChangeMonitorResolution(service, 0, size.width, size.height); }, {}, {}},
      {[&](Size size) { return parts.Click(service, size.width, size.height); }, {}, {}},
      // sway announces headless heads as off with no modes: wlr-randr reaches
      // them only with --on and a custom mode (--mode says "unknown mode").
      {[&](Size size) {
         return vantrel::test::Run({"/usr/bin/wlr-randr", "--output", "HEADLESS-1", "--on", "--custom-mode",
                                    size.Text()},
                                   {"WAYLAND_DISPLAY=" + sway.Socket()})
             .Succeeded();
       },
       {}, {}},
  };
  if (!vantrel::bench::TimeSwitches(rounds, kSizes, std::span<Switcher>(switchers),
                                    [&](Size size) { return Shows(sway, size); })) {
    std::fprintf(stderr, "a switch failed or did not show\n");
    return 1;
  }
  PrintFigures(2 * rounds, switchers[0], switchers[1], parts, switchers[3]);
  return 0;
}
