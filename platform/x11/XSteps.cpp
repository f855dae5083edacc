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

RandrSteps::RandrSteps(Display* display, XErrorTrap& trap, const RandrSnapshot& snapshot)
    : display_(display),
      trap_(trap),
      root_(XDefaultRootWindow(display)),
      resources_(snapshot.resources.get()),
      screen_(snapshot.screen),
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

bool RandrSteps::SetCrtcMode(std::size_t crtc, RandrId mode) {
  const RandrCrtc& c = screen_.crtcs.at(crtc);
  trap_.Clear();
  std::vector<RROutput> outputs(c.outputs.begin(), c.outputs.end());
  // Position, rotation and outputs stay: only the mode changes.
  const Status status = XRRSetCrtcConfig(display_, resources_, c.id, CurrentTime, c.x, c.y, mode, c.rotation,
                                         outputs.data(), static_cast<int>(outputs.size()));
  return trap_.Sync() && status == RRSetConfigSuccess;
}

bool RandrSteps::Confirm(const ModeLayout& layout) {
  trap_.Clear();
  bool shown = true;
  for (const CrtcMode& set : layout.crtcs) {
    const RandrCrtc& c = screen_.crtcs.at(set.crtc);
    const CrtcInfoPtr info(XRRGetCrtcInfo(display_, resources_, c.id));
    shown = shown && info && info->mode == set.mode && info->x == c.x && info->y == c.y;
  }
  Window root = None;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  const bool geometry =
      XGetGeometry(display_, root_, &root, &x, &y, &width, &height, &border, &depth) != 0;
  return trap_.Sync() && shown && geometry && ScreenSize{width, height} == layout.screen;
}

}  // namespace vantrel::x11
