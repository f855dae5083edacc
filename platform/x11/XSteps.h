#pragma once
// The steps of a mode change on a real server, each one synchronised so that
// a refusal shows at the step that caused it.

#include <cstddef>

#include "PlanSwitch.h"
#include "XSnapshot.h"
#include "XErrorTrap.h"

namespace vantrel::x11 {

class RandrSteps final : public ModeSwitchSteps {
 public:
  // `snapshot` must outlive the steps; CRTCs are indices into it.
  RandrSteps(Display* display, XErrorTrap& trap, const RandrSnapshot& snapshot);

  bool SetScreenSize(ScreenSize size) override;
  bool SetCrtcMode(std::size_t crtc, RandrId mode) override;
  bool Confirm(const ModeLayout& layout) override;

 private:
  Display* display_;
  XErrorTrap& trap_;
  Window root_;
  XRRScreenResources* resources_;
  const RandrScreen& screen_;
  // The screen's density when we connected, as pixels per millimetres.
  struct Density {
    int pixels;
    int mm;
  };
  Density across_;
  Density down_;
};

}  // namespace vantrel::x11
