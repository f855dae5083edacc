/*
 * Converts a size in pixels to millimetres in 64-bit integers, rounding to the nearest and keeping
 * the result from 1 to INT_MAX.
 */
#include "PhysicalSize.h"

#include <algorithm>
#include <climits>

namespace vantrel::x11 {

int PhysicalSizeMm(std::uint32_t pixels, int referencePixels, int referenceMm) {
  std::uint64_t mm = 0;
  if (referencePixels > 0 && referenceMm > 0) {
    const auto ref = static_cast<std::uint64_t>(referencePixels);
    // 1280 pixels at 508 mm per 1920 give 651200 / 1920, so 339.
    mm = (std::uint64_t{pixels} * static_cast<std::uint64_t>(referenceMm) + ref / 2) / ref;
  } else {
    mm = (std::uint64_t{pixels} * 254 + 480) / 960;  // 25.4 mm an inch, 96 pixels an inch
  }
  return static_cast<int>(std::clamp<std::uint64_t>(mm, 1, INT_MAX));
}

}  // namespace vantrel::x11
