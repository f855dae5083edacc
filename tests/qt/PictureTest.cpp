// Pictures as image controls draw them: the stored bitmap, gzip-compressed,
// shrunk while it is read, its background made transparent; other bitmaps
// and enlarging through the toolkit; broken ones give nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <cstdint>
#include <string>
#include <vector>

#include "PictureImage.h"

#define ZLIB_CONST
#include <zlib.h>

namespace vantrel::qt {
namespace {

void PutU16(std::string& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8 & 0xFF);
}
void PutU32(std::string& b, std::size_t at, std::uint32_t v) {
  PutU16(b, at, v & 0xFFFF);
  PutU16(b, at + 2, v >> 16);
}

// A bitmap file of `pixels` (0xRRGGBB, top row first), uncompressed, stored
// bottom-up unless `topDown`.
std::string Bitmap(int width, const std::vector<std::uint32_t>& pixels, int bitCount = 24,
                   bool topDown = false) {
  const int height = static_cast<int>(pixels.size()) / width;
  const int stride = (width * bitCount + 31) / 32 * 4;
  std::string b(54 + static_cast<std::size_t>(stride * height), '\0');
  b[0] = 'B';
  b[1] = 'M';
  PutU32(b, 2, static_cast<std::uint32_t>(b.size()));
  PutU32(b, 10, 54);
  PutU32(b, 14, 40);
  PutU32(b, 18, static_cast<std::uint32_t>(width));
  PutU32(b, 22, static_cast<std::uint32_t>(topDown ? -height : height));
  PutU16(b, 26, 1);
  PutU16(b, 28, static_cast<std::uint32_t>(bitCount));
  for (int y = 0; y < height; ++y) {
    const int stored = topDown ? y : height - 1 - y;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
      const std::size_t at = 54 + static_cast<std::size_t>(stored * stride + x * bitCount / 8);
      b[at] = static_cast<char>(p & 0xFF);
      b[at + 1] = static_cast<char>(p >> 8 & 0xFF);
      b[at + 2] = static_cast<char>(p >> 16 & 0xFF);
    }
  }
  return b;
}

