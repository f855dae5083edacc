// The pure parts of the layout: rounding, density scaling and alignment.
#include "Layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel::test {
namespace {

// The expected value is n * numerator / denominator to the nearest integer, and results beyond int
// stop at its limits.
struct MulDivCase {
  int n, numerator, denominator, expected;
};

class MulDivRounding : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivRounding, RoundsHalvesAwayFromZero) {
  const MulDivCase& c = GetParam();
  EXPECT_EQ(MulDiv(c.n, c.numerator, c.denominator), c.expected);
}

// The last two rows double the limits of int. The product must be held to INT_MAX or INT_MIN:
// wrapped to 32 bits, INT_MAX * 2 would come out as -2.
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
  // The factor is 1.5. Scaling edges instead of widths would give this button 684 - 359 = 325, but
  // 350 - 24 = 326 to one of the same width at left 16.
  const DensityScale scale(144, 96);
  // Left 239 (358.5) and width 217 (325.5) round up apart: equal buttons stay equal.
  EXPECT_EQ(scale(TRect{239, 71, 217, 49}), (TRect{359, 107, 326, 74}));
  TFont f;
  // A negative height must keep its sign through the scaling: -24 * 1.5 is -36.
  f.Height = -24;
  EXPECT_EQ(scale(f).Height, -36);
  EXPECT_EQ(scale(f).Name, f.Name);
}

// Zero is tried in each position, since either density may be the divisor when scaling one way or
// the other.
TEST(DensityScale, RefusesDensitiesThatAreNotPositive) {
  EXPECT_THROW(DensityScale(0, 96), std::invalid_argument);
  EXPECT_THROW(DensityScale(96, 0), std::invalid_argument);
}

using A = TAlign;

// expected[i] belongs to children[i]: results come back in the order the children were given, not
// the order they were placed in.
struct AlignCase {
  const char* name;
  TRect area;
  std::vector<AlignedChild> children;
  std::vector<TRect> expected;
};

// Rectangles are left, top, width, height. In "frame" the top takes 1 row and the bottom 2,
// leaving 47 for the sides; the client gets 100 - 3 - 4 = 93 across. In "area_too_small" the top
// leaves 1 row, so the bottom starts at 5 - 4 = 1 and overlaps it, and the height left for the
// others is 0, not -3.
std::vector<AlignCase> Cases() {
  return {
      // Top and bottom span the area; left and right fit between them.
      {"frame",
       {0, 0, 100, 50},
       {{A::alLeft, {0, 0, 3, 9}}, {A::alRight, {0, 0, 4, 9}}, {A::alBottom, {0, 0, 9, 2}},
        {A::alTop, {0, 0, 9, 1}}, {A::alClient, {0, 0, 1, 1}}},
       {{0, 1, 3, 47}, {96, 1, 4, 47}, {0, 48, 100, 2}, {0, 0, 100, 1}, {3, 1, 93, 47}}},
      // The lower of two bottom children takes the very bottom, whatever their order.
      {"bottoms_by_position",
       {0, 0, 50, 100},
       {{A::alBottom, {0, 12, 50, 32}}, {A::alBottom, {0, 44, 50, 32}}},
       {{0, 36, 50, 32}, {0, 68, 50, 32}}},
      {"rights_by_position",
       {0, 0, 100, 10},
       {{A::alRight, {60, 0, 10, 10}}, {A::alRight, {90, 0, 10, 10}}},
       {{80, 0, 10, 10}, {90, 0, 10, 10}}},
      {"tops_tie_keeps_order",
       {0, 0, 10, 100},
       {{A::alTop, {0, 5, 10, 7}}, {A::alTop, {0, 5, 10, 3}}},
       {{0, 0, 10, 7}, {0, 7, 10, 3}}},
      // Unaligned children keep their rectangle, inside the area or not.
      {"unaligned_stay",
       {1, 1, 20, 20},
       {{A::alNone, {16, 16, 217, 49}}, {A::alClient, {0, 0, 0, 0}}},
       {{16, 16, 217, 49}, {1, 1, 20, 20}}},
      // Every client child gets what is left.
      {"two_clients",
       {2, 3, 10, 10},
       {{A::alClient, {0, 0, 1, 1}}, {A::alClient, {5, 5, 1, 1}}},
       {{2, 3, 10, 10}, {2, 3, 10, 10}}},
      // Aligned children keep their own depth; nothing goes below zero.
      {"area_too_small",
       {0, 0, 10, 5},
       {{A::alTop, {0, 0, 10, 4}}, {A::alBottom, {0, 0, 10, 4}}, {A::alLeft, {0, 0, 20, 1}},
        {A::alClient, {0, 0, 1, 1}}},
       {{0, 0, 10, 4}, {0, 1, 10, 4}, {0, 4, 20, 0}, {20, 4, 0, 0}}},
      {"empty_area",
       {0, 0, 0, 0},
       {{A::alClient, {0, 0, 5, 5}}, {A::alRight, {0, 0, 5, 5}}},
       {{0, 0, 0, 0}, {-5, 0, 5, 0}}},
  };
}

class AlignScenario : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignScenario, PlacesEachChild) {
  const AlignCase& c = GetParam();
  const std::vector<TRect> got = AlignChildren(c.area, c.children);
  // This must stop the test on a mismatch, because the loop uses one index for both vectors.
  ASSERT_EQ(got.size(), c.expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i], c.expected[i]) << "child " << i << ": " << got[i].Left << "," << got[i].Top << " "
                                     << got[i].Width << "x" << got[i].Height;
  }
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Align, AlignScenario, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel::test
