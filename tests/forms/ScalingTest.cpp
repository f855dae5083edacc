/*
 * Checks the integer arithmetic that carries sizes from one density to another. A table takes
 * MulDiv through halves, both signs and results too large for int. DensityScale is then tried at
 * 144 to 96, a factor of 1.5, on a rectangle and a font, and with densities it must refuse.
 */
#include "Scaling.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace vantrel::test {
namespace {

struct MulDivCase {
  int n, numerator, denominator, expected;
};

class MulDivRounding : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivRounding, RoundsHalvesAwayFromZero) {
  const MulDivCase& c = GetParam();
  EXPECT_EQ(MulDiv(c.n, c.numerator, c.denominator), c.expected);
}

// Doubling INT_MAX must stop at INT_MAX, not wrap to -2.
INSTANTIATE_TEST_SUITE_P(
    Cases, MulDivRounding,
    ::testing::Values(MulDivCase{1, 144, 96, 2},      // 1.5
                      MulDivCase{-1, 144, 96, -2},    // -1.5
                      MulDivCase{239, 144, 96, 359},  // 358.5
                      MulDivCase{-11, 144, 96, -17},  // -16.5
                      MulDivCase{5, 120, 96, 6},      // 6.25
                      MulDivCase{7, 120, 96, 9},      // 8.75
                      MulDivCase{476, 96, 96, 476}, MulDivCase{0, 144, 96, 0},
                      MulDivCase{INT_MAX, 2, 1, INT_MAX}, MulDivCase{INT_MIN, 2, 1, INT_MIN}));

TEST(DensityScale, ScalesEachPartOfARectOnItsOwn) {
  const DensityScale scale(144, 96);
  // Left 239 (358.5) and width 217 (325.5) round up apart: equal buttons stay equal.
  EXPECT_EQ(scale(TRect{239, 71, 217, 49}), (TRect{359, 107, 326, 74}));
  TFont f;
  // The sign is kept: -24 * 1.5 is -36.
  f.Height = -24;
  EXPECT_EQ(scale(f).Height, -36);
  EXPECT_EQ(scale(f).Name, f.Name);
}

TEST(DensityScale, RefusesDensitiesThatAreNotPositive) {
  // The constructor itself throws, so no scale with a zero density can exist.
  EXPECT_THROW(DensityScale(0, 96), std::invalid_argument);
  EXPECT_THROW(DensityScale(96, 0), std::invalid_argument);
}

}  // namespace
}  // namespace vantrel::test
