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
  // Finds the BITMAP resource `name` of the program; throws if it is missing.
  explicit Logo(const std::wstring& name);

  // Draws into `box` (device pixels) of `dc`.
  void Draw(HDC dc, const RECT& box);

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  // An uncompressed 24- or 32-bit bitmap, the kind the logo is, is read where
  // the resource lies in the program's image: nothing is copied. Others are
  // converted once by GDI.
  bool ViewInPlace(const std::wstring& name);
  void Convert(const std::wstring& name);
  std::uint32_t Pixel(int x, int y) const;  // 0x00RRGGBB
  void Rescale(int width, int height);

  int width_ = 0;
  int height_ = 0;
  // The rows, each `stride_` bytes of blue-green-red(-unused) pixels.
  const unsigned char* rows_ = nullptr;
  std::size_t stride_ = 0;
  int bytesPerPixel_ = 0;
  bool bottomUp_ = false;
  std::vector<std::uint32_t> converted_;  // where the rows are for other kinds
  std::uint32_t key_ = 0;                 // the background colour
  // The picture at the size last drawn.
  Bitmap scaled_;
  int scaledWidth_ = 0;
  int scaledHeight_ = 0;
};

}  // namespace vantrel::win32
