#pragma once
// The steps of a mode change on a real server, each one answered before the
// next is sent, so that a refusal shows at the step that caused it.

#include <cstddef>

#include "PlanSwitch.h"
#include "XSnapshot.h"

namespace vantrel::x11 {

class RandrSteps final : public ModeSwitchSteps {
 public:
  // `snapshot` must outlive the steps; CRTCs are indices into it.
  RandrSteps(Display* display, const RandrSnapshot& snapshot);

  bool SetScreenSize(ScreenSize size) override;
  bool SetCrtc(const CrtcSetting& setting) override;
  bool Confirm(const ModeLayout& layout) override;

 private:
  xcb_connection_t* connection_;
  xcb_window_t root_;
  const RandrSnapshot& snapshot_;
  // The screen's density when we connected, as pixels per millimetres.
  struct Density {
    int pixels;
    int mm;
  };
  Density across_;
  Density down_;
};

}  // namespace vantrel::x11
