// Where a picture goes in its box.
#include <gtest/gtest.h>

#include "ImageFit.h"

namespace vantrel::qt {
namespace {

struct FitCase {
  // Becomes the end of the test's name, so it has to be unique and free of spaces.
  const char* name;
  TSize picture;
  TSize box;
  // Stretch, proportional and centre, in that order.
  PictureFit fit;
  // Left, top, width and height, so centring moves the left edge to 2 and leaves 63 as the width.
  TRect expected;
};

class FitPictureTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitPictureTest, PlacesThePicture) {
  const FitCase& c = GetParam();
  EXPECT_EQ(FitPicture(c.picture, c.box, c.fit), c.expected);
}

// The scaled side is truncated: 580 * 76 / 689 is 63.97 and gives 63, 100 * 67 / 200 is 33.5 and
// gives 33. Proportional without stretch shrinks a large picture but leaves a small one at its own
// size.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitPictureTest,
    ::testing::Values(
        // The logo: taller than wide, full height, width truncated, top-left.
        FitCase{"Logo", {580, 689}, {67, 76}, {true, true, false}, {0, 0, 63, 76}},
        FitCase{"LogoCentred", {580, 689}, {67, 76}, {true, true, true}, {2, 0, 63, 76}},
        FitCase{"WideFillsWidth", {200, 100}, {67, 76}, {true, true, false}, {0, 0, 67, 33}},
        FitCase{"TallOverflowShrinks", {100, 101}, {100, 50}, {true, true, false}, {0, 0, 49, 50}},
        FitCase{"SmallStretchedUp", {10, 20}, {67, 76}, {true, true, false}, {0, 0, 38, 76}},
        FitCase{"SmallProportionalKept", {10, 20}, {67, 76}, {false, true, false}, {0, 0, 10, 20}},
        FitCase{"LargeProportionalShrinks", {580, 689}, {67, 76}, {false, true, false}, {0, 0, 63, 76}},
        FitCase{"StretchedFills", {580, 689}, {67, 76}, {true, false, false}, {0, 0, 67, 76}},
        FitCase{"Unscaled", {580, 689}, {67, 76}, {false, false, false}, {0, 0, 580, 689}},
        FitCase{"Empty", {0, 0}, {67, 76}, {true, true, false}, {0, 0, 67, 76}}),
    [](const ::testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel::qt
