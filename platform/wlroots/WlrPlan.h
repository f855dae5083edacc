#pragma once
// The output configuration a mode change sends to a wlroots compositor,
// decided on plain values: the heads as the output manager announced them in,
// the setting of every head out, so that the protocol code only sends it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "MonitorPlan.h"

namespace vantrel::wlroots {

// A size with no listed mode behind it (virtual and headless outputs).
struct CustomMode {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t refreshMhz = 0;  // 0 when unknown
  friend bool operator==(const CustomMode&, const CustomMode&) = default;
};

// One head of the output manager: what it lists and shows now.
struct Head {
  std::string name;
  std::vector<monitors::ListedMode> modes;  // in announced order
  std::optional<std::size_t> currentMode;   // index in modes
  // What it shows when no listed mode is current; sway 1.7 announces its
  // headless outputs disabled with no mode, and its wl_output says the rest
  // (sway 1.10 and labwc announce them enabled, listing their current mode).
  std::optional<CustomMode> customMode;
  bool enabled = false;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t transform = 0;  // wl_output_transform
  double scale = 1.0;
  // False when the scale is only wl_output's whole number (no xdg_output to
  // tell the fraction): then it is never sent, so that the compositor keeps
  // the scale it holds.
  bool scaleKnown = true;
};

// The scale a compositor shows a mode of width x height at when its logical
// size (xdg_output's, the mode turned and divided by the scale, the fraction
// dropped) is logicalWidth x logicalHeight: of the scales that give that
// size, the one with the smallest denominator up to 120ths (as fractional
// scales are sent). Nothing when no such scale exists.
std::optional<double> ScaleOfLogicalSize(std::int32_t width, std::int32_t height, std::int32_t transform,
                                         std::int32_t logicalWidth, std::int32_t logicalHeight);

// wlroots lays heads out in logical pixels, the mode divided by the scale
// with the fraction dropped (as its effective resolution does).
inline constexpr monitors::LayoutUnits kLayoutUnits = monitors::LayoutUnits::kLogicalDown;

// What one head is given in a configuration: disabled, or enabled with a
// mode (a listed one, else a custom size, else none sent), a place, a
// transform and a scale (none sent: the compositor keeps its own).
struct HeadSetting {
  bool enabled = false;
  std::optional<std::size_t> mode;  // index in the head's modes
  std::optional<CustomMode> customMode;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t transform = 0;
  std::optional<double> scale;
};

// A setting for every head, in the heads' order.
using Configuration = std::vector<HeadSetting>;

// Whether the head shows a picture now (enabled, or live behind its wl_output).
bool IsOn(const Head& head);

// The configuration that gives head `device` width x height: a listed mode of that size (refresh closest to its current one), or
// a custom mode of that size when the head lists no mode but the one it shows
// now, for the compositor's test() to accept or refuse. A turned head stays
// turned (the size names its mode; its box is swapped). Heads on at the same
// place and size as the device mirror it and take the same size too, or
// nothing changes. Every other head keeps its mode, transform and scale and
// moves only as far as neighbours must to stay adjacent; heads that are off
// stay off. Refused in the order every planner refuses (MonitorPlan.h): a
// head on with a scale or transform no compositor could hold, a size the
// protocol cannot carry, the device off, the device or a mirror listing
// other modes but none of that size.
monitors::Planned<Configuration> PlanModeChange(std::span<const Head> heads, std::size_t device,
                                                std::uint32_t width, std::uint32_t height);

}  // namespace vantrel::wlroots
