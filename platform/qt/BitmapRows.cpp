/*
 * Checks a bitmap's headers from the stream, then hands out its pixel rows in file order. The
 * constructor leaves the stream at the first row and sets the size last, so a refused or cut-short
 * header keeps Valid() false. Each NextRow then consumes exactly one padded row.
 */
#include "BitmapRows.h"

#include <array>
#include <cstdint>

namespace vantrel::qt {
namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;  // BITMAPINFOHEADER
constexpr std::uint32_t kUncompressed = 0;  // BI_RGB
constexpr std::int64_t kMaxSide = 1 << 15;  // far beyond any picture a window shows

// Little-endian fields.
std::uint32_t U16(const unsigned char* b) { return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8; }
std::uint32_t U32(const unsigned char* b) { return U16(b) | U16(b + 2) << 16; }

}  // namespace

BitmapRows::BitmapRows(GzipStream& stream) : stream_(stream) {
  std::array<unsigned char, kFileHeader + kInfoHeader> h{};
  if (!stream_.Read(h.data(), h.size()) || h[0] != 'B' || h[1] != 'M') return;
  const unsigned char* info = h.data() + kFileHeader;
  const std::uint32_t bits = U32(h.data() + 10);
  const std::uint32_t infoSize = U32(info);
  const auto width = static_cast<std::int32_t>(U32(info + 4));
  const auto height = static_cast<std::int32_t>(U32(info + 8));  // negative: top-down
  const std::uint32_t bitCount = U16(info + 14);
  // With infoSize at least 40, bits is at least 54, the bytes already read, so the Skip distance
  // cannot wrap below zero. The sum is 64-bit so that a huge infoSize cannot wrap either.
  if (infoSize < kInfoHeader || U16(info + 12) != 1 || U32(info + 16) != kUncompressed ||
      (bitCount != 24 && bitCount != 32) || width <= 0 || width > kMaxSide || height <= 0 ||
      height > kMaxSide || bits < kFileHeader + std::uint64_t{infoSize} ||
      !stream_.Skip(bits - h.size()))
    return;
  // At 24 bits, a row 3 pixels wide takes (72 + 31) / 32 * 4 = 12 bytes, 9 of them pixels.
  bytesPerPixel_ = static_cast<int>(bitCount / 8);
  // Rows are padded to whole 32-bit words.
  row_.resize((static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4);
  width_ = width;
  height_ = height;
}

bool BitmapRows::NextRow(QRgb* out) {
  if (!Valid() || !stream_.Read(row_.data(), row_.size())) return false;
  const unsigned char* in = row_.data();
  // Pixels are stored blue, green, red; a fourth byte is stepped over.
  for (int x = 0; x < width_; ++x, in += bytesPerPixel_) out[x] = qRgb(in[2], in[1], in[0]);
  return true;
}

}  // namespace vantrel::qt
