// One mode switch of display device 0 on an Xorg dummy server, alternating
// 800x600 and 1024x768, alone and then with a second monitor on its right
// that the click re-flows: ChangeMonitorResolution (timed whole and call by
// call) against the floor, the server's own set-and-sync (a client that only
// calls XRRSetCrtcConfig with resources it already holds, then XSync), and
// against the xrandr command doing the same switches. Then the parts of a
// click, each timed on its own. Every switch is read back outside the
// timing. Prints medians: the click is judged by what it spends above the
// floor, in ms; xrandr's ratio, a process start, swings with the load.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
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

// The floor: resources read beforehand, then nothing but the CRTC requests
// and a round trip. Before each switch, untimed, the screen is made as large
// as the larger mode needs (a click shrinks it), and read afresh. With a
// neighbour (a second monitor right of device 0) the floor also moves it to
// device 0's new right edge, in the order the screen allows, and sets the
// screen to the new size: the same change a click makes.
class Floor {
 public:
  Floor(const std::string& display, bool neighbour)
      : connection_(vantrel::x11::XConnection::Open(display.c_str())), neighbour_(neighbour) {}

  bool Prepare() {
    if (!connection_) return false;
    Display* x = connection_->Get();
    const Window root = DefaultRootWindow(x);
    connection_->Trap().Clear();
    const unsigned width = kSizes[1].width * (neighbour_ ? 2 : 1);
    XRRSetScreenSize(x, root, static_cast<int>(width), static_cast<int>(kSizes[1].height), DisplayWidthMM(x, 0),
                     DisplayHeightMM(x, 0));
    resources_.reset(XRRGetScreenResourcesCurrent(x, root));
    if (!resources_ || resources_->ncrtc < (neighbour_ ? 2 : 1)) return false;
    for (int c = 0; c < (neighbour_ ? 2 : 1); ++c) info_[c].reset(XRRGetCrtcInfo(x, resources_.get(), resources_->crtcs[c]));
    for (std::size_t s = 0; s < std::size(kSizes); ++s) {
      modes_[s] = 0;
      for (int i = 0; i < resources_->nmode && !modes_[s]; ++i)
        if (resources_->modes[i].width == kSizes[s].width && resources_->modes[i].height == kSizes[s].height)
          modes_[s] = resources_->modes[i].id;
    }
    return connection_->Trap().Sync() && info_[0] && info_[0]->noutput >= 1 && (!neighbour_ || info_[1]) &&
           modes_[0] && modes_[1];
  }

  bool Switch(Size size) {
    connection_->Trap().Clear();
    Display* x = connection_->Get();
    const auto set = [&](int c, int at, RRMode mode) {
      const XRRCrtcInfo& info = *info_[c];
      return XRRSetCrtcConfig(x, resources_.get(), resources_->crtcs[c], CurrentTime, at, info.y, mode, info.rotation,
                              info.outputs, info.noutput) == RRSetConfigSuccess;
    };
    const RRMode mode = modes_[size.width == kSizes[0].width ? 0 : 1];
    if (!neighbour_) return set(0, info_[0]->x, mode) && connection_->Trap().Sync();
    // Growing, the neighbour makes room first; shrinking, it follows.
    const bool grows = size.width > info_[0]->width;
    const int right = static_cast<int>(size.width);
    bool ok = grows ? set(1, right, info_[1]->mode) && set(0, info_[0]->x, mode)
                    : set(0, info_[0]->x, mode) && set(1, right, info_[1]->mode);
    XRRSetScreenSize(x, DefaultRootWindow(x), right + static_cast<int>(info_[1]->width),
                     static_cast<int>(std::max(size.height, info_[1]->height)), DisplayWidthMM(x, 0),
                     DisplayHeightMM(x, 0));
    return connection_->Trap().Sync() && ok;
  }

 private:
  std::unique_ptr<vantrel::x11::XConnection> connection_;  // its errors become results
  bool neighbour_;
  vantrel::x11::ScreenResourcesPtr resources_;
  vantrel::x11::CrtcInfoPtr info_[2];
  RRMode modes_[std::size(kSizes)] = {};
};

// Device 0 shows `size` and, with a neighbour, DUMMY1 touches its right edge.
bool Shows(const std::string& display, Size size, bool neighbour) {
  try {
    const auto crtc = vantrel::x11::test::ReadOutput(display, "DUMMY0");
    if (!crtc || crtc->width != size.width || crtc->height != size.height) return false;
    if (!neighbour) return true;
    const auto next = vantrel::x11::test::ReadOutput(display, "DUMMY1");
    return next && next->x == static_cast<int>(size.width) && next->y == 0;
  } catch (const std::runtime_error&) {
    return false;
  }
}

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
  Floor raw(display, false);
  Switcher switchers[] = {
      {[&](Size size) { return vantrel::ChangeMonitorResolution(service, 0, size.width, size.height); }, {}, {}},
      {[&](Size size) { return calls.Click(service, size.width, size.height); }, {}, {}},
      {[&](Size size) { return raw.Switch(size); }, [&] { return raw.Prepare(); }, {}},
      {[&](Size size) { return RunXrandr(display, size); }, {}, {}},
  };
  if (!vantrel::bench::TimeSwitches(rounds, kSizes, std::span<Switcher>(switchers),
                                    [&](Size size) { return Shows(display, size, false); })) {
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

  // Again with a second monitor right of device 0, which every click re-flows.
  try {
    vantrel::x11::test::Xrandr(display, {"--addmode", "DUMMY1", kSizes[1].Text()});
    vantrel::x11::test::Xrandr(display, {"--output", "DUMMY1", "--mode", kSizes[1].Text(), "--right-of", "DUMMY0"});
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "no second monitor: %s\n", e.what());
    return 1;
  }
  Floor both(display, true);
  Switcher reflowed[] = {
      {[&](Size size) { return vantrel::ChangeMonitorResolution(service, 0, size.width, size.height); }, {}, {}},
      {[&](Size size) { return both.Switch(size); }, [&] { return both.Prepare(); }, {}},
  };
  if (!vantrel::bench::TimeSwitches(rounds, kSizes, std::span<Switcher>(reflowed),
                                    [&](Size size) { return Shows(display, size, true); })) {
    std::fprintf(stderr, "a switch with the second monitor failed or did not show\n");
    return 1;
  }
  std::printf("With DUMMY1 (%s) right of device 0, re-flowed to its new right edge, %d switches each\n",
              kSizes[1].Text().c_str(), 2 * rounds);
  PrintTimes("ChangeMonitorResolution", reflowed[0].times);
  PrintTimes("floor: both CRTCs, the screen's size, XSync", reflowed[1].times);
  std::printf("%-52s %8.3f ms (goal: at most 1 ms)\n", "our overhead above the floor",
              Median(reflowed[0].times) - Median(reflowed[1].times));
  return 0;
}
