#pragma once
// The picture of an image control, ready to draw, written once for both
// backends: the rows of an uncompressed Windows bitmap, placed in the box by
// the control's Stretch, Proportional and Center settings, shrunk by
// averaging the pixels that fall in each (enlarged by repeating them), the
// background colour (the bottom-left pixel) left transparent when asked. The
// backends find the bitmap, hand its rows over and draw the pixels.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "Controls.h"
#include "Graphics.h"

namespace vantrel {

inline constexpr int kMaxPictureSide = 1 << 15;  // far beyond any picture a window shows

struct PictureFit {
  bool Stretch = false;
  bool Proportional = false;
  bool Center = false;
};

PictureFit FitOf(const TImage& image);

// The rectangle, relative to the box, that a picture of `picture` pixels is
// drawn into: its own size; scaled to the box when stretched; scaled to fit
// with its aspect ratio kept (sizes truncated) when proportional and either
// stretched or too large; from the top-left corner unless centred.
TRect FitPicture(TSize picture, TSize box, PictureFit fit);

// Where the pixels of a bitmap of the plain kind lie: uncompressed, 24 or 32
// bits a pixel (blue, green, red, unused), rows padded to whole 32-bit words.
struct BitmapLayout {
  int Width = 0;
  int Height = 0;
  int BytesPerPixel = 0;
  bool BottomUp = true;     // the bottom row stored first
  std::size_t Stride = 0;   // bytes a stored row
  std::size_t RowsAt = 0;   // offset of the first stored row
};

// The 14-byte file header and the 40-byte information header of a .bmp file.
inline constexpr std::size_t kBitmapFileHeaders = 54;

// From the headers of a bitmap file (at least kBitmapFileHeaders bytes).
// Nothing for another kind or one too large.
std::optional<BitmapLayout> ReadBitmapFileHeaders(std::string_view headers);

// A bitmap whose rows are all in memory, `Rows` at the first stored one.
struct BitmapView {
  BitmapLayout Layout;
  const unsigned char* Rows = nullptr;
};

// The same, from a packed bitmap (a BITMAP resource: the information header,
// a colour table if any, the rows); nothing for another kind, or when rows
// are missing.
std::optional<BitmapView> ViewPackedBitmap(std::string_view packed);

// 0xRRGGBB of pixel `x` of a stored row. Inline: the scaling reads every
// pixel of the picture through it, a call each cost more than the reading.
inline std::uint32_t PixelOf(const unsigned char* row, int x, int bytesPerPixel) {
  const unsigned char* p = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(bytesPerPixel);
  return std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}
// The bottom-left pixel: the background of a transparent picture.
std::uint32_t BackgroundOf(const BitmapView& bitmap);

struct PlacedPicture {
  TRect Rect;  // in the box: origin and size
  // Premultiplied 0xAARRGGBB, top row first, Rect.Width a row; empty when
  // there is nothing to draw.
  std::vector<std::uint32_t> Pixels;
  bool Empty() const { return Pixels.empty(); }
};

// The next stored row (Layout.Stride bytes), or null when the bitmap is cut
// short. Called Height times, in stored order.
using RowReader = std::function<const unsigned char*()>;

// The bitmap placed in `box`, its `background` pixels (if any) transparent.
// Empty when nothing shows or the rows run out.
PlacedPicture PlacePicture(const BitmapLayout& layout, TSize box, PictureFit fit,
                           std::optional<std::uint32_t> background, const RowReader& nextRow);
PlacedPicture PlacePicture(const BitmapView& bitmap, TSize box, PictureFit fit, bool transparent);

}  // namespace vantrel
