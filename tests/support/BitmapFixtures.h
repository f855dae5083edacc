#pragma once
// Small bitmaps built byte by byte, and the table of their exact averages,
// shared by the pipeline's tests (PictureTest.cpp) and the Qt backend's,
// which read them from gzip-compressed files.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Graphics.h"
#include "Picture.h"

namespace vantrel::test {

// Little-endian fields, written inside the string or not at all (at() checks:
// GCC 16 otherwise sees a copied string's characters possibly inside the
// object itself, and warns of a write past it).
inline void PutU16(std::string& b, std::size_t at, std::uint32_t v) {
  b.at(at) = static_cast<char>(v & 0xFF);
  b.at(at + 1) = static_cast<char>(v >> 8 & 0xFF);
}
inline void PutU32(std::string& b, std::size_t at, std::uint32_t v) {
  PutU16(b, at, v & 0xFFFF);
  PutU16(b, at + 2, v >> 16);
}

// A bitmap file of `pixels` (0xRRGGBB, top row first), uncompressed, stored
// bottom-up unless `topDown`. Without `file`, the packed bitmap a BITMAP
// resource holds: no file header, the information header first.
inline std::string Bitmap(int width, const std::vector<std::uint32_t>& pixels, int bitCount = 24,
                          bool topDown = false, bool file = true) {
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
      if (bitCount == 32) b[at + 3] = static_cast<char>(0x5A);  // unused: never read as alpha
    }
  }
  return file ? b : b.substr(14);
}

// A whole bitmap file in memory, viewed as the pipeline draws it: its headers
// read by the program's own reader, its rows where the file header puts them;
// nothing for another kind, or when rows are missing. The program holds no
// file whole (on Linux the logo is inflated a row at a time, on Windows it is
// a packed bitmap), so this view belongs to the tests.
inline std::optional<BitmapView> ViewBitmapFile(std::string_view file) {
  const auto layout = ReadBitmapFileHeaders(file);
  if (!layout || layout->RowsAt > file.size() ||
      std::uint64_t{layout->Stride} * static_cast<std::uint64_t>(layout->Height) > file.size() - layout->RowsAt)
    return std::nullopt;
  return BitmapView{*layout, reinterpret_cast<const unsigned char*>(file.data()) + layout->RowsAt};
}

struct ShrinkCase {
  const char* name;
  int width;
  std::vector<std::uint32_t> pixels;
  int bitCount;
  bool transparent;
  TSize box;
  std::vector<std::uint32_t> expected;  // premultiplied 0xAARRGGBB, top row first
};

// Each stretched to its box.
inline std::vector<ShrinkCase> ShrinkCases() {
  return {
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
                 {0x80800000, 0xFF00FF00, 0x00000000, 0x00000000}},
      // 5 columns into 2: the first takes columns 0-2, the second 3-4; 3
      // rows into 2: the top takes rows 0-1. Means round to nearest.
      ShrinkCase{"UnevenCells",
                 5,
                 {0x000000, 0x000000, 0x000001, 0x0A0000, 0x000000,  //
                  0x000000, 0x000000, 0x000000, 0x000000, 0x000000,  //
                  0x0000FF, 0x0000FF, 0x0000FF, 0x00FF00, 0x00FF00},
                 24,
                 false,
                 {2, 2},
                 {0xFF000000, 0xFF030000, 0xFF0000FF, 0xFF00FF00}},
      // Not transparent: the background colour is painted like any other.
      ShrinkCase{"OpaqueBackground",
                 2,
                 {0xFF0000, 0x0000FF, 0x0000FF, 0x0000FF},
                 24,
                 false,
                 {1, 1},
                 {0xFF4000BF}},
  };
}

}  // namespace vantrel::test
