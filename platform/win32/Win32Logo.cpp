/*
 * Draws an image control's bitmap resource into a device context. The constructor leaves a view of
 * the source pixels in bitmap_, either straight over the resource or over rows that Convert had
 * GDI produce. Draw then asks Place for a scaled copy, kept until the box changes size, so
 * repeated paints at one size only blend. Failing Win32 calls throw.
 */
#include "Win32Logo.h"

#include <algorithm>
#include <stdexcept>

#include "Win32Api.h"

namespace vantrel::win32 {

Logo::Logo(const TImage& image) : image_(image) {
  const std::wstring name(image.Picture.ResourceName.begin(), image.Picture.ResourceName.end());
  const HMODULE program = ::GetModuleHandleW(nullptr);
  const HRSRC found = ::FindResourceW(program, name.c_str(), IntResource(2));  // RT_BITMAP
  if (!found) ThrowLastError("FindResourceW (logo bitmap)");
  const DWORD size = ::SizeofResource(program, found);
  const HGLOBAL loaded = ::LoadResource(program, found);  // not freed: it is the program's image
  const auto* bytes = loaded ? static_cast<const char*>(::LockResource(loaded)) : nullptr;
  if (bytes) bitmap_ = ViewPackedBitmap({bytes, size});
  // No view means the resource could not be read in place, so GDI decodes it instead.
  if (!bitmap_) Convert(name);
}

void Logo::Convert(const std::wstring& name) {
  const Bitmap loaded(static_cast<HBITMAP>(
      ::LoadImageW(::GetModuleHandleW(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!loaded) ThrowLastError("LoadImageW (logo bitmap)");
  BITMAP header{};
  if (::GetObjectW(loaded.Get(), sizeof header, &header) != sizeof header) ThrowLastError("GetObjectW");
  // Checked before the multiplication below, so that the pixel count stays bounded and positive.
  if (header.bmWidth <= 0 || header.bmHeight <= 0 || header.bmWidth > kMaxPictureSide ||
      header.bmHeight > kMaxPictureSide)
    throw std::runtime_error("logo bitmap empty or too large");
  converted_.resize(static_cast<std::size_t>(header.bmWidth) * static_cast<std::size_t>(header.bmHeight));
  BITMAPINFO info = TopDown32(header.bmWidth, header.bmHeight);
  const WindowDc screen(nullptr);
  if (!screen) ThrowLastError("GetDC");
  if (::GetDIBits(screen.Get(), loaded.Get(), 0, static_cast<UINT>(header.bmHeight), converted_.data(), &info,
                  DIB_RGB_COLORS) != header.bmHeight)
    ThrowLastError("GetDIBits");
  BitmapLayout layout;
  layout.Width = header.bmWidth;
  layout.Height = header.bmHeight;
  layout.BytesPerPixel = 4;
  layout.BottomUp = false;
  // Rows of 32-bit pixels need no padding: 3 pixels take 12 bytes, already a multiple of four.
  layout.Stride = static_cast<std::size_t>(header.bmWidth) * 4;
  // The view borrows converted_'s storage, so that vector must not be resized or reassigned while
  // bitmap_ is in use.
  bitmap_ = BitmapView{layout, reinterpret_cast<const unsigned char*>(converted_.data())};
}

void Logo::Place(TSize box) {
  // Recorded before the early return, so a box that yields no picture is not worked out again at
  // each paint.
  placedFor_ = box;
  placed_.Reset();
  const PlacedPicture placed = PlacePicture(*bitmap_, box, FitOf(image_), image_.Transparent);
  if (placed.Empty()) return;
  BITMAPINFO info = TopDown32(placed.Rect.Width, placed.Rect.Height);
  void* bits = nullptr;
  Bitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) ThrowLastError("CreateDIBSection");
  // Premultiplied 0xAARRGGBB is the byte order of a 32-bit DIB's pixels.
  std::copy(placed.Pixels.begin(), placed.Pixels.end(), static_cast<std::uint32_t*>(bits));
  placedRect_ = placed.Rect;
  placed_ = std::move(bitmap);
}

void Logo::Draw(HDC dc, const RECT& box) {
  const TSize size{box.right - box.left, box.bottom - box.top};
  if (size.Width <= 0 || size.Height <= 0) return;
  // The initial size of -1 by -1 matches no box that gets here, so the first draw always places.
  if (size != placedFor_) Place(size);
  if (!placed_) return;
  // The part of the picture inside the box.
  const int left = std::max(0, placedRect_.Left);
  // The crop is in box coordinates. With a box 100 wide and a picture 140 wide at Left -20, left
  // is 0, width is min(100, 120) = 100, and the blend reads from source column 0 - (-20) = 20.
  const int top = std::max(0, placedRect_.Top);
  const int width = std::min(size.Width, placedRect_.Right()) - left;
  const int height = std::min(size.Height, placedRect_.Bottom()) - top;
  if (width <= 0 || height <= 0) return;

  MemoryDc memory(::CreateCompatibleDC(dc));
  if (!memory) ThrowLastError("CreateCompatibleDC");
  Selection picture(memory.Get(), placed_.Get());
  if (!picture.Ok()) ThrowLastError("SelectObject (logo)");
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  if (!::GdiAlphaBlend(dc, box.left + left, box.top + top, width, height, memory.Get(), left - placedRect_.Left,
                       top - placedRect_.Top, width, height, blend))
    ThrowLastError("GdiAlphaBlend");
}

}  // namespace vantrel::win32