std::string Gzip(const std::string& data) {
  z_stream s{};
  EXPECT_EQ(deflateInit2(&s, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&s, static_cast<uLong>(data.size())) + 32, '\0');
  s.next_in = reinterpret_cast<const Bytef*>(data.data());
  s.avail_in = static_cast<uInt>(data.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

constexpr PictureFit kStretch{true, false, false};

std::vector<QRgb> Pixels(const QImage& image) {
  std::vector<QRgb> out;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) out.push_back(image.pixel(x, y));
  return out;
}

struct ShrinkCase {
  const char* name;
  int width;
  std::vector<std::uint32_t> pixels;
  int bitCount;
  bool transparent;
  QSize box;
  std::vector<QRgb> expected;  // premultiplied, as stored in the image, top row first
};

class ShrinkTest : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(ShrinkTest, AveragesThePixelsThatFallInEach) {
  const ShrinkCase& c = GetParam();
  const PlacedPicture placed =
      PlacePicture(Gzip(Bitmap(c.width, c.pixels, c.bitCount)), kStretch, c.transparent, c.box);
  ASSERT_EQ(placed.image.size(), c.box);
  EXPECT_EQ(placed.image.format(), QImage::Format_ARGB32_Premultiplied);
  std::vector<QRgb> stored;
  for (int y = 0; y < placed.image.height(); ++y)
    for (int x = 0; x < placed.image.width(); ++x)
      stored.push_back(reinterpret_cast<const QRgb*>(placed.image.constScanLine(y))[x]);
  EXPECT_EQ(stored, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShrinkTest,
    ::testing::Values(
        // Two 2x2 blocks: the left one averages to grey, the right is flat.
        ShrinkCase{"Opaque",
                   4,
                   {0x000000, 0xFFFFFF, 0x102030, 0x102030,  //
                    0xFFFFFF, 0x000000, 0x102030, 0x102030},
                   24,
                   false,
                   {2, 1},
                   {0xFF808080, 0xFF102030}},
        // Rows of 3 pixels are padded to 12 bytes; 32-bit rows are not.
        ShrinkCase{"PaddedRows",
                   3,
                   {0x060000, 0x000600, 0x000006, 0x000000, 0x0C0C0C, 0x000000},
                   24,
                   false,
                   {1, 1},
                   {0xFF030303}},
        ShrinkCase{"ThirtyTwoBits",
                   3,
                   {0x060000, 0x000600, 0x000006, 0x000000, 0x0C0C0C, 0x000000},
                   32,
                   false,
                   {1, 1},
                   {0xFF030303}},
        // The bottom-left colour (blue) is the background: half of the left
        // block and all of the bottom-right one are transparent.
        ShrinkCase{"Transparent",
                   4,
                   {0xFF0000, 0x0000FF, 0x00FF00, 0x00FF00,  //
                    0x0000FF, 0xFF0000, 0x00FF00, 0x00FF00,  //
                    0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF,  //
                    0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF},
                   24,
                   true,
                   {2, 2},
                   {0x80800000, 0xFF00FF00, 0x00000000, 0x00000000}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PictureTest, OtherBitmapsAndEnlargingGoThroughTheToolkit) {
  const std::vector<std::uint32_t> quarters{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  // Stored top-down: the first row is the top one.
  const QImage topDown = LoadPicture(Gzip(Bitmap(2, quarters, 24, true)), false);
  ASSERT_EQ(topDown.size(), QSize(2, 2));
  EXPECT_EQ(Pixels(topDown), (std::vector<QRgb>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}));
  const PlacedPicture shrunk = PlacePicture(Gzip(Bitmap(2, quarters, 24, true)), kStretch, false, {1, 1});
  EXPECT_EQ(shrunk.image.size(), QSize(1, 1));

  const PlacedPicture enlarged = PlacePicture(Gzip(Bitmap(2, quarters)), kStretch, false, {8, 8});
  ASSERT_EQ(enlarged.image.size(), QSize(8, 8));
  EXPECT_EQ(enlarged.image.pixel(0, 0), 0xFFFF0000);
  EXPECT_EQ(enlarged.image.pixel(7, 7), 0xFFFFFFFF);
}

TEST(PictureTest, BrokenStoresGiveNothing) {
  const std::string bitmap = Bitmap(4, std::vector<std::uint32_t>(64, 0x123456));
  const std::string whole = Gzip(bitmap);
  std::string huge = bitmap;
  PutU32(huge, 18, 40000);
  PutU32(huge, 22, 40000);
  const struct {
    const char* name;
    std::string stored;
  } cases[] = {
      {"Empty", ""},
      {"NotCompressed", bitmap},
      {"CutShort", whole.substr(0, whole.size() / 2)},
      {"HeaderOnly", Gzip(bitmap.substr(0, 54))},
      {"NoBitmap", Gzip("not a picture at all, but long enough to hold a header......")},
      {"TooLarge", Gzip(huge)},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(PlacePicture(c.stored, kStretch, true, {2, 2}).image.isNull()) << c.name;
    EXPECT_TRUE(LoadPicture(c.stored, true).isNull()) << c.name;
  }
}

// The logo as stored in the program against the toolkit's own reading of
// res/logo.bmp, its background made transparent and smoothly scaled.
TEST(PictureTest, TheLogoMatchesTheToolkitsReading) {
  TImage logo;
  logo.Picture.ResourceName = "LOGO";
  logo.Transparent = logo.Stretch = logo.Proportional = true;
  QImage reference(VANTREL_RES_DIR "/logo.bmp");
  ASSERT_EQ(reference.size(), QSize(580, 689));
  reference.convertTo(QImage::Format_ARGB32_Premultiplied);
  const QRgb background = reference.pixel(0, 688);
  for (int y = 0; y < reference.height(); ++y)
    for (int x = 0; x < reference.width(); ++x)
      if (reference.pixel(x, y) == background) reference.setPixel(x, y, 0);
  EXPECT_EQ(LoadPicture(logo), reference);

  const PlacedPicture placed = PlacePicture(logo, {67, 76});
  EXPECT_EQ(placed.origin, QPoint(0, 0));
  ASSERT_EQ(placed.image.size(), QSize(63, 76));
  const QImage scaled = reference.scaled(63, 76, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Both average; they differ only in how they weigh the pixels on a cell's edge.
  double difference = 0;
  for (int y = 0; y < 76; ++y)
    for (int x = 0; x < 63; ++x) {
      const QRgb a = placed.image.pixel(x, y), b = scaled.pixel(x, y);
      difference += std::abs(qAlpha(a) - qAlpha(b)) + std::abs(qRed(a) - qRed(b)) +
                    std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }
  EXPECT_LT(difference / (63 * 76 * 4), 4.0);
  EXPECT_EQ(qAlpha(placed.image.pixel(0, 75)), 0) << "the background corner";
}

}  // namespace
}  // namespace vantrel::qt
