#pragma once
// Scoped owners for the Win32 handles and device contexts the backend uses:
// each is released exactly once, when its owner goes, also when an exception
// passes, so nothing leaks and no clean-up is written by hand.
#include <windows.h>

#include <utility>

namespace vantrel::win32 {

template <class Handle, class Traits>
class Owned {
 public:
  Owned() = default;
  explicit Owned(Handle h) : h_(h) {}
  Owned(Owned&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  Owned& operator=(Owned&& o) noexcept {
    if (this != &o) Reset(std::exchange(o.h_, nullptr));
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { Reset(); }

  Handle Get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  void Reset(Handle h = nullptr) {
    if (h_) Traits::Free(h_);
    h_ = h;
  }

 private:
  Handle h_ = nullptr;
};

struct GdiTraits {
  static void Free(HGDIOBJ h) { ::DeleteObject(h); }
};
// A window not yet destroyed by its parent or by the user.
struct WindowTraits {
  static void Free(HWND h) {
    if (::IsWindow(h)) ::DestroyWindow(h);
  }
};
struct IconTraits {
  static void Free(HICON h) { ::DestroyIcon(h); }
};
struct DcTraits {
  static void Free(HDC h) { ::DeleteDC(h); }
};
struct LocalTraits {
  static void Free(HLOCAL h) { ::LocalFree(h); }
};

using Font = Owned<HFONT, GdiTraits>;
using Bitmap = Owned<HBITMAP, GdiTraits>;
using Brush = Owned<HBRUSH, GdiTraits>;
using Window = Owned<HWND, WindowTraits>;
using Icon = Owned<HICON, IconTraits>;
using MemoryDc = Owned<HDC, DcTraits>;
using LocalMemory = Owned<HLOCAL, LocalTraits>;

// A window's device context for one WM_PAINT: BeginPaint, then EndPaint.
class PaintDc {
 public:
  explicit PaintDc(HWND hwnd) : hwnd_(hwnd), dc_(::BeginPaint(hwnd, &paint_)) {}
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;
  ~PaintDc() {
    if (dc_) ::EndPaint(hwnd_, &paint_);
  }
  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }
  // Whether the ground is still to be drawn (WM_ERASEBKGND did not).
  bool Erase() const { return paint_.fErase != FALSE; }

 private:
  HWND hwnd_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// A window's (or, for null, the screen's) device context: GetDC, then ReleaseDC.
class WindowDc {
 public:
  explicit WindowDc(HWND hwnd) : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_) ::ReleaseDC(hwnd_, dc_);
  }
  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// Selects an object into a DC for one scope, then puts the old one back.
class Selection {
  // HGDI_ERROR without its sign-changing cast.
  static HGDIOBJ Error() { return reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(-1)); }

 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(::SelectObject(dc, object)) {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() {
    if (old_ && old_ != Error()) ::SelectObject(dc_, old_);
  }
  bool Ok() const { return old_ && old_ != Error(); }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace vantrel::win32
