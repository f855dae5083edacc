// One mode switch of display device 0 on an Xorg dummy server, alternating
// 800x600 and 1024x768: ChangeMonitorResolution (timed whole and call by
// call) against the floor, the server's own set-and-sync (a client that only
// calls XRRSetCrtcConfig with resources it already holds, then XSync), and
// against the xrandr command doing the same switches. Then the parts of a
// click, each timed on its own. Every switch is read back outside the
// timing. Prints medians: the click is judged by what it spends above the
// floor, in ms; xrandr's ratio, a process start, swings with the load.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChangeMonitorResolution.h"
#include "ClickParts.h"
#include "Measure.h"
#include "RandrProtocol.h"
#include "RandrParts.h"
#include "ServerState.h"
#include "XConnection.h"
#include "XOwners.h"
#include "XrandrOwners.h"
#include "XorgServer.h"

namespace {

using vantrel::bench::Median;
using vantrel::bench::PrintTimes;

struct Size {
  unsigned width, height;
  std::string Text() const { return std::to_string(width) + "x" + std::to_string(height); }
};
constexpr Size kSizes[] = {{800, 600}, {1024, 768}};
using Switcher = vantrel::bench::Switcher<Size>;

bool RunXrandr(const std::string& display, Size size) {
  try {
    vantrel::x11::test::Xrandr(display, {"--output", "DUMMY0", "--mode", size.Text()});
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

bool Shows(const std::string& display, Size size) {
  try {
    const auto crtc = vantrel::x11::test::ReadOutput(display, "DUMMY0");
    return crtc && crtc->width == size.width && crtc->height == size.height;
  } catch (const std::runtime_error&) {
    return false;
  }
}

// The floor: resources read beforehand, then nothing but the CRTC request
// and a round trip. Before each switch, untimed, the screen is made 1024x768
// again (a click shrinks it), which both modes fit, and read afresh.
class Floor {
 public:
  explicit Floor(const std::string& display) : connection_(vantrel::x11::XConnection::Open(display.c_str())) {}

  bool Prepare() {
    if (!connection_) return false;
    Display* x = connection_->Get();
    const Window root = DefaultRootWindow(x);
    connection_->Trap().Clear();
    XRRSetScreenSize(x, root, static_cast<int>(kSizes[1].width), static_cast<int>(kSizes[1].height),
                     DisplayWidthMM(x, DefaultScreen(x)), DisplayHeightMM(x, DefaultScreen(x)));
    resources_.reset(XRRGetScreenResourcesCurrent(x, root));
    if (!resources_ || resources_->ncrtc < 1) return false;
    info_.reset(XRRGetCrtcInfo(x, resources_.get(), resources_->crtcs[0]));
    for (std::size_t s = 0; s < std::size(kSizes); ++s) {
      modes_[s] = 0;
      for (int i = 0; i < resources_->nmode && !modes_[s]; ++i)
        if (resources_->modes[i].width == kSizes[s].width && resources_->modes[i].height == kSizes[s].height)
          modes_[s] = resources_->modes[i].id;
    }
    return connection_->Trap().Sync() && info_ && info_->noutput >= 1 && modes_[0] && modes_[1];
  }

  bool Switch(Size size) {
    connection_->Trap().Clear();
    const RRMode mode = modes_[size.width == kSizes[0].width ? 0 : 1];
    const Status status = XRRSetCrtcConfig(connection_->Get(), resources_.get(), resources_->crtcs[0], CurrentTime,
                                           info_->x, info_->y, mode, info_->rotation, info_->outputs, info_->noutput);
    return connection_->Trap().Sync() && status == RRSetConfigSuccess;
  }

 private:
  std::unique_ptr<vantrel::x11::XConnection> connection_;  // its errors become results
  vantrel::x11::ScreenResourcesPtr resources_;
  vantrel::x11::CrtcInfoPtr info_;
  RRMode modes_[std::size(kSizes)] = {};
};

void PrintParts(const std::vector<vantrel::bench::Part>& parts, int rounds) {
  std::printf("The parts of a click, each timed on its own (%d rounds, each switch once each way):\n", rounds);
  for (const auto& part : parts) PrintTimes(part.label, part.times);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
  std::string error;
  const auto server = vantrel::x11::test::XorgServer::StartDummy(error);
  if (!server) {
    std::fprintf(stderr, "no Xorg dummy server: %s\n", error.c_str());
    return 1;
  }
  const std::string& display = server->DisplayName();
  vantrel::monitors::MonitorService service(vantrel::x11::RandrProtocol(display));
  vantrel::bench::ClickParts calls;
  Floor raw(display);
  Switcher switchers[] = {
      {[&](Size size) { return vantrel::ChangeMonitorResolution(service, 0, size.width, size.height); }, {}, {}},
      {[&](Size size) { return calls.Click(service, size.width, size.height); }, {}, {}},
      {[&](Size size) { return raw.Switch(size); }, [&] { return raw.Prepare(); }, {}},
      {[&](Size size) { return RunXrandr(display, size); }, {}, {}},
  };
  if (!vantrel::bench::TimeSwitches(rounds, kSizes, std::span<Switcher>(switchers),
                                    [&](Size size) { return Shows(display, size); })) {
    std::fprintf(stderr, "a switch failed or did not show\n");
    return 1;
  }
  const auto parts = vantrel::bench::TimeRandrParts(display, u"DUMMY0", {kSizes[0].width, kSizes[0].height},
                                                    {kSizes[1].width, kSizes[1].height}, rounds, error);
  if (parts.empty()) {
    std::fprintf(stderr, "a part of the click failed: %s\n", error.c_str());
    return 1;
  }

  const auto& [ours, byCalls, floor, xrandr] = switchers;
  std::printf("Mode switch on the Xorg dummy, %d switches each\n", 2 * rounds);
  PrintTimes("ChangeMonitorResolution", ours.times);
  calls.Print();
  PrintTimes("floor: XRRSetCrtcConfig + XSync only", floor.times);
  std::printf("%-52s %8.3f ms (goal: at most 1 ms)\n", "our overhead above the floor",
              Median(ours.times) - Median(floor.times));
  PrintTimes("xrandr --output DUMMY0 --mode WxH (a process)", xrandr.times);
  std::printf("%-52s %8.3f (a process start: it swings with the load)\n", "ratio of the click to xrandr",
              Median(ours.times) / Median(xrandr.times));
  PrintParts(parts, rounds);
  return 0;
}
