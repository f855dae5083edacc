#pragma once
// The decisions of a mode change, made on a snapshot with no server involved:
// which CRTC a device name means, which mode and refresh rate a size gets,
// where the other CRTCs go, and how large the screen must become.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DisplayRecords.h"
#include "MonitorPlan.h"
#include "RandrScreen.h"

namespace vantrel::x11 {

struct ModePlan {
  CrtcSetting device;  // the device's CRTC with its new mode
  // The CRTCs that mirror it (on at the same place and size), with the modes
  // that keep them showing the same picture, at its place.
  std::vector<CrtcSetting> mirrors;
  // The other CRTCs that move, each keeping its mode.
  std::vector<CrtcSetting> moved;
  ScreenSize screen;  // the screen size once the layout is set

  // Every CRTC the plan sets, the device's first, then its mirrors', then
  // the moved ones.
  std::vector<CrtcSetting> Settings() const;
};

// The CRTCs in the server's own order. The server lists the primary output's
// CRTC first; that one goes back among the others by id (ids grow in the
// order CRTCs were made), so that choosing a primary output does not
// renumber the devices.
std::vector<RandrCrtc> InServerOrder(std::vector<RandrCrtc> listed, RandrId primaryOutput);

// The name of device `index`: the name of the first output its CRTC drives,
// or "CRTC-0x<id>" when it drives none, as DeviceNameOf cuts it.
std::u16string DeviceName(const RandrScreen& screen, std::size_t index);

// The device called `name`. A CRTC driving an output wins over an idle one,
// so an idle CRTC's made-up name never hides an output of the same name.
std::optional<std::size_t> FindDevice(const RandrScreen& screen, std::u16string_view name);

// How CRTC `index` would show a mode of width x height, or the refusal
// (BadMode) when it cannot: first an Xwayland server, then in the order every
// planner refuses (MonitorPlan.h): a size no request carries, no output, a
// size some output lacks, a mirror that lacks it, a screen too large. The size names
// the mode, as every Linux tool means it: a turned CRTC stays turned and
// takes height x width of the screen. The CRTCs that mirror it (on at the
// same place and size) take a mode that shows the same picture, each at the
// rate closest to its own, or nothing changes. The other CRTCs that are on
// re-flow as on every Linux desktop (monitors::Relayout); X has no negative
// coordinates, so where that puts one left of or above the screen's corner
// the whole layout shifts back to it. The screen takes the new layout's
// bounding box (at least its minimum size).
monitors::Planned<ModePlan> PlanModeChange(const RandrScreen& screen, std::size_t index, std::uint32_t width,
                                           std::uint32_t height);

// The screen's size in millimetres for a size in pixels, at the density it
// has now, so that a mode change leaves the dots per inch alone:
// `pixels` at `referenceMm` per `referencePixels`, rounded; at 96 dpi when
// the reference has no size. Never 0 mm, which would leave the density
// undefined.
int PhysicalSizeMm(std::uint32_t pixels, int referencePixels, int referenceMm);

}  // namespace vantrel::x11
