#include "XSteps.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "PlanMode.h"

namespace vantrel::x11 {
namespace {

int ToInt(std::uint32_t value) { return static_cast<int>(std::min<std::uint32_t>(value, INT_MAX)); }

}  // namespace

RandrSteps::RandrSteps(Display* display, XErrorTrap& trap, const RandrSnapshot& snapshot,
                       std::size_t crtc)
    : display_(display),
      trap_(trap),
      root_(XDefaultRootWindow(display)),
      resources_(snapshot.resources.get()),
      crtc_(snapshot.screen.crtcs.at(crtc)),
      across_{XDisplayWidth(display, XDefaultScreen(display)),
              XDisplayWidthMM(display, XDefaultScreen(display))},
      down_{XDisplayHeight(display, XDefaultScreen(display)),
            XDisplayHeightMM(display, XDefaultScreen(display))} {}

bool RandrSteps::SetScreenSize(ScreenSize size) {
  trap_.Clear();
  XRRSetScreenSize(display_, root_, ToInt(size.width), ToInt(size.height),
                   PhysicalSizeMm(size.width, across_.pixels, across_.mm),
                   PhysicalSizeMm(size.height, down_.pixels, down_.mm));
  return trap_.Sync();
}

bool RandrSteps::SetCrtcMode(RandrId mode) {
  trap_.Clear();
  std::vector<RROutput> outputs(crtc_.outputs.begin(), crtc_.outputs.end());
  // Position, rotation and outputs stay: only the mode changes.
  const Status status =
      XRRSetCrtcConfig(display_, resources_, crtc_.id, CurrentTime, crtc_.x, crtc_.y, mode,
                       crtc_.rotation, outputs.data(), static_cast<int>(outputs.size()));
  return trap_.Sync() && status == RRSetConfigSuccess;
}

bool RandrSteps::Confirm(RandrId mode, ScreenSize size) {
  trap_.Clear();
  const CrtcInfoPtr info(XRRGetCrtcInfo(display_, resources_, crtc_.id));
  Window root = None;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  const bool geometry =
      XGetGeometry(display_, root_, &root, &x, &y, &width, &height, &border, &depth) != 0;
  return trap_.Sync() && info && geometry && info->mode == mode && info->x == crtc_.x &&
         info->y == crtc_.y && ScreenSize{width, height} == size;
}

}  // namespace vantrel::x11
