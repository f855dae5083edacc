#pragma once
// The logo as the hand-written windows draw it (HandQtWindow, HandWin32Window):
// a 24-bit bottom-up bitmap shrunk into a box with its aspect ratio kept, from
// the top-left corner, each pixel the mean of the pixels it covers, the
// background colour (the bottom-left pixel) left transparent. Premultiplied
// 0xAARRGGBB, top row first: the byte order of both toolkits' 32-bit pictures.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace vantrel::bench {

struct ShrunkLogo {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// `nextRow()`: the next stored row (bottom row first), or null when the
// bitmap is cut short; then the picture is empty.
template <class NextRow>
ShrunkLogo ShrinkLogo(int width, int height, int boxWidth, int boxHeight, NextRow&& nextRow) {
  ShrunkLogo logo;
  if (width <= 0 || height <= 0) return logo;
  int w = boxHeight * width / height, h = boxHeight;
  if (w > boxWidth) w = boxWidth, h = boxWidth * height / width;
  if (w <= 0 || h <= 0 || w > width || h > height) return logo;
  const auto at = [](int i) { return static_cast<std::size_t>(i); };
  std::vector<std::uint32_t> pixels(at(w) * at(h));
  std::vector<std::array<std::uint64_t, 4>> sums(at(w));  // alpha, red, green, blue
  std::vector<std::uint64_t> columns(at(w));
  for (int x = 0; x < width; ++x) ++columns[at(x * w / width)];
  std::uint32_t background = 0;
  int line = (height - 1) * h / height;
  std::uint64_t rows = 0;
  const auto finish = [&] {
    for (std::size_t g = 0; g < sums.size(); ++g) {
      const std::uint64_t n = columns[g] * rows;
      const auto mean = [&](std::size_t c) { return static_cast<std::uint32_t>((sums[g][c] + n / 2) / n); };
      pixels[at(line) * at(w) + g] = mean(0) << 24 | mean(1) << 16 | mean(2) << 8 | mean(3);
      sums[g] = {};
    }
  };
  for (int i = 0; i < height; ++i) {
    const unsigned char* row = nextRow();
    if (!row) return logo;
    if (const int l = (height - 1 - i) * h / height; l != line) {
      finish();
      line = l;
      rows = 0;
    }
    ++rows;
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = row + 3 * at(x);
      const std::uint32_t pixel = std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
      if (i == 0 && x == 0) background = pixel;
      if (pixel == background) continue;
      auto& s = sums[at(x * w / width)];
      s[0] += 255;
      s[1] += pixel >> 16;
      s[2] += pixel >> 8 & 0xFF;
      s[3] += pixel & 0xFF;
    }
  }
  finish();
  logo.width = w;
  logo.height = h;
  logo.pixels = std::move(pixels);
  return logo;
}

}  // namespace vantrel::bench
