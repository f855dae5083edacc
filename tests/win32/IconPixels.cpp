/*
 * Turns icons and parts of the screen into arrays of 24-bit colours that can be compared pixel by
 * pixel. An icon is drawn twice, over black and over white: a pixel it covers fully comes out
 * alike in both, one that lets the ground through does not. FindIcon then looks for the opaque
 * pixels in a captured part of the screen. Drawing and capture share Canvas, and a failed GDI step
 * gives an empty optional.
 */
#include "IconPixels.h"

#include <algorithm>

#include "Win32Api.h"
#include "Win32Owners.h"

namespace vantrel::test {
namespace {

using win32::Bitmap;
using win32::MemoryDc;
using win32::Selection;

// A 32-bit top-down bitmap of `width` by `height` and its bits.
struct Canvas {
  MemoryDc dc;
  Bitmap bitmap;
  // Points into the bitmap's own memory, so it is valid only while `bitmap` lives.
  std::uint32_t* bits = nullptr;
  // Declared last so that it is destroyed first, while the DC and the bitmap still exist.
  std::optional<Selection> selected;

  Canvas(int width, int height) : dc(::CreateCompatibleDC(nullptr)) {
    const BITMAPINFO info = win32::TopDown32(width, height);
    void* p = nullptr;
    bitmap.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0));
    bits = static_cast<std::uint32_t*>(p);
    if (dc && bitmap) selected.emplace(dc.Get(), bitmap.Get());
  }
  bool Ok() const { return bits && selected && selected->Ok(); }
};

// Rows follow each other from the top without padding: x 2, y 1 at width 16 is index 18.
std::size_t At(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

std::optional<std::vector<std::uint32_t>> DrawOver(HICON icon, int width, int height, std::uint32_t ground) {
  Canvas canvas(width, height);
  if (!canvas.Ok()) return std::nullopt;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::fill(canvas.bits, canvas.bits + count, ground);
  if (!::DrawIconEx(canvas.dc.Get(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL)) return std::nullopt;
  ::GdiFlush();
  // GDI may batch drawing calls, so the flush has to come before the bits are read directly.
  std::vector<std::uint32_t> pixels(canvas.bits, canvas.bits + count);
  // The top byte is no part of the colour and would upset comparisons between drawings.
  for (auto& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

}  // namespace

std::size_t IconImage::OpaqueCount() const {
  std::size_t n = 0;
  for (std::size_t i = 0; i < overBlack.size(); ++i) n += Opaque(i);
  return n;
}

std::optional<IconImage> DrawIcon(HICON icon, int width, int height) {
  auto black = DrawOver(icon, width, height, 0x000000);
  auto white = DrawOver(icon, width, height, 0xFFFFFF);
  if (!black || !white) return std::nullopt;
  return IconImage{width, height, std::move(*black), std::move(*white)};
}

std::optional<SIZE> IconSize(HICON icon) {
  ICONINFO info{};
  if (!::GetIconInfo(icon, &info)) return std::nullopt;
  // GetIconInfo makes new bitmaps that the caller must delete; these owners take them on before
  // any return below.
  const Bitmap colour(info.hbmColor);
  const Bitmap mask(info.hbmMask);
  BITMAP header{};
  if (colour) {
    if (::GetObjectW(colour.Get(), sizeof header, &header) != sizeof header) return std::nullopt;
    return SIZE{header.bmWidth, header.bmHeight};
  }
  // A monochrome icon: the mask holds the AND and XOR halves.
  if (::GetObjectW(mask.Get(), sizeof header, &header) != sizeof header) return std::nullopt;
  // Both halves are stacked in one bitmap, so a 32 by 64 mask means a 32 by 32 icon.
  return SIZE{header.bmWidth, header.bmHeight / 2};
}

std::optional<ScreenPart> CaptureScreen(const RECT& rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return std::nullopt;
  const win32::WindowDc screen(nullptr);
  Canvas canvas(width, height);
  if (!screen || !canvas.Ok()) return std::nullopt;
  if (!::BitBlt(canvas.dc.Get(), 0, 0, width, height, screen.Get(), rect.left, rect.top, SRCCOPY))
    return std::nullopt;
  ::GdiFlush();
  ScreenPart part{rect, std::vector<std::uint32_t>(canvas.bits, canvas.bits + At(0, height, width))};
  for (auto& p : part.pixels) p &= 0xFFFFFF;
  return part;
}

std::optional<POINT> FindIcon(const ScreenPart& part, const IconImage& icon) {
  // With no opaque pixel to compare, every position would count as a match.
  if (icon.OpaqueCount() == 0) return std::nullopt;
  const int width = part.rect.right - part.rect.left;
  const int height = part.rect.bottom - part.rect.top;
  // The bounds keep the icon wholly inside the part: 16 rows in 20 give y from 0 to 4, and a
  // larger icon is not tried at all.
  for (int y = 0; y + icon.height <= height; ++y) {
    for (int x = 0; x + icon.width <= width; ++x) {
      bool shows = true;
      for (int iy = 0; iy < icon.height && shows; ++iy) {
        for (int ix = 0; ix < icon.width; ++ix) {
          const std::size_t i = At(ix, iy, icon.width);
          // Whatever lies behind the icon shows through here, so this pixel says nothing about a
          // match.
          if (!icon.Opaque(i)) continue;
          if (part.pixels[At(x + ix, y + iy, width)] != icon.overBlack[i]) {
            shows = false;
            break;
          }
        }
      }
      // The first match from the top, then from the left, is returned in screen coordinates: x 3
      // in a part starting at 100 is 103.
      if (shows) return POINT{part.rect.left + x, part.rect.top + y};
    }
  }
  return std::nullopt;
}

}  // namespace vantrel::test
