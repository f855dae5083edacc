#include "Win32Logo.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "Win32Api.h"

namespace vantrel::win32 {
namespace {

BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

constexpr long long kMaxSide = 1 << 15;  // far beyond any picture a window shows

COLORREF ToColorref(std::uint32_t rgb) {
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

Logo::Logo(const std::wstring& name) {
  if (!ViewInPlace(name)) Convert(name);
  key_ = Pixel(0, height_ - 1);
}

bool Logo::ViewInPlace(const std::wstring& name) {
  const HMODULE program = ::GetModuleHandleW(nullptr);
  const HRSRC found = ::FindResourceW(program, name.c_str(), IntResource(2));  // RT_BITMAP
  if (!found) ThrowLastError("FindResourceW (logo bitmap)");
  const DWORD size = ::SizeofResource(program, found);
  const HGLOBAL loaded = ::LoadResource(program, found);  // not freed: it is the program's image
  const auto* bytes = loaded ? static_cast<const unsigned char*>(::LockResource(loaded)) : nullptr;
  if (!bytes || size < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER header{};
  std::memcpy(&header, bytes, sizeof header);
  const long long rows = header.biHeight < 0 ? -static_cast<long long>(header.biHeight) : header.biHeight;
  if (header.biSize < sizeof header || header.biPlanes != 1 || header.biCompression != BI_RGB ||
      (header.biBitCount != 24 && header.biBitCount != 32) || header.biWidth <= 0 || rows == 0 ||
      header.biWidth > kMaxSide || rows > kMaxSide || header.biClrUsed > 256)
    return false;
  const std::size_t stride = (static_cast<std::size_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
  const std::size_t offset = header.biSize + std::size_t{header.biClrUsed} * sizeof(RGBQUAD);
  if (offset + stride * static_cast<std::size_t>(rows) > size) return false;
  width_ = header.biWidth;
  height_ = static_cast<int>(rows);
  rows_ = bytes + offset;
  stride_ = stride;
  bytesPerPixel_ = header.biBitCount / 8;
  bottomUp_ = header.biHeight > 0;
  return true;
}

void Logo::Convert(const std::wstring& name) {
  const Bitmap loaded(static_cast<HBITMAP>(
      ::LoadImageW(::GetModuleHandleW(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!loaded) ThrowLastError("LoadImageW (logo bitmap)");
  BITMAP header{};
  if (::GetObjectW(loaded.Get(), sizeof header, &header) != sizeof header) ThrowLastError("GetObjectW");
  if (header.bmWidth <= 0 || header.bmHeight <= 0) throw std::runtime_error("empty logo bitmap");
  converted_.resize(static_cast<std::size_t>(header.bmWidth) * static_cast<std::size_t>(header.bmHeight));
  BITMAPINFO info = TopDown32(header.bmWidth, header.bmHeight);
  const HDC screen = ::GetDC(nullptr);
  if (!screen) ThrowLastError("GetDC");
  const int lines = ::GetDIBits(screen, loaded.Get(), 0, static_cast<UINT>(header.bmHeight), converted_.data(),
                                &info, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  if (lines != header.bmHeight) ThrowLastError("GetDIBits");
  width_ = header.bmWidth;
  height_ = header.bmHeight;
  rows_ = reinterpret_cast<const unsigned char*>(converted_.data());
  stride_ = static_cast<std::size_t>(width_) * 4;
  bytesPerPixel_ = 4;
  bottomUp_ = false;
}

std::uint32_t Logo::Pixel(int x, int y) const {
  const std::size_t row = static_cast<std::size_t>(bottomUp_ ? height_ - 1 - y : y);
  const unsigned char* p = rows_ + row * stride_ + static_cast<std::size_t>(x) * static_cast<std::size_t>(bytesPerPixel_);
  return std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

// Averages the source area under each target pixel, so that the lines of a
// large picture survive the reduction; a pixel mostly of background stays
// background, so that it is not painted.
void Logo::Rescale(int width, int height) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const int y0 = y * height_ / height;
    const int y1 = std::max(y0 + 1, (y + 1) * height_ / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * width_ / width;
      const int x1 = std::max(x0 + 1, (x + 1) * width_ / width);
      unsigned long r = 0, g = 0, b = 0, opaque = 0, all = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint32_t p = Pixel(sx, sy);
          ++all;
          if (p == key_) continue;
          ++opaque;
          r += (p >> 16) & 0xFF;
          g += (p >> 8) & 0xFF;
          b += p & 0xFF;
        }
      std::uint32_t value = key_;
      if (opaque * 2 > all) {
        value = static_cast<std::uint32_t>(((r / opaque) << 16) | ((g / opaque) << 8) | (b / opaque));
        if (value == key_) value ^= 1;  // an opaque pixel must not read as background
      }
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = value;
    }
  }
  BITMAPINFO info = TopDown32(width, height);
  void* bits = nullptr;
  Bitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) ThrowLastError("CreateDIBSection");
  std::copy(out.begin(), out.end(), static_cast<std::uint32_t*>(bits));
  scaled_ = std::move(bitmap);
  scaledWidth_ = width;
  scaledHeight_ = height;
}

void Logo::Draw(HDC dc, const RECT& box) {
  const int boxWidth = box.right - box.left;
  const int boxHeight = box.bottom - box.top;
  if (boxWidth <= 0 || boxHeight <= 0) return;
  // In proportion: the full extent of the tighter side, the other truncated.
  int width = boxWidth;
  int height = static_cast<int>(static_cast<long long>(boxWidth) * height_ / width_);
  if (height > boxHeight) {
    height = boxHeight;
    width = static_cast<int>(static_cast<long long>(boxHeight) * width_ / height_);
  }
  if (width <= 0 || height <= 0) return;
  if (!scaled_ || width != scaledWidth_ || height != scaledHeight_) Rescale(width, height);

  MemoryDc memory(::CreateCompatibleDC(dc));
  if (!memory) ThrowLastError("CreateCompatibleDC");
  Selection picture(memory.Get(), scaled_.Get());
  if (!picture.Ok()) ThrowLastError("SelectObject (logo)");
  if (!::GdiTransparentBlt(dc, box.left, box.top, width, height, memory.Get(), 0, 0, width, height,
                           ToColorref(key_)))
    ThrowLastError("GdiTransparentBlt");
}

}  // namespace vantrel::win32
