#pragma once
// The decisions every Linux display service makes the same way, on plain
// values: what a planner answers, which listed mode a width and height get,
// the room a mode takes in a layout, and where the other monitors go when
// one changes size. No compositor, bus or server involved. RandR adds its
// own terms (x11/PlanMode.h): a mode must suit every output of a CRTC, and
// the screen grows around it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "DisplayRecords.h"

namespace vantrel::monitors {

// A result with the reason the trace gives for it.
struct Answer {
  std::int32_t result = kDispChangeSuccessful;
  std::string reason;  // empty on success
  friend bool operator==(const Answer&, const Answer&) = default;
};
inline Answer Succeeded() { return {}; }
// The device cannot take the size; nothing is sent.
inline Answer BadMode(std::string reason) { return {kDispChangeBadMode, std::move(reason)}; }
// The server refused or failed, or its state does not hold together.
inline Answer Failed(std::string reason) { return {kDispChangeFailed, std::move(reason)}; }

// What every planner answers: the plan, or the refusal (BadMode or Failed)
// with its reason, in which case nothing is sent.
template <class Plan>
class Planned {
 public:
  // Both implicit: a planner returns its plan or a refusal alike.
  Planned(Plan plan) : value_(std::move(plan)) {}
  Planned(Answer refusal) : value_(std::move(refusal)) {}
  explicit operator bool() const { return std::holds_alternative<Plan>(value_); }
  const Plan& operator*() const { return std::get<Plan>(value_); }
  const Plan* operator->() const { return &std::get<Plan>(value_); }
  const Answer& Refusal() const { return std::get<Answer>(value_); }

 private:
  std::variant<Plan, Answer> value_;
};

// Wayland requests carry sizes as signed 32-bit numbers, and a size of 0 is
// a protocol error: a size outside 1..2^31-1 is refused with kUncarried.
bool Carries(std::uint32_t width, std::uint32_t height);
inline constexpr std::string_view kUncarried = "a size the protocol cannot carry";

// The refusals, in the order every planner makes them and in the same words
// on every service, so that one desktop gets one answer whatever serves it:
//  1. Failed: the server's state does not hold together (Inconsistent);
//  2. BadMode: a size no request can carry (kUncarried: 0, or past 2^31-1);
//  3. BadMode: the device is off or gone (kOff);
//  4. BadMode: the device lists no mode of that size (kNoSuchMode);
//  5. BadMode: a mirror of it lists none (MirrorLacks);
//  6. BadMode: what the service itself cannot hold (a scale in common, the
//     screen's largest size).
// RefuseFirst makes the first three.
inline constexpr std::string_view kOff = "the device is off";
inline constexpr std::string_view kNoSuchMode = "the device lists no mode of that size";
inline Answer Inconsistent(const std::string& why) {
  return Failed("the server's state does not hold together: " + why);
}
inline Answer MirrorLacks(const std::string& mirror) {
  return BadMode("its mirror " + mirror + " lists no mode of that size");
}
// `inconsistent`: why the state does not hold together, if it does not.
std::optional<Answer> RefuseFirst(const std::optional<std::string>& inconsistent, std::uint32_t width,
                                  std::uint32_t height, bool deviceOn);

struct ListedMode {
  std::int32_t width = 0;
  std::int32_t height = 0;
  double refreshHz = 0;  // 0 when the compositor gives none
  bool preferred = false;
};

// The index in `modes` of a mode of exactly width x height: of several, the
// one whose refresh rate is closest to `currentHz` (the device's current
// rate, when it shows a mode now), else the preferred one, else the highest
// rate. Of two as close, the higher rate (the smoother picture), and of the
// same rate the earlier. Every service chooses this way, RandR too. Nothing
// when no listed mode has that size.
std::optional<std::size_t> PickMode(std::span<const ListedMode> modes, std::uint32_t width,
                                    std::uint32_t height, std::optional<double> currentHz);

// Values a compositor reports that a plan can rest on: a scale that is a
// finite number above 0, and one of wl_output's eight transforms (0-7; the
// odd ones turn the monitor on its side). Anything else refuses the change.
bool IsScale(double scale);
bool IsTransform(std::int64_t transform);
inline bool IsSideways(std::int64_t transform) { return transform % 2 != 0; }

// The mode size that shows the picture of a device's width x height mode on
// a monitor mirroring it: the same, swapped where one of the two is turned on
// its side and the other is not.
struct ModeSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};
inline ModeSize MirrorModeSize(std::uint32_t width, std::uint32_t height, bool deviceSideways,
                               bool mirrorSideways) {
  return deviceSideways == mirrorSideways ? ModeSize{width, height} : ModeSize{height, width};
}

// The scale a new mode is shown at, of the scales it lists (where a
// compositor lists them): the current one when listed, else the preferred
// one when listed, else the listed one closest to the current. A listed
// scale within half a quarter step of another counts as that one: GNOME
// lists, for each nominal scale, the nearest one that gives whole logical
// pixels (1.4953 for 150 % at 2560x1440). Nothing when none is listed.
std::optional<double> ChooseScale(std::span<const double> listed, double current, double preferred);

// A monitor's place in the desktop's coordinates, in the units its
// compositor lays monitors out in (logical or physical pixels).
struct Box {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const Box&, const Box&) = default;
};

// How a compositor's layout measures a mode shown at a scale: in physical
// pixels (the scale plays no part: X, Mutter's physical layout), or in
// logical pixels, the mode divided by the scale and rounded to the nearest
// (halves away from zero: Mutter, KWin) or with the fraction dropped
// (wlroots).
enum class LayoutUnits { kPhysical, kLogicalNearest, kLogicalDown };

// The box at x,y of a width x height mode shown at `scale` and turned by
// `transform` (a turned monitor's box is swapped), measured in `units`. A
// scale that is not one (IsScale) counts as 1: planners refuse those first.
Box BoxAt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, double scale,
          std::int64_t transform, LayoutUnits units);

// The places after monitor `changed` takes `width` x `height` at its own
// top-left corner. Two monitors touch when they share a stretch of edge (a
// corner alone is not a touch). The rule, in the order the monitors are
// placed, the changed one first:
//  1. Each monitor that touched the changed one keeps touching it on the same
//     side. Across that side it moves with the side: by the change in width
//     when it lies right of the changed monitor, in height when below; on the
//     left and above it stays. Along the side, the stretch they share stays as
//     long as it was, or as long as the new side where that is shorter; when
//     it falls short the monitor slides towards the changed monitor's top or
//     left end, just far enough (a smaller side can only cut the far end).
//     Neighbours are placed in the order given.
//  2. Every other monitor moves as the first placed monitor it touched
//     (breadth first from the neighbours, never through the changed monitor),
//     so that what touched a neighbour keeps touching it.
//  3. A monitor that touched the changed one only at a corner and is reached
//     by no such chain keeps that corner: it moves across by the change in
//     width when it lies right of the changed monitor, down by the change in
//     height when below; what touches it follows it as in 2.
//  4. The rest stay where they are.
// Nothing overlaps that did not overlap before: a monitor whose place would
// overlap one placed before it first slides back (rule 1) as far as needed,
// then moves further away from the changed monitor across the side it lies
// past (of two, the shorter move) until it is clear. Only then can a
// neighbour lose its touch: where no place on its side is free. Nothing is
// moved to keep the whole layout's corner at 0,0 (a compositor that needs
// that shifts the result itself).
std::vector<Box> Relayout(std::span<const Box> boxes, std::size_t changed, std::int32_t width,
                          std::int32_t height);

}  // namespace vantrel::monitors
