// Pictures as image controls draw them under Qt: the stored bitmap,
// gzip-compressed, shrunk while it is inflated, its background made
// transparent; other bitmaps through the toolkit; broken ones give nothing.
#include <gtest/gtest.h>

#include <QBuffer>
#include <cstdint>
#include <string>
#include <vector>

#include "BitmapFixtures.h"
#include "QtPictures.h"

#define ZLIB_CONST
#include <zlib.h>

namespace vantrel::qt {
namespace {

using test::Bitmap;
using test::PutU32;
using test::ShrinkCase;
using test::ViewBitmapFile;

// Compresses in a single deflate call, which works because the output buffer is sized for the
// worst case beforehand. The checks are EXPECT, since ASSERT cannot be used in a function that
// returns a value.
std::string Gzip(const std::string& data) {
  z_stream s{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
  EXPECT_EQ(deflateInit2(&s, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&s, static_cast<uLong>(data.size())) + 32, '\0');
  s.next_in = reinterpret_cast<const Bytef*>(data.data());
  s.avail_in = static_cast<uInt>(data.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
  // Drops the unused end of the buffer, so that no zero bytes follow the gzip trailer.
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

// Without the proportional flag a stretched picture takes exactly the box's size, so the tests can
// expect the box's own width and height.
constexpr PictureFit kStretch{true, false, false};
constexpr PictureFit kUnscaled{false, false, false};

std::vector<QRgb> Pixels(const QImage& image) {
  std::vector<QRgb> out;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) out.push_back(image.pixel(x, y));
  return out;
}

// Runs both steps, placing and conversion; a store that cannot be read comes out as a null image.
QImage Place(const std::string& stored, PictureFit fit, bool transparent, TSize box) {
  return ToQImage(PlaceStoredPicture(stored, fit, transparent, box));
}

class ShrinkTest : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(ShrinkTest, AveragesThePixelsThatFallInEach) {
  const ShrinkCase& c = GetParam();
  const QImage placed = Place(Gzip(Bitmap(c.width, c.pixels, c.bitCount)), kStretch, c.transparent, c.box);
  ASSERT_EQ(placed.size(), QSize(c.box.Width, c.box.Height));
  EXPECT_EQ(placed.format(), QImage::Format_ARGB32_Premultiplied);
  std::vector<std::uint32_t> stored;
  // Reads the stored words straight from the scan lines, so the expected values are premultiplied:
  // colour channels already scaled by alpha.
  for (int y = 0; y < placed.height(); ++y)
    for (int x = 0; x < placed.width(); ++x)
      stored.push_back(reinterpret_cast<const QRgb*>(placed.constScanLine(y))[x]);
  EXPECT_EQ(stored, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShrinkTest, ::testing::ValuesIn(test::ShrinkCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PictureTest, OtherBitmapsAndEnlarging) {
  const std::vector<std::uint32_t> quarters{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  // Stored top-down (read whole, by the toolkit): the first row is the top one.
  const QImage topDown = Place(Gzip(Bitmap(2, quarters, 24, true)), kUnscaled, false, {2, 2});
  ASSERT_EQ(topDown.size(), QSize(2, 2));
  EXPECT_EQ(Pixels(topDown), (std::vector<QRgb>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}));
  EXPECT_EQ(Place(Gzip(Bitmap(2, quarters, 24, true)), kStretch, false, {1, 1}).size(), QSize(1, 1));
  const QImage topDownTransparent = Place(Gzip(Bitmap(2, quarters, 24, true)), kUnscaled, true, {2, 2});
  // The background is the colour of the bottom-left pixel, here blue at (0, 1), the third in the
  // list; it becomes all zero and the other three stay opaque.
  EXPECT_EQ(Pixels(topDownTransparent), (std::vector<QRgb>{0xFFFF0000, 0xFF00FF00, 0x00000000, 0xFFFFFFFF}));

  // A bitmap with a palette, which only the toolkit reads.
  QImage indexed(2, 2, QImage::Format_Indexed8);
  indexed.setColorTable({0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
  // For an indexed image setPixel takes a colour table index: 0 and 1 fill the top row, 2 and 3
  // the bottom one.
  for (int i = 0; i < 4; ++i) indexed.setPixel(i % 2, i / 2, static_cast<uint>(i));
  QByteArray file;
  QBuffer buffer(&file);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  ASSERT_TRUE(indexed.save(&buffer, "BMP"));
  const std::string palette(file.constData(), static_cast<std::size_t>(file.size()));
  // Guards the case itself: if the plain reader accepted this file, the comparison below would no
  // longer exercise the toolkit's path.
  ASSERT_FALSE(ViewBitmapFile(palette)) << "not a bitmap of the plain kind";
  EXPECT_EQ(Pixels(Place(Gzip(palette), kUnscaled, false, {2, 2})),
            (std::vector<QRgb>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}));

  // Each source pixel spreads over 4 by 4 of the result. Just two opposite corners are compared,
  // red from the first pixel and white from the last, which leaves the blending in between open.
  const QImage enlarged = Place(Gzip(Bitmap(2, quarters)), kStretch, false, {8, 8});
  ASSERT_EQ(enlarged.size(), QSize(8, 8));
  EXPECT_EQ(enlarged.pixel(0, 0), 0xFFFF0000);
  EXPECT_EQ(enlarged.pixel(7, 7), 0xFFFFFFFF);
}

TEST(PictureTest, BrokenStoresGiveNothing) {
  const std::string bitmap = Bitmap(4, std::vector<std::uint32_t>(64, 0x123456));
  const std::string whole = Gzip(bitmap);
  std::string huge = bitmap;
  // Bytes 18 and 22 of a bitmap file hold its width and height. The header now claims
  // 1,600,000,000 pixels while the data behind it still has 64.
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
  // Tries every store both stretched and unscaled, and then through the conversion, which has to
  // turn an empty picture into a null image. The 54 bytes of HeaderOnly are the 14-byte file
  // header and the 40-byte info header, with no pixels after them.
  for (const auto& c : cases) {
    EXPECT_TRUE(PlaceStoredPicture(c.stored, kStretch, true, {2, 2}).Empty()) << c.name;
    EXPECT_TRUE(PlaceStoredPicture(c.stored, kUnscaled, true, {2, 2}).Empty()) << c.name;
    EXPECT_TRUE(Place(c.stored, kUnscaled, true, {2, 2}).isNull()) << c.name;
  }
}

// The logo as stored in the program against the toolkit's own reading of
// res/logo.bmp, its background made transparent and smoothly scaled.
TEST(PictureTest, TheLogoMatchesTheToolkitsReading) {
  TImage logo;
  logo.Picture.ResourceName = "LOGO";
  logo.Transparent = true;
  QImage reference(VANTREL_RES_DIR "/logo.bmp");
  ASSERT_EQ(reference.size(), QSize(580, 689));
  // Image equality also compares the formats, so the reference needs the one ToQImage gives before
  // the two can match.
  reference.convertTo(QImage::Format_ARGB32_Premultiplied);
  // Row 688 is the last of 689, so this is the bottom-left pixel. It is read before the loop,
  // which clears it along with its equals.
  const QRgb background = reference.pixel(0, 688);
  for (int y = 0; y < reference.height(); ++y)
    for (int x = 0; x < reference.width(); ++x)
      if (reference.pixel(x, y) == background) reference.setPixel(x, y, 0);
  // At its own size: pixel for pixel.
  const PlacedPicture whole = PlaceImagePicture(logo, {580, 689});
  EXPECT_EQ(whole.Rect, (TRect{0, 0, 580, 689}));
  EXPECT_EQ(ToQImage(whole), reference);

  logo.Stretch = logo.Proportional = true;
  const PlacedPicture placed = PlaceImagePicture(logo, {67, 76});
  EXPECT_EQ(placed.Rect, (TRect{0, 0, 63, 76}));
  const QImage image = ToQImage(placed);
  ASSERT_EQ(image.size(), QSize(63, 76));
  // One result pixel covers about 9.2 by 9.1 source pixels, so neighbouring cells share the pixels
  // on their edges.
  const QImage scaled = reference.scaled(63, 76, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Both average; they differ only in how they weigh the pixels on a cell's edge.
  double difference = 0;
  for (int y = 0; y < 76; ++y)
    for (int x = 0; x < 63; ++x) {
      const QRgb a = image.pixel(x, y), b = scaled.pixel(x, y);
      difference += std::abs(qAlpha(a) - qAlpha(b)) + std::abs(qRed(a) - qRed(b)) +
                    std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }
  // The mean over 19,152 channel values has to stay under 4 steps of 255. A mean can hide one
  // wrong spot, hence the separate look at the corner.
  EXPECT_LT(difference / (63 * 76 * 4), 4.0);
  EXPECT_EQ(qAlpha(image.pixel(0, 75)), 0) << "the background corner";

  // Stretch and Proportional are still set from above, so the size stays 63 by 76 and the 4 spare
  // columns are halved: left is 2.
  logo.Center = true;
  EXPECT_EQ(PlaceImagePicture(logo, {67, 76}).Rect, (TRect{2, 0, 63, 76}));
  // A name with no stored picture behind it gives an empty result, not an exception.
  logo.Picture.ResourceName = "NONE";
  EXPECT_TRUE(PlaceImagePicture(logo, {67, 76}).Empty());
}

}  // namespace
}  // namespace vantrel::qt
