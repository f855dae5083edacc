/*
 * Turns a stored bitmap into the image to draw, by one of two paths. PlacePicture first reads just
 * the headers and fits the size; a plain bitmap that is not enlarged is then averaged row by row
 * in AverageRows. Otherwise the stored bytes are read afresh through LoadPicture, which inflates
 * and decodes the whole picture and clears its background, and Qt scales it. A failure on either
 * path gives a null image.
 */
#include "PictureImage.h"

#include <array>
#include <cstdint>
#include <vector>

#include "BitmapResources.h"
#include "BitmapRows.h"
#include "ImageDecode.h"

namespace vantrel::qt {
namespace {

// Bounds the inflated size on the whole-picture path; a larger bitmap gives a null image.
constexpr std::size_t kMaxBitmapBytes = std::size_t{64} << 20;

PictureFit FitOf(const TImage& image) { return {image.Stretch, image.Proportional, image.Center}; }

// The classic transparent bitmap leaves the pixels of its bottom-left
// pixel's colour unpainted.
QImage WithoutBackground(QImage picture) {
  if (picture.isNull()) return picture;
  picture.convertTo(QImage::Format_ARGB32_Premultiplied);
  const int width = picture.width();
  const int height = picture.height();
  // Alpha is forced to full on both sides of the comparison, so that it plays no part in the
  // match.
  const QRgb background = picture.pixel(0, height - 1) | 0xFF000000u;
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x)
      if ((line[x] | 0xFF000000u) == background) line[x] = 0;
  }
  return picture;
}

// `rows` shrunk to `size` (no larger than the bitmap): each pixel is the mean
// of the bitmap's pixels that fall in it, premultiplied, so that transparent
// ones thin it out. Null when the stream breaks.
QImage AverageRows(BitmapRows& rows, QSize size, bool transparent) {
  const int sw = rows.Width(), sh = rows.Height();
  const int tw = size.width(), th = size.height();
  QImage out(tw, th, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return {};
  std::vector<int> column(static_cast<std::size_t>(sw));  // the pixel each column falls in
  std::vector<std::uint64_t> across(static_cast<std::size_t>(tw));  // columns per pixel
  for (int x = 0; x < sw; ++x) {
    // With sw = 10 and tw = 4 the columns fall in 0,0,0,1,1,2,2,2,3,3, so `across` becomes
    // 3,2,3,2. As tw is no larger than sw, no pixel is left without a column and the division in
    // finish() is never by zero.
    column[static_cast<std::size_t>(x)] = static_cast<int>(std::int64_t{x} * tw / sw);
    ++across[static_cast<std::size_t>(column[static_cast<std::size_t>(x)])];
  }
  std::vector<QRgb> line(static_cast<std::size_t>(sw));
  std::vector<std::array<std::uint64_t, 4>> sums(static_cast<std::size_t>(tw));
  QRgb background = 0;
  int target = -1;        // the row being summed; rows come bottom first
  std::uint64_t down = 0;  // bitmap rows summed into it
  const auto finish = [&] {
    auto* pixels = reinterpret_cast<QRgb*>(out.scanLine(target));
    for (std::size_t x = 0; x < sums.size(); ++x) {
      const std::uint64_t n = across[x] * down;
      // Adding n / 2 rounds to nearest. Of 4 pixels with one skipped as background and three pure
      // red, alpha and red both sum to 765 and give (765 + 2) / 4 = 191, already premultiplied.
      const auto mean = [&](std::size_t c) { return static_cast<int>((sums[x][c] + n / 2) / n); };
      pixels[x] = qRgba(mean(1), mean(2), mean(3), mean(0));
      sums[x] = {};
    }
  };
  for (int i = 0; i < sh; ++i) {
    if (!rows.NextRow(line.data())) return {};
    // The first row read is the bottom one, so its first pixel is the bottom-left.
    if (i == 0) background = line[0];
    // With sh = 10 and th = 4, i = 0 gives 9 * 4 / 10 = 3, the last row of `out`. The target only
    // falls from there, so a row is complete once it changes.
    const int y = static_cast<int>(std::int64_t{sh - 1 - i} * th / sh);
    if (y != target) {
      if (target >= 0) finish();
      target = y;
      down = 0;
    }
    ++down;
    for (int x = 0; x < sw; ++x) {
      const QRgb p = line[static_cast<std::size_t>(x)];
      // A skipped pixel adds nothing to the sums but still counts in n, which is what lowers the
      // alpha.
      if (transparent && p == background) continue;
      auto& s = sums[static_cast<std::size_t>(column[static_cast<std::size_t>(x)])];
      s[0] += 255;
      s[1] += static_cast<std::uint64_t>(qRed(p));
      s[2] += static_cast<std::uint64_t>(qGreen(p));
      s[3] += static_cast<std::uint64_t>(qBlue(p));
    }
  }
  // No later row follows the top target row to trigger its finish, so it is done here.
  finish();
  return out;
}

}  // namespace

PlacedPicture PlacePicture(std::string_view stored, PictureFit fit, bool transparent, QSize box) {
  const TSize boxSize{box.width(), box.height()};
  {
    GzipStream stream(stored);
    BitmapRows rows(stream);
    if (rows.Valid()) {
      const TRect r = FitPicture({rows.Width(), rows.Height()}, boxSize, fit);
      if (r.Width <= 0 || r.Height <= 0) return {};
      // Averaging needs at least one bitmap row and column for each pixel drawn, so growth in
      // either direction goes to the path below.
      if (r.Width <= rows.Width() && r.Height <= rows.Height())
        return {{r.Left, r.Top}, AverageRows(rows, {r.Width, r.Height}, transparent)};
    }
  }
  // Other kinds of bitmap, and enlarging: the whole picture, by the toolkit.
  const QImage picture = LoadPicture(stored, transparent);
  if (picture.isNull()) return {};
  const TRect r = FitPicture({picture.width(), picture.height()}, boxSize, fit);
  if (r.Width <= 0 || r.Height <= 0) return {};
  return {{r.Left, r.Top},
          picture.scaled(r.Width, r.Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)};
}

PlacedPicture PlacePicture(const TImage& image, QSize box) {
  return PlacePicture(FindBitmapResource(image.Picture.ResourceName), FitOf(image),
                      image.Transparent, box);
}

QImage LoadPicture(std::string_view stored, bool transparent) {
  const auto bytes = Gunzip(stored, kMaxBitmapBytes);
  if (!bytes) return {};
  QImage picture = DecodeImage({bytes->constData(), static_cast<std::size_t>(bytes->size())}, "bmp");
  if (picture.isNull()) return {};
  return transparent ? WithoutBackground(std::move(picture)) : picture;
}

QImage LoadPicture(const TImage& image) {
  return LoadPicture(FindBitmapResource(image.Picture.ResourceName), image.Transparent);
}

}  // namespace vantrel::qt
