#pragma once
// The decisions every Linux display service makes the same way, on plain
// values: which listed mode a width and height get, and where the other
// monitors go when one changes size. No compositor, bus or server involved.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vantrel::monitors {

struct ListedMode {
  std::int32_t width = 0;
  std::int32_t height = 0;
  double refreshHz = 0;  // 0 when the compositor gives none
  bool preferred = false;
};

// The index in `modes` of a mode of exactly width x height: of several, the
// one whose refresh rate is closest to `currentHz` (the device's current
// rate, when it shows a mode now), else the preferred one, else the highest
// rate; ties go to the earlier one. Nothing when no listed mode has that size.
std::optional<std::size_t> PickMode(std::span<const ListedMode> modes, std::uint32_t width,
                                    std::uint32_t height, std::optional<double> currentHz);

// A monitor's place in the desktop's coordinates, in the units its
// compositor lays monitors out in (logical or physical pixels).
struct Box {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const Box&, const Box&) = default;
};

// The places after monitor `changed` takes `width` x `height` at its own
// top-left corner: monitors that lay wholly right of its old right edge move
// across by the change in width, those wholly below its old bottom edge move
// down by the change in height, so that neighbours stay adjacent and nothing
// overlaps; every other monitor stays where it is.
std::vector<Box> Relayout(std::span<const Box> boxes, std::size_t changed, std::int32_t width,
                          std::int32_t height);

}  // namespace vantrel::monitors
