#pragma once
// The order of a mode change and its undoing, apart from X: grow the screen
// so that both the old and the new mode fit, set the mode, fit the screen to
// the new layout, confirm; on any failure put the old mode and size back.

#include "PlanState.h"

namespace vantrel::x11 {

// One CRTC's mode and the screen around it, as the server sees them. Each
// step reports whether the server took it; a refused step changes nothing.
class ModeSwitchSteps {
 public:
  virtual ~ModeSwitchSteps() = default;
  virtual bool SetScreenSize(ScreenSize size) = 0;
  virtual bool SetCrtcMode(RandrId mode) = 0;
  // Whether the server now shows `mode` on a screen of `size`.
  virtual bool Confirm(RandrId mode, ScreenSize size) = 0;
};

struct ModeLayout {
  RandrId mode;
  ScreenSize screen;
};

// True when `next` was set and confirmed; otherwise `old` was put back as far
// as the server allowed.
bool SwitchMode(ModeSwitchSteps& steps, const ModeLayout& old, const ModeLayout& next);

}  // namespace vantrel::x11
