// The picture pipeline both backends draw from: where a picture goes in its
// box, the bitmap layouts it reads, and the exact averages it shrinks to.
#include "Picture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "BitmapFixtures.h"

namespace vantrel::test {
namespace {

// The flags are stretch, proportional and centre, in that order. Stretch alone fills the box
// exactly, whatever the picture's shape.
constexpr PictureFit kStretch{true, false, false};
constexpr PictureFit kUnscaled{false, false, false};

// The expected rectangle is relative to the box, so its left and top go negative when a centred
// picture is larger than the box.
struct FitCase {
  const char* name;
  TSize picture;
  TSize box;
  PictureFit fit;
  TRect expected;
};

class FitPictureTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitPictureTest, PlacesThePicture) {
  const FitCase& c = GetParam();
  EXPECT_EQ(FitPicture(c.picture, c.box, c.fit), c.expected);
}

// The tighter side sets the scale and the other is truncated: the logo gets 76 * 580 / 689 = 63.9,
// so 63. Centring halves the spare space and drops the fraction towards zero: (76 - 33) / 2 gives
// 21 and (67 - 580) / 2 gives -256. Without stretch, proportional shrinks but does not enlarge. A
// 0x0 picture has no ratio to keep and takes the whole box.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitPictureTest,
    ::testing::Values(
        // The logo: taller than wide, full height, width truncated, top-left.
        FitCase{"Logo", {580, 689}, {67, 76}, {true, true, false}, {0, 0, 63, 76}},
        FitCase{"LogoCentred", {580, 689}, {67, 76}, {true, true, true}, {2, 0, 63, 76}},
        FitCase{"WideFillsWidth", {200, 100}, {67, 76}, {true, true, false}, {0, 0, 67, 33}},
        FitCase{"WideCentred", {200, 100}, {67, 76}, {true, true, true}, {0, 21, 67, 33}},
        FitCase{"TallOverflowShrinks", {100, 101}, {100, 50}, {true, true, false}, {0, 0, 49, 50}},
        FitCase{"SmallStretchedUp", {10, 20}, {67, 76}, {true, true, false}, {0, 0, 38, 76}},
        FitCase{"SmallProportionalKept", {10, 20}, {67, 76}, {false, true, false}, {0, 0, 10, 20}},
        FitCase{"SmallCentred", {10, 20}, {67, 76}, {false, false, true}, {28, 28, 10, 20}},
        FitCase{"LargeProportionalShrinks", {580, 689}, {67, 76}, {false, true, false}, {0, 0, 63, 76}},
        FitCase{"StretchedFills", {580, 689}, {67, 76}, {true, false, false}, {0, 0, 67, 76}},
        FitCase{"Unscaled", {580, 689}, {67, 76}, {false, false, false}, {0, 0, 580, 689}},
        FitCase{"UnscaledCentred", {580, 689}, {67, 76}, {false, false, true}, {-256, -306, 580, 689}},
        FitCase{"Empty", {0, 0}, {67, 76}, {true, true, false}, {0, 0, 67, 76}}),
    [](const ::testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

class ShrinkTest : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(ShrinkTest, AveragesThePixelsThatFallInEach) {
  const ShrinkCase& c = GetParam();
  // The same pixels go through both readers, with the file header and without it, and must average
  // to the same result.
  for (const bool file : {true, false}) {
    const std::string bytes = Bitmap(c.width, c.pixels, c.bitCount, false, file);
    const auto bitmap = file ? ViewBitmapFile(bytes) : ViewPackedBitmap(bytes);
    ASSERT_TRUE(bitmap) << (file ? "file" : "packed");
    // Stretching makes the placed rectangle equal the box, so the expected pixels cover every
    // pixel of the box.
    const PlacedPicture placed = PlacePicture(*bitmap, c.box, kStretch, c.transparent);
    EXPECT_EQ(placed.Rect, (TRect{0, 0, c.box.Width, c.box.Height}));
    EXPECT_EQ(placed.Pixels, c.expected) << (file ? "file" : "packed");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShrinkTest, ::testing::ValuesIn(ShrinkCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PictureTest, ReadsEitherRowOrder) {
  // Pixels are given from the top row down, as red, green over blue, white. The output adds an
  // opaque alpha byte of 0xFF.
  const std::vector<std::uint32_t> quarters{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  const std::vector<std::uint32_t> expected{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  // Only the stored order of the rows differs between the passes; the picture read must be the
  // same.
  for (const bool topDown : {false, true}) {
    const std::string file = Bitmap(2, quarters, 24, topDown);
    const auto bitmap = ViewBitmapFile(file);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Layout.BottomUp, !topDown);
    // The result holds the 2x2 picture alone, not the 10x10 box around it.
    EXPECT_EQ(PlacePicture(*bitmap, {10, 10}, kUnscaled, false).Pixels, expected) << topDown;
    // The background is the bottom-left pixel whichever row comes first.
    EXPECT_EQ(BackgroundOf(*bitmap), 0x0000FFu);
    // Transparency clears the pixels that match the background, here blue, to 0 in all four
    // channels.
    EXPECT_EQ(PlacePicture(*bitmap, {10, 10}, kUnscaled, true).Pixels,
              (std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00, 0x00000000, 0xFFFFFFFF}));
  }
}

// Enlarging repeats the pixel each target pixel lies on, in either direction
// on its own.
TEST(PictureTest, EnlargesByRepeatingPixels) {
  const std::string file = Bitmap(2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
  const auto bitmap = ViewBitmapFile(file);
  ASSERT_TRUE(bitmap);
  // Target x reads source column x * 2 / 3, giving 0, 0, 1; target y reads row y * 2 / 4, giving
  // 0, 0, 1, 1.
  const PlacedPicture enlarged = PlacePicture(*bitmap, {3, 4}, kStretch, false);
  ASSERT_EQ(enlarged.Rect, (TRect{0, 0, 3, 4}));
  EXPECT_EQ(enlarged.Pixels, (std::vector<std::uint32_t>{0xFFFF0000, 0xFFFF0000, 0xFF00FF00,  //
                                                         0xFFFF0000, 0xFFFF0000, 0xFF00FF00,  //
                                                         0xFF0000FF, 0xFF0000FF, 0xFFFFFFFF,  //
                                                         0xFF0000FF, 0xFF0000FF, 0xFFFFFFFF}));
  // Wider, shorter: columns repeat, the two rows average.
  const PlacedPicture mixed = PlacePicture(*bitmap, {4, 1}, kStretch, false);
  // Red over blue averages 255 and 0 to 127.5, which rounds up to 0x80; green over white keeps its
  // full green.
  EXPECT_EQ(mixed.Pixels, (std::vector<std::uint32_t>{0xFF800080, 0xFF800080, 0xFF80FF80, 0xFF80FF80}));
}

TEST(PictureTest, CentresWhenAsked) {
  const std::string file = Bitmap(2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
  const auto bitmap = ViewBitmapFile(file);
  ASSERT_TRUE(bitmap);
  // The spare height is 5 - 2 = 3, and half of it truncates to 1.
  EXPECT_EQ(PlacePicture(*bitmap, {6, 5}, {false, false, true}, false).Rect, (TRect{2, 1, 2, 2}));
  // The picture is scaled to 4x4 first and centred afterwards, so the offset comes from the scaled
  // width: (6 - 4) / 2 = 1.
  EXPECT_EQ(PlacePicture(*bitmap, {6, 4}, {true, true, true}, false).Rect, (TRect{1, 0, 4, 4}));
  EXPECT_EQ(PlacePicture(*bitmap, {6, 4}, {true, true, false}, false).Rect, (TRect{0, 0, 4, 4}));
}

// Proportional is left at its default, so a flag copied into the wrong place would show.
TEST(PictureTest, KnowsTheImageSettings) {
  TImage image;
  image.Stretch = true;
  image.Center = true;
  const PictureFit fit = FitOf(image);
  EXPECT_TRUE(fit.Stretch);
  EXPECT_FALSE(fit.Proportional);
  EXPECT_TRUE(fit.Center);
}

TEST(PictureTest, RefusesOtherKindsAndBrokenBitmaps) {
  const std::string good = Bitmap(4, std::vector<std::uint32_t>(16, 0x123456));
  // Offsets count from the start of the file, whose own header takes 14 bytes. The wide flag picks
  // a 32-bit or a 16-bit field, so a short field can be changed without touching its neighbour.
  const auto with = [&](std::size_t at, std::uint32_t v, bool wide = true) {
    std::string b = good;
    if (wide)
      PutU32(b, at, v);
    else
      PutU16(b, at, v);
    return b;
  };
  // Each but the file's own fields breaks the packed bitmap after them too.
  const struct {
    const char* name;
    std::string file;
    // False where the damage lies in the 14 bytes that a packed bitmap lacks. It must also be
    // false for the empty file, as substr(14) would throw on it.
    bool packedToo;
  } cases[] = {
      {"Empty", "", false},
      {"HeaderOnly", good.substr(0, 54), true},
      {"RowsCutShort", good.substr(0, good.size() - 1), true},
      {"NotABitmap", "XY" + good.substr(2), false},
      {"EightBits", with(28, 8, false), true},
      {"Compressed", with(30, 1), true},  // BI_RLE8
      {"TwoPlanes", with(26, 2, false), true},
      {"SmallInfoHeader", with(14, 12), true},
      {"RowsInsideTheHeaders", with(10, 40), false},
      {"ZeroWidth", with(18, 0), true},
      {"TooWide", with(18, 40000), true},
      {"TooTall", with(22, 40000), true},
      {"NoRows", with(22, 0), true},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ViewBitmapFile(c.file)) << c.name;
    if (c.packedToo) {
      // Dropping the file header leaves the info header first, which is how a packed bitmap
      // begins.
      EXPECT_FALSE(ViewPackedBitmap(c.file.substr(14))) << c.name;
    }
  }
  // A packed bitmap's rows follow its colour table, when it has one.
  std::string packed = Bitmap(4, std::vector<std::uint32_t>(16, 0x123456), 24, false, false);
  // Offset 32 is the info header's count of colours used. Two entries of 4 bytes move the rows
  // from 40 to 48, but the data has not grown yet.
  PutU32(packed, 32, 2);
  EXPECT_FALSE(ViewPackedBitmap(packed)) << "the table pushes the rows past the end";
  // The 8 bytes go in right behind the 40-byte info header, where the table belongs.
  packed.insert(40, 8, '\0');
  const auto tabled = ViewPackedBitmap(packed);
  ASSERT_TRUE(tabled);
  EXPECT_EQ(tabled->Layout.RowsAt, 48u);
  // The table is all zeros, so reading the rows from 40 could show up here as a wrong colour.
  EXPECT_EQ(BackgroundOf(*tabled), 0x123456u);
}

// Sizes whose product or sum is 2^32 or more: in 32-bit arithmetic they wrap
// to a small number and a short file would pass as whole. Refused on every
// build; the i686 one, where size_t is 32 bits, is the one they guard.
TEST(PictureTest, SizesBeyondThirtyTwoBitsAreRefused) {
  // At 32 bits a pixel takes exactly 4 bytes, which makes the row sizes below powers of two.
  const std::string good = Bitmap(4, std::vector<std::uint32_t>(16, 0x123456), 32);
  const auto with = [&](std::initializer_list<std::pair<std::size_t, std::uint32_t>> fields) {
    std::string b = good;
    for (const auto& [at, v] : fields) PutU32(b, at, v);
    return b;
  };
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      // 32768 rows of 32768 pixels at 4 bytes: 2^32 bytes of rows.
      {"RowsOfFourGigabytes", with({{18, 32768}, {22, 32768}})},
      {"RowsOfFourGigabytesTopDown", with({{18, 32768}, {22, static_cast<std::uint32_t>(-32768)}})},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ViewBitmapFile(c.file)) << c.name;
    EXPECT_FALSE(ViewPackedBitmap(c.file.substr(14))) << c.name;
  }
  // A packed bitmap's colour table of 2^30 entries (2^32 bytes), and a
  // header size that the table's bytes carry past 2^32.
  std::string packed = good.substr(14);
  // 2^30 * 4 wraps to 0 in 32 bits, and the rows would seem to start right behind the header.
  PutU32(packed, 32, 1u << 30);
  EXPECT_FALSE(ViewPackedBitmap(packed)) << "colour table of 2^32 bytes";
  PutU32(packed, 0, 0xFFFFFFF8u);
  // The count goes back to 2 so that the sum is what overflows: 0xFFFFFFF8 + 2 * 4 is 2^32.
  PutU32(packed, 32, 2);
  EXPECT_FALSE(ViewPackedBitmap(packed)) << "header and table ending at 2^32";
}

TEST(PictureTest, RowsRunningOutGiveNothing) {
  // Only the layout is taken from the headers here; the rows come from the callback passed to
  // PlacePicture.
  const auto layout = ReadBitmapFileHeaders(Bitmap(2, {1, 2, 3, 4}));
  ASSERT_TRUE(layout);
  const std::vector<unsigned char> row(layout->Stride);
  int given = 0;
  // The first call yields a row and the second a null pointer, so the source ends halfway through
  // a two-row picture. The result must be empty, not half filled.
  const PlacedPicture placed = PlacePicture(*layout, {2, 2}, kUnscaled, std::nullopt,
                                            [&]() { return given++ == 0 ? row.data() : nullptr; });
  EXPECT_TRUE(placed.Empty());
  // Here rows never run out, so the emptiness comes from the 0x0 box.
  EXPECT_TRUE(PlacePicture(*layout, {0, 0}, kStretch, std::nullopt, [&] { return row.data(); }).Empty());
}

}  // namespace
}  // namespace vantrel::test
