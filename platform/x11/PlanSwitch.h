#pragma once
// The order of a mode change and its undoing, apart from X: grow the screen
// so that both the old and the new layouts fit, set the CRTCs (the device's,
// then its mirrors', then those that move), fit the screen to the new
// layout, confirm; on any failure put the old modes, places and size back.

#include <cstddef>
#include <vector>

#include "RandrScreen.h"

namespace vantrel::x11 {

struct ModeLayout {
  std::vector<CrtcSetting> crtcs;
  ScreenSize screen;
};

// The CRTCs' modes and places and the screen around them, as the server sees
// them. Each step reports whether the server took it; a refused step changes
// nothing.
class ModeSwitchSteps {
 public:
  virtual ~ModeSwitchSteps() = default;
  virtual bool SetScreenSize(ScreenSize size) = 0;
  virtual bool SetCrtc(const CrtcSetting& setting) = 0;
  // Whether the server now shows `layout`.
  virtual bool Confirm(const ModeLayout& layout) = 0;
};

// True when `next` was set and confirmed; otherwise `old` (the same CRTCs in
// the same order) was put back as far as the server allowed.
bool SwitchMode(ModeSwitchSteps& steps, const ModeLayout& old, const ModeLayout& next);

}  // namespace vantrel::x11
