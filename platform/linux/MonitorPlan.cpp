/*
 * Picks a listed mode for a requested size, and shifts the other monitors when one changes size.
 * Relayout decides from the old boxes and writes to a copy, so the order of the monitors does not
 * affect where they go.
 */
#include "MonitorPlan.h"

#include <cmath>

namespace vantrel::monitors {

std::optional<std::size_t> PickMode(std::span<const ListedMode> modes, std::uint32_t width,
                                    std::uint32_t height, std::optional<double> currentHz) {
  std::optional<std::size_t> closest, preferred, highest;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const ListedMode& m = modes[i];
    // Negative sizes are dropped before the cast, which would turn -1 into 4294967295.
    if (m.width < 0 || m.height < 0 || static_cast<std::uint32_t>(m.width) != width ||
        static_cast<std::uint32_t>(m.height) != height)
      continue;
    // With a current rate, any mode of the right size sets `closest`, so the other two picks count
    // only without one.
    if (currentHz && (!closest || std::abs(m.refreshHz - *currentHz) <
                                      std::abs(modes[*closest].refreshHz - *currentHz)))
      closest = i;
    if (m.preferred && !preferred) preferred = i;
    if (!highest || m.refreshHz > modes[*highest].refreshHz) highest = i;
  }
  if (closest) return closest;
  if (preferred) return preferred;
  return highest;
}

std::vector<Box> Relayout(std::span<const Box> boxes, std::size_t changed, std::int32_t width,
                          std::int32_t height) {
  std::vector<Box> placed(boxes.begin(), boxes.end());
  if (changed >= placed.size()) return placed;
  const Box old = boxes[changed];
  // 64 bits: the sizes come from the caller unchecked.
  const std::int64_t right = std::int64_t{old.x} + old.width;
  const std::int64_t bottom = std::int64_t{old.y} + old.height;
  const std::int64_t dx = std::int64_t{width} - old.width;
  const std::int64_t dy = std::int64_t{height} - old.height;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (i == changed) continue;
    // Example: a monitor at x 1920 beside one that grows from 1920 to 2560 wide at x 0 moves by
    // 640 to 2560, while one at x 1000 keeps its x. The two axes are tested separately, so a
    // monitor both right and below moves on both.
    if (boxes[i].x >= right) placed[i].x = static_cast<std::int32_t>(boxes[i].x + dx);
    if (boxes[i].y >= bottom) placed[i].y = static_cast<std::int32_t>(boxes[i].y + dy);
  }
  placed[changed].width = width;
  placed[changed].height = height;
  return placed;
}

}  // namespace vantrel::monitors
