#include "Picture.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vantrel {
namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;     // BITMAPINFOHEADER
constexpr std::uint32_t kUncompressed = 0;  // BI_RGB
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;  // what one picture may take drawn: 256 MB

// Little-endian fields.
std::uint32_t U16(const unsigned char* b) { return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8; }
std::uint32_t U32(const unsigned char* b) { return U16(b) | U16(b + 2) << 16; }
const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// a * b / c truncated, in 64 bits so that large pictures cannot overflow.
int Scaled(int a, int b, int c) { return static_cast<int>(static_cast<long long>(a) * b / c); }

// The layout an information header states, rows not yet located.
std::optional<BitmapLayout> ReadInfoHeader(const unsigned char* info) {
  const std::uint32_t bitCount = U16(info + 14);
  const std::int64_t width = static_cast<std::int32_t>(U32(info + 4));
  const std::int64_t height = static_cast<std::int32_t>(U32(info + 8));  // negative: top-down
  const std::int64_t rows = height < 0 ? -height : height;
  if (U32(info) < kInfoHeader || U16(info + 12) != 1 || U32(info + 16) != kUncompressed ||
      (bitCount != 24 && bitCount != 32) || width <= 0 || width > kMaxPictureSide || rows == 0 ||
      rows > kMaxPictureSide)
    return std::nullopt;
  BitmapLayout layout;
  layout.Width = static_cast<int>(width);
  layout.Height = static_cast<int>(rows);
  layout.BytesPerPixel = static_cast<int>(bitCount / 8);
  layout.BottomUp = height > 0;
  layout.Stride = (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
  return layout;
}

// A packed bitmap's: its rows follow the information header and the colour
// table, if any.
std::optional<BitmapLayout> ReadPackedBitmapHeader(std::string_view header) {
  if (header.size() < kInfoHeader) return std::nullopt;
  const unsigned char* h = Bytes(header);
  auto layout = ReadInfoHeader(h);
  const std::uint32_t colours = U32(h + 32);  // a colour table a 24- or 32-bit bitmap need not use
  const std::uint64_t rowsAt = std::uint64_t{U32(h)} + std::uint64_t{colours} * 4;
  if (!layout || rowsAt > header.size()) return std::nullopt;
  layout->RowsAt = static_cast<std::size_t>(rowsAt);
  return layout;
}

std::optional<BitmapView> View(std::string_view bytes, std::optional<BitmapLayout> layout) {
  if (!layout || layout->RowsAt > bytes.size() ||
      std::uint64_t{layout->Stride} * static_cast<std::uint64_t>(layout->Height) > bytes.size() - layout->RowsAt)
    return std::nullopt;
  return BitmapView{*layout, Bytes(bytes) + layout->RowsAt};
}

// One direction of the scaling. Shrinking, each source pixel falls in one
// target pixel (in groups of neighbours); enlarging, each target pixel
// repeats the source pixel it lies on (a group is one source pixel).
struct Axis {
  std::int64_t source;
  std::int64_t target;
  bool Shrinks() const { return target <= source; }
  std::size_t Groups() const { return static_cast<std::size_t>(std::min(source, target)); }
  std::size_t GroupOf(std::int64_t s) const {
    return static_cast<std::size_t>(Shrinks() ? s * target / source : s);
  }
  // The first target pixel of group g: those of g are up to that of g + 1.
  std::int64_t FirstTarget(std::size_t g) const {
    const auto i = static_cast<std::int64_t>(g);
    return Shrinks() ? i : (i * target + source - 1) / source;
  }
};

// The means of the pixels under each target pixel, premultiplied, so that
// transparent ones thin it out; empty when the rows run out.
std::vector<std::uint32_t> Scale(const BitmapLayout& layout, TSize size, std::optional<std::uint32_t> background,
                                 const RowReader& nextRow) {
  const Axis across{layout.Width, size.Width};
  const Axis down{layout.Height, size.Height};
  std::vector<std::uint32_t> out(static_cast<std::size_t>(size.Width) * static_cast<std::size_t>(size.Height));
  std::vector<std::size_t> columnGroup(static_cast<std::size_t>(layout.Width));
  std::vector<std::uint64_t> columns(across.Groups());  // source columns in each group
  for (std::size_t x = 0; x < columnGroup.size(); ++x) {
    columnGroup[x] = across.GroupOf(static_cast<std::int64_t>(x));
    ++columns[columnGroup[x]];
  }
  std::vector<std::array<std::uint64_t, 4>> sums(across.Groups());  // alpha, red, green, blue
  std::vector<std::uint32_t> means(across.Groups());
  // The group of rows being summed, from the first stored row's, and how
  // many source rows are in it so far.
  std::size_t group = down.GroupOf(layout.BottomUp ? layout.Height - 1 : 0);
  std::uint64_t rows = 0;
  const auto finish = [&] {
    for (std::size_t g = 0; g < sums.size(); ++g) {
      const std::uint64_t n = columns[g] * rows;
      const auto mean = [&](std::size_t c) { return static_cast<std::uint32_t>((sums[g][c] + n / 2) / n); };
      means[g] = mean(0) << 24 | mean(1) << 16 | mean(2) << 8 | mean(3);
      sums[g] = {};
    }
    for (std::int64_t y = down.FirstTarget(group); y < down.FirstTarget(group + 1); ++y) {
      std::uint32_t* line = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size.Width);
      for (std::size_t g = 0; g < means.size(); ++g)
        std::fill(line + across.FirstTarget(g), line + across.FirstTarget(g + 1), means[g]);
    }
  };
  for (int i = 0; i < layout.Height; ++i) {
    const unsigned char* row = nextRow();
    if (!row) return {};
    const std::size_t g = down.GroupOf(layout.BottomUp ? layout.Height - 1 - i : i);
    if (g != group) {
      finish();
      group = g;
      rows = 0;
    }
    ++rows;
    for (int x = 0; x < layout.Width; ++x) {
      const std::uint32_t p = PixelOf(row, x, layout.BytesPerPixel);
      if (background && p == *background) continue;
      auto& s = sums[columnGroup[static_cast<std::size_t>(x)]];
      s[0] += 255;
      s[1] += p >> 16;
      s[2] += p >> 8 & 0xFF;
      s[3] += p & 0xFF;
    }
  }
  finish();
  return out;
}

}  // namespace

