// An image control's picture drawn by the Windows backend from a BITMAP
// resource the portable pipeline cannot read in place (8 bits a pixel, a
// palette): converted by GDI through the screen's device context, then placed
// and drawn like the logo.
#include "Win32Logo.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "Win32Api.h"
#include "Win32Owners.h"

namespace vantrel::win32 {
namespace {

constexpr std::uint32_t kGround = 0xFFFF00;  // on no pixel of the bitmap

// The 4 x 2 picture drawn on a ground of kGround, as 0xRRGGBB, top row first.
std::vector<std::uint32_t> Drawn(const TImage& image) {
  constexpr int kWidth = 4;
  constexpr int kHeight = 2;
  BITMAPINFO info = TopDown32(kWidth, kHeight);
  void* bits = nullptr;
  const Bitmap canvas(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  EXPECT_TRUE(canvas && bits);
  if (!canvas || !bits) return {};
  auto* pixels = static_cast<std::uint32_t*>(bits);
  std::fill(pixels, pixels + kWidth * kHeight, kGround);
  const MemoryDc dc(::CreateCompatibleDC(nullptr));
  EXPECT_TRUE(dc);
  if (!dc) return {};
  {
    const Selection selected(dc.Get(), canvas.Get());
    EXPECT_TRUE(selected.Ok());
    Logo logo(image);
    logo.Draw(dc.Get(), RECT{0, 0, kWidth, kHeight});
    EXPECT_TRUE(::GdiFlush());
  }
  std::vector<std::uint32_t> out(pixels, pixels + kWidth * kHeight);
  for (auto& p : out) p &= 0xFFFFFF;
  return out;
}

TEST(LogoTest, DrawsABitmapGdiConverts) {
  TImage image;
  image.Picture.ResourceName = "PALETTED";
  EXPECT_EQ(Drawn(image), (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF,  //
                                                      0x0000FF, 0x0000FF, 0xFF0000, 0x00FF00}));
  // Transparent: its bottom-left colour (blue) lets the ground show.
  image.Transparent = true;
  EXPECT_EQ(Drawn(image), (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, kGround, 0xFFFFFF,  //
                                                      kGround, kGround, 0xFF0000, 0x00FF00}));
}

TEST(LogoTest, AMissingBitmapIsAnError) {
  TImage image;
  image.Picture.ResourceName = "NOSUCHBITMAP";
  EXPECT_THROW(Logo{image}, std::runtime_error);
}

}  // namespace
}  // namespace vantrel::win32
