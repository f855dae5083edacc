#pragma once
// The order of a mode change and its undoing, apart from X: grow the screen
// so that both the old and the new modes fit, set the modes (the device's
// CRTC, then its mirrors'), fit the screen to the new layout, confirm; on any
// failure put the old modes and size back.

#include <cstddef>
#include <vector>

#include "RandrScreen.h"

namespace vantrel::x11 {

struct ModeLayout {
  std::vector<CrtcMode> crtcs;
  ScreenSize screen;
};

// The CRTCs' modes and the screen around them, as the server sees them. Each
// step reports whether the server took it; a refused step changes nothing.
class ModeSwitchSteps {
 public:
  virtual ~ModeSwitchSteps() = default;
  virtual bool SetScreenSize(ScreenSize size) = 0;
  virtual bool SetCrtcMode(std::size_t crtc, RandrId mode) = 0;
  // Whether the server now shows `layout`.
  virtual bool Confirm(const ModeLayout& layout) = 0;
};

// True when `next` was set and confirmed; otherwise `old` (the same CRTCs in
// the same order) was put back as far as the server allowed.
bool SwitchMode(ModeSwitchSteps& steps, const ModeLayout& old, const ModeLayout& next);

}  // namespace vantrel::x11
