// One mode switch of display device 0 on an Xorg dummy server, alternating
// 800x600 and 1024x768: ChangeMonitorResolution against the xrandr command
// doing the same switches, and against the floor, a client that only calls
// XRRSetCrtcConfig with resources it already holds. Prints medians.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChangeMonitorResolution.h"
#include "Measure.h"
#include "RandrProtocol.h"
#include "ServerState.h"
#include "XorgServer.h"

namespace {

using vantrel::bench::Median;
using vantrel::bench::MillisecondsOf;

struct Size {
  unsigned width, height;
};
constexpr Size kSizes[] = {{800, 600}, {1024, 768}};

bool RunXrandr(const std::string& display, Size size) {
  try {
    vantrel::x11::test::Xrandr(
        display, {"--output", "DUMMY0", "--mode", std::to_string(size.width) + "x" + std::to_string(size.height)});
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

// The floor: resources fetched once, then nothing but the CRTC request and a
// round trip. The screen stays 1024x768, which both modes fit.
class Floor {
 public:
  explicit Floor(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    if (!display_) return;
    const Window root = DefaultRootWindow(display_);
    resources_ = XRRGetScreenResourcesCurrent(display_, root);
    if (!resources_ || resources_->ncrtc < 1) return;
    crtc_ = resources_->crtcs[0];
    info_ = XRRGetCrtcInfo(display_, resources_, crtc_);
    if (!info_ || info_->noutput < 1) return;
    for (int i = 0; i < resources_->nmode; ++i)
      for (std::size_t s = 0; s < 2; ++s)
        if (!modes_[s] && resources_->modes[i].width == kSizes[s].width &&
            resources_->modes[i].height == kSizes[s].height)
          modes_[s] = resources_->modes[i].id;
  }
  ~Floor() {
    if (info_) XRRFreeCrtcInfo(info_);
    if (resources_) XRRFreeScreenResources(resources_);
    if (display_) XCloseDisplay(display_);
  }
  Floor(const Floor&) = delete;
  Floor& operator=(const Floor&) = delete;

  bool Ready() const { return info_ && modes_[0] && modes_[1]; }

  bool Switch(std::size_t size) {
    const Status status = XRRSetCrtcConfig(display_, resources_, crtc_, CurrentTime, info_->x,
                                           info_->y, modes_[size], info_->rotation,
                                           info_->outputs, info_->noutput);
    XSync(display_, False);
    return status == RRSetConfigSuccess;
  }

 private:
  Display* display_;
  XRRScreenResources* resources_ = nullptr;
  XRRCrtcInfo* info_ = nullptr;
  RRCrtc crtc_ = 0;
  RRMode modes_[2] = {0, 0};
};

void Report(const char* name, const std::vector<double>& times, double reference) {
  const double median = Median(times);
  std::printf("%-44s %9.3f ms", name, median);
  if (reference > 0) std::printf("   ratio to xrandr %.3f", median / reference);
  std::printf("\n");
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

  std::vector<double> ours, xrandr, floor;
  bool ok = true;
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t s = 0; s < 2; ++s)
      ours.push_back(MillisecondsOf([&] {
        ok &= vantrel::ChangeMonitorResolution(service, 0, kSizes[s].width, kSizes[s].height);
      }));
    for (std::size_t s = 0; s < 2; ++s)
      xrandr.push_back(MillisecondsOf([&] { ok &= RunXrandr(display, kSizes[s]); }));
  }
  Floor raw(display);
  ok &= raw.Ready();
  for (int round = 0; ok && round < rounds; ++round)
    for (std::size_t s = 0; s < 2; ++s) floor.push_back(MillisecondsOf([&] { ok &= raw.Switch(s); }));
  if (!ok) {
    std::fprintf(stderr, "a switch failed\n");
    return 1;
  }

  std::printf("Mode switch on the Xorg dummy, median of %d switches each\n", 2 * rounds);
  const double reference = Median(xrandr);
  Report("ChangeMonitorResolution", ours, reference);
  Report("xrandr --output DUMMY0 --mode WxH", xrandr, reference);
  Report("floor: XRRSetCrtcConfig + XSync only", floor, reference);
  std::printf("%-44s %9.3f ms\n", "our overhead above the floor", Median(ours) - Median(floor));
  return 0;
}
