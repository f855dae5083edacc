#pragma once
// The order a reader takes sibling boxes in, as they are seen: line by line
// from the top, each line from the left. Shared by every backend and pure.

#include <cstddef>
#include <span>
#include <vector>

#include "Graphics.h"

namespace vantrel {

// The indices of `boxes` in reading order. A line begins with the highest
// box not yet taken (the leftmost of equals) and holds every box whose top is
// above that box's middle; a line goes left to right (the higher first of
// boxes that start at one left edge, then the given order).
std::vector<std::size_t> ReadingOrder(std::span<const TRect> boxes);

}  // namespace vantrel
