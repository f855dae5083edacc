#include "PlanSwitch.h"

#include <algorithm>

namespace vantrel::x11 {
namespace {

ScreenSize Cover(ScreenSize a, ScreenSize b) {
  return {std::max(a.width, b.width), std::max(a.height, b.height)};
}

// Tracks the screen size the server has, so that no step repeats it.
class Screen {
 public:
  Screen(ModeSwitchSteps& steps, ScreenSize now) : steps_(steps), now_(now) {}

  bool Resize(ScreenSize size) {
    if (size == now_) return true;
    if (!steps_.SetScreenSize(size)) return false;
    now_ = size;
    return true;
  }
  ScreenSize Now() const { return now_; }

 private:
  ModeSwitchSteps& steps_;
  ScreenSize now_;
};

}  // namespace

bool SwitchMode(ModeSwitchSteps& steps, const ModeLayout& old, const ModeLayout& next) {
  Screen screen(steps, old.screen);
  std::size_t tried = 0;  // CRTCs whose new mode was sent
  // The server refuses a screen that leaves part of a CRTC outside, so the
  // screen grows before the modes change and shrinks only after.
  if (screen.Resize(Cover(old.screen, next.screen))) {
    bool set = true;
    for (const CrtcSetting& c : next.crtcs) {
      ++tried;
      if (!steps.SetCrtc(c)) {
        set = false;
        break;
      }
    }
    if (set && screen.Resize(next.screen) && steps.Confirm(next)) return true;
  }
  // Whatever the CRTCs show now, the old modes need room before they return.
  // Nothing more can be done about a refused undo step: carry on with the rest.
  screen.Resize(Cover(screen.Now(), old.screen));
  for (std::size_t i = 0; i < tried && i < old.crtcs.size(); ++i) steps.SetCrtc(old.crtcs[i]);
  screen.Resize(old.screen);
  return false;
}

}  // namespace vantrel::x11
