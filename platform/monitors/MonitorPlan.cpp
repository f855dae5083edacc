/*
 * Gives planners their common rules: which sizes and reported values can be planned on, in which
 * order refusals come, which mode or scale is chosen, and how much room a mode takes in a layout.
 * The functions keep no state. IsScale is the shared test for a usable scale: BoxAt falls back to
 * 1 when it fails, and ChooseScale passes over listed scales that fail it.
 */
#include "MonitorPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vantrel::monitors {

std::optional<std::size_t> PickMode(std::span<const ListedMode> modes, std::uint32_t width,
                                    std::uint32_t height, std::optional<double> currentHz) {
  std::optional<std::size_t> closest, preferred, highest;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const ListedMode& m = modes[i];
    if (m.width < 0 || m.height < 0 || static_cast<std::uint32_t>(m.width) != width ||
        static_cast<std::uint32_t>(m.height) != height)
      continue;
    if (currentHz) {
      const double distance = std::abs(m.refreshHz - *currentHz);
      const double best = closest ? std::abs(modes[*closest].refreshHz - *currentHz) : distance;
      // `!closest` is tested first because the last comparison reads modes[*closest]. Example: at
      // a current 60 Hz, 50 and 70 are equally far and 70 wins; a second mode at 70 does not
      // replace the first.
      if (!closest || distance < best || (distance == best && m.refreshHz > modes[*closest].refreshHz))
        closest = i;
    }
    if (m.preferred && !preferred) preferred = i;
    if (!highest || m.refreshHz > modes[*highest].refreshHz) highest = i;
  }
  if (closest) return closest;
  if (preferred) return preferred;
  return highest;
}

// An infinite scale would pass the comparison alone, and would shrink each size to 0.
bool IsScale(double scale) { return std::isfinite(scale) && scale > 0; }

bool IsTransform(std::int64_t transform) { return transform >= 0 && transform <= 7; }

bool Carries(std::uint32_t width, std::uint32_t height) {
  constexpr std::uint32_t kLargest = std::numeric_limits<std::int32_t>::max();
  return width > 0 && height > 0 && width <= kLargest && height <= kLargest;
}

// Only the first reason is reported: a size of 0 on a device that is off is refused as a size that
// cannot be carried.
std::optional<Answer> RefuseFirst(const std::optional<std::string>& inconsistent, std::uint32_t width,
                                  std::uint32_t height, bool deviceOn) {
  if (inconsistent) return Inconsistent(*inconsistent);
  if (!Carries(width, height)) return BadMode(std::string(kUncarried));
  if (!deviceOn) return BadMode(std::string(kOff));
  return std::nullopt;
}

Box BoxAt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, double scale,
          std::int64_t transform, LayoutUnits units) {
  // An unusable scale is replaced here, so the division below never meets 0 or NaN.
  const auto measure = [scale = IsScale(scale) ? scale : 1.0, units](std::int32_t pixels) {
    if (units == LayoutUnits::kPhysical) return pixels;
    // A tiny scale must not overflow the conversion.
    constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
    const double logical = std::clamp(pixels / scale, -kLargest, kLargest);
    // Example: 2560 pixels at scale 1.5 are 1706.67, which gives 1707 to the nearest and 1706 with
    // the fraction dropped.
    return static_cast<std::int32_t>(units == LayoutUnits::kLogicalNearest ? std::round(logical) : std::trunc(logical));
  };
  const std::int32_t w = measure(width), h = measure(height);
  // The swap follows the scaling: 1920x1080 at scale 1.5 and transform 1 measures 1280x720 and
  // takes a 720x1280 box.
  return IsSideways(transform) ? Box{x, y, h, w} : Box{x, y, w, h};
}

std::optional<double> ChooseScale(std::span<const double> listed, double current, double preferred) {
  constexpr double kSameScale = 0.125;  // half of GNOME's quarter steps
  // The listed scale nearest to `wanted`, when it is near enough.
  const auto near = [listed](double wanted, double within) -> std::optional<double> {
    std::optional<double> best;
    // The comparisons are strict, so the earlier of two equally near scales stays, and one exactly
    // `within` away does not count.
    for (const double scale : listed)
      if (IsScale(scale) && std::abs(scale - wanted) < within &&
          (!best || std::abs(scale - wanted) < std::abs(*best - wanted)))
        best = scale;
    return best;
  };
  if (IsScale(current))
    if (const std::optional<double> same = near(current, kSameScale)) return same;
  if (IsScale(preferred))
    if (const std::optional<double> same = near(preferred, kSameScale)) return same;
  // With no limit on distance, any usable listed scale qualifies: for a current 2, a preferred 1
  // and only 1.5 listed, both earlier tries fail and 1.5 is taken here.
  return near(IsScale(current) ? current : 1.0, std::numeric_limits<double>::infinity());
}

}  // namespace vantrel::monitors
