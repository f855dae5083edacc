#pragma once
// Icons compared by their pixels, for the probes and the in-process tests:
// handles say nothing across processes (and under Wine another process's icon
// cannot be drawn at all), so an icon is drawn here and looked for where the
// system drew it, on the screen or in a bitmap.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace vantrel::test {

// An icon drawn at a size over black and over white: where both agree the
// icon is opaque, and that colour is what any ground shows.
struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> overBlack;  // 0x00RRGGBB, rows top-down
  std::vector<std::uint32_t> overWhite;

  bool Opaque(std::size_t i) const { return overBlack[i] == overWhite[i]; }
  std::size_t OpaqueCount() const;
  bool operator==(const IconImage&) const = default;
};

// Null when this process cannot draw `icon`.
std::optional<IconImage> DrawIcon(HICON icon, int width, int height);

// The size of `icon`'s bitmaps, or null when this process cannot read them.
std::optional<SIZE> IconSize(HICON icon);

// A part of the screen, as 0x00RRGGBB pixels, rows top-down.
struct ScreenPart {
  RECT rect{};
  std::vector<std::uint32_t> pixels;
};
std::optional<ScreenPart> CaptureScreen(const RECT& rect);

// Where (screen coordinates) every opaque pixel of `icon` shows inside
// `part`, or null; an icon with no opaque pixel is found nowhere.
std::optional<POINT> FindIcon(const ScreenPart& part, const IconImage& icon);

}  // namespace vantrel::test
