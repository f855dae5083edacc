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
  bool modeTried = false;
  // The server refuses a screen that leaves part of a CRTC outside, so the
  // screen grows before the mode changes and shrinks only after.
  if (screen.Resize(Cover(old.screen, next.screen))) {
    modeTried = true;
    if (steps.SetCrtcMode(next.mode) && screen.Resize(next.screen) &&
        steps.Confirm(next.mode, next.screen))
      return true;
  }
  // Whatever the CRTC shows now, the old mode needs room before it returns.
  // Nothing more can be done about a refused undo step: carry on with the rest.
  screen.Resize(Cover(screen.Now(), old.screen));
  if (modeTried) steps.SetCrtcMode(old.mode);
  screen.Resize(old.screen);
  return false;
}

}  // namespace vantrel::x11
