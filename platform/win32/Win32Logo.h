#pragma once
// A bitmap resource drawn scaled in proportion into a box from its top-left
// corner, its background colour (the bottom-left pixel) left unpainted.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Win32Owners.h"

namespace vantrel::win32 {

class Logo {
 public:
  // Loads the BITMAP resource `name` of the program; throws if it is missing.
  explicit Logo(const std::wstring& name);

  // Draws into `box` (device pixels) of `dc`.
  void Draw(HDC dc, const RECT& box);

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Rescale(int width, int height);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;  // top-down, 0x00RRGGBB
  std::uint32_t key_ = 0;              // the background colour
  // The picture at the size last drawn.
  Bitmap scaled_;
  int scaledWidth_ = 0;
  int scaledHeight_ = 0;
};

}  // namespace vantrel::win32