PictureFit FitOf(const TImage& image) { return {image.Stretch, image.Proportional, image.Center}; }

TRect FitPicture(TSize picture, TSize box, PictureFit fit) {
  int w = picture.Width;
  int h = picture.Height;
  const bool tooLarge = w > box.Width || h > box.Height;
  if (fit.Stretch || (fit.Proportional && tooLarge)) {
    if (fit.Proportional && w > 0 && h > 0) {
      // Fill the box along the picture's longer side, then shrink if the
      // other side overflows.
      const int pw = w, ph = h;
      if (w > h) {
        w = box.Width;
        h = Scaled(box.Width, ph, pw);
        if (h > box.Height) {
          h = box.Height;
          w = Scaled(box.Height, pw, ph);
        }
      } else {
        h = box.Height;
        w = Scaled(box.Height, pw, ph);
        if (w > box.Width) {
          w = box.Width;
          h = Scaled(box.Width, ph, pw);
        }
      }
    } else {
      w = box.Width;
      h = box.Height;
    }
  }
  TRect r{0, 0, w, h};
  if (fit.Center) {
    r.Left = (box.Width - w) / 2;
    r.Top = (box.Height - h) / 2;
  }
  return r;
}

std::optional<BitmapLayout> ReadBitmapFileHeaders(std::string_view headers) {
  if (headers.size() < kBitmapFileHeaders || headers[0] != 'B' || headers[1] != 'M') return std::nullopt;
  const unsigned char* h = Bytes(headers);
  auto layout = ReadInfoHeader(h + kFileHeader);
  if (!layout) return std::nullopt;
  layout->RowsAt = U32(h + 10);
  if (layout->RowsAt < kFileHeader + std::uint64_t{U32(h + kFileHeader)}) return std::nullopt;
  return layout;
}

std::optional<BitmapView> ViewPackedBitmap(std::string_view packed) {
  return View(packed, ReadPackedBitmapHeader(packed));
}

std::uint32_t BackgroundOf(const BitmapView& bitmap) {
  const std::size_t bottom = bitmap.Layout.BottomUp ? 0 : static_cast<std::size_t>(bitmap.Layout.Height - 1);
  return PixelOf(bitmap.Rows + bottom * bitmap.Layout.Stride, 0, bitmap.Layout.BytesPerPixel);
}

PlacedPicture PlacePicture(const BitmapLayout& layout, TSize box, PictureFit fit,
                           std::optional<std::uint32_t> background, const RowReader& nextRow) {
  const TRect r = FitPicture({layout.Width, layout.Height}, box, fit);
  if (r.Width <= 0 || r.Height <= 0 ||
      static_cast<std::uint64_t>(r.Width) * static_cast<std::uint64_t>(r.Height) > kMaxPixels)
    return {};
  std::vector<std::uint32_t> pixels = Scale(layout, {r.Width, r.Height}, background, nextRow);
  if (pixels.empty()) return {};
  return {r, std::move(pixels)};
}

PlacedPicture PlacePicture(const BitmapView& bitmap, TSize box, PictureFit fit, bool transparent) {
  const unsigned char* next = bitmap.Rows;
  return PlacePicture(bitmap.Layout, box, fit, transparent ? std::optional(BackgroundOf(bitmap)) : std::nullopt,
                      [&] { return std::exchange(next, next + bitmap.Layout.Stride); });
}

}  // namespace vantrel
