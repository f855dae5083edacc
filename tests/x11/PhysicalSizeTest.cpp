/*
 * Checks the conversion from pixels to millimetres: scaling by a reference, falling back to 96 dpi
 * when the reference is not positive, and clamping to 1 through INT_MAX.
 */
#include "PlanMode.h"

#include <gtest/gtest.h>

#include <climits>

namespace vantrel::x11::test {
namespace {

TEST(PhysicalSize, KeepsTheDensityAndIsNeverZero) {
  struct Case {
    const char* name;
    std::uint32_t pixels;
    int referencePixels;
    int referenceMm;
    int mm;
  };
  // 800 pixels at 270 mm per 1024 give 210.94, so 211; with no reference, 960 * 25.4 / 96 gives
  // 254.
  for (const Case& c : {
           Case{"same_size", 1024, 1024, 270, 270},
           Case{"scaled", 2048, 1024, 270, 540},
           Case{"rounded_down", 800, 1024, 270, 211},   // 210.94
           Case{"rounded_up", 1280, 1024, 271, 339},    // 338.75
           Case{"no_reference_size_96_dpi", 960, 1024, 0, 254},
           Case{"no_reference_pixels_96_dpi", 1920, 0, 500, 508},
           Case{"negative_reference_96_dpi", 1920, -5, -5, 508},
           Case{"tiny_at_low_density", 1, 4000, 10, 1},
           Case{"zero_pixels", 0, 1024, 270, 1},
           Case{"huge_stays_in_range", 0xFFFFFFFF, 1, INT_MAX, INT_MAX},
       })
    EXPECT_EQ(PhysicalSizeMm(c.pixels, c.referencePixels, c.referenceMm), c.mm) << c.name;
}

}  // namespace
}  // namespace vantrel::x11::test
