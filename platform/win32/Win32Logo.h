#pragma once
// An image control's picture on Windows: the BITMAP resource it names,
// placed and scaled in its box by the portable pipeline (Picture.h), drawn
// with its transparent pixels through GdiAlphaBlend.
// The core's headers first: windows.h defines macros named like its constants.
#include "Controls.h"
#include "Picture.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Win32Owners.h"

namespace vantrel::win32 {

class Logo {
 public:
  // Finds the BITMAP resource `image` names; throws if it is missing. The
  // control outlives its picture.
  explicit Logo(const TImage& image);

  // Draws into `box` (device pixels) of `dc`, nothing outside it.
  void Draw(HDC dc, const RECT& box);

 private:
  // An uncompressed 24- or 32-bit bitmap, the kind the logo is, is read where
  // the resource lies in the program's image: nothing is copied. Others are
  // converted once by GDI.
  void Convert(const std::wstring& name);
  void Place(TSize box);

  const TImage& image_;
  std::optional<BitmapView> bitmap_;
  std::vector<std::uint32_t> converted_;  // the rows, for other kinds
  // The picture as placed in a box of the size last drawn.
  TSize placedFor_{-1, -1};
  TRect placedRect_;
  Bitmap placed_;
};

}  // namespace vantrel::win32
