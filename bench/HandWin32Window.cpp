// The start-up benchmark's floor on Windows: Vantrel's window written by hand
// against Win32, with no window definition, no forms layer and no display
// service. The same windows as Vantrel's (the frame, three panels, six themed
// push buttons, a tooltip), the graphic controls drawn by their parents (four
// 1-pixel blue shapes, the logo, two labels), with the same sizes, fonts,
// colours, title, icon and place, drawn the same to the pixel; built with the
// program's own resources (Vantrel.rc: manifest, icon, logo). The focused
// button takes the default look, as in Vantrel; no click handler is connected.
#include <windows.h>
#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <utility>

#include "HandLogo.h"
#include "WindowTitle.h"
#include "Win32Owners.h"

namespace {

using vantrel::win32::Bitmap;
using vantrel::win32::Font;
using vantrel::win32::MemoryDc;
using vantrel::win32::PaintDc;
using vantrel::win32::Selection;
using vantrel::win32::WindowDc;

const wchar_t kFrameClass[] = L"HandWin32Window";
const wchar_t kPanelClass[] = L"HandWin32Panel";
// The ids tell Paint which panel it is drawing. They stay below kFirstButton, so no panel shares
// an id with a button.
enum PanelId { kPanel3 = 1, kPanel1, kPanel2 };
constexpr int kFirstButton = 100;

// Everything the windows draw, made once; each of our windows holds it in
// its user data from WM_NCCREATE on. Design units are pixels at 96 dpi; the
// window is made at the system's density.
struct Window {
  // Run sets this before its first call of Px; a size scaled earlier would come out at 96 dpi.
  int dpi = USER_DEFAULT_SCREEN_DPI;
  HWND frame = nullptr;
  // Null until Run has made the buttons; the frame is shown only after that, so its first
  // activation finds a button to focus.
  HWND firstButton = nullptr;
  // The buttons are only lent buttonFont's handle by WM_SETFONT, so the font must live as long as
  // they do.
  Font buttonFont, gpuFont, addressFont;
  // In device pixels, already scaled: the two label boxes in kPanel2's client area, logoBox in
  // kPanel1's.
  RECT gpuBox{}, addressBox{}, logoBox{};
  COLORREF panelGround = RGB(255, 255, 255);  // the frame's ground while visual styles are on
  // Empty until the first DrawLogo that succeeds, then kept for every later paint.
  Bitmap logo;
  // The size the picture really has; with the aspect ratio kept it can be narrower or lower than
  // logoBox.
  SIZE logoSize{};

  // MulDiv rounds to the nearest pixel and keeps the sign: at 120 dpi 24 gives 30, and 1 (1.25)
  // stays 1.
  int Px(int design) const { return ::MulDiv(design, dpi, USER_DEFAULT_SCREEN_DPI); }
};

// Opaque text output with no characters fills the rectangle in the background colour, so no brush
// has to be made or deleted. The colour stays set on the DC afterwards.
void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  // Very small client areas lead here: with a height of 1 at 96 dpi, the frame's side shapes run
  // from 1 to 0.
  if (r.right <= r.left || r.bottom <= r.top) return;
  ::SetBkColor(dc, colour);
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// A shape: outlined with a 1-pixel blue pen, filled white (a 1-pixel one is
// all pen).
void PaintShape(HDC dc, const RECT& r) {
  // The pen stays one pixel wide at every density. At 192 dpi a strip is 2 pixels thick and still
  // all blue; at 288 dpi it is 3 and a white line shows in the middle. The min and max keep the
  // edges inside the rectangle.
  const COLORREF blue = RGB(0, 0, 255);
  FillSolid(dc, r, RGB(255, 255, 255));
  FillSolid(dc, {r.left, r.top, r.right, std::min(r.bottom, r.top + 1)}, blue);
  FillSolid(dc, {r.left, std::max(r.top, r.bottom - 1), r.right, r.bottom}, blue);
  FillSolid(dc, {r.left, r.top, std::min(r.right, r.left + 1), r.bottom}, blue);
  FillSolid(dc, {std::max(r.left, r.right - 1), r.top, r.right, r.bottom}, blue);
}

// The logo: the BITMAP resource shrunk into its box, its ground transparent.
bool MakeLogo(Window& w) {
  const HMODULE program = ::GetModuleHandleW(nullptr);
  const HRSRC found = ::FindResourceW(program, L"LOGO", MAKEINTRESOURCEW(2));  // RT_BITMAP
  const HGLOBAL loaded = found ? ::LoadResource(program, found) : nullptr;
  const auto* packed = loaded ? static_cast<const unsigned char*>(::LockResource(loaded)) : nullptr;
  // The size is tested before the header is copied, so a resource too short to hold one is never
  // read past its end.
  if (!packed || ::SizeofResource(program, found) < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER header;
  std::memcpy(&header, packed, sizeof header);
  // ShrinkLogo reads three bytes a pixel, bottom row first; a positive height is what marks a
  // bitmap as bottom-up.
  if (header.biBitCount != 24 || header.biCompression != BI_RGB || header.biHeight <= 0) return false;
  // Stored rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, stored as 16.
  const std::size_t stride = (static_cast<std::size_t>(header.biWidth) * 3 + 3) / 4 * 4;
  // The whole length is checked here because the row source below hands out rows without testing
  // for the end.
  if (::SizeofResource(program, found) < header.biSize + stride * static_cast<std::size_t>(header.biHeight))
    return false;
  // A bitmap resource has no file header, and a 24-bit one needs no palette, so the pixels follow
  // the info header directly.
  const unsigned char* next = packed + header.biSize;
  // Each call of the lambda returns the current row and moves next on by one stride. ShrinkLogo
  // calls it once for each row, in stored order.
  const vantrel::bench::ShrunkLogo shrunk =
      vantrel::bench::ShrinkLogo(header.biWidth, header.biHeight, w.logoBox.right - w.logoBox.left,
                                 w.logoBox.bottom - w.logoBox.top, [&] { return std::exchange(next, next + stride); });
  // ShrinkLogo never enlarges: a logo smaller than its scaled size gives no pixels. The bitmap
  // then stays empty, and DrawLogo tries again at the next paint.
  if (shrunk.pixels.empty()) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = shrunk.width;
  // The negative height matches ShrinkLogo's order, top row first; a positive one would show the
  // logo upside down.
  info.bmiHeader.biHeight = -shrunk.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  w.logo.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!w.logo || !bits) return false;
  // Rows of 32-bit pixels need no padding, so the picture can be copied as one run.
  std::copy(shrunk.pixels.begin(), shrunk.pixels.end(), static_cast<std::uint32_t*>(bits));
  w.logoSize = {shrunk.width, shrunk.height};
  return true;
}

void DrawLogo(Window& w, HDC dc) {
  if (!w.logo && !MakeLogo(w)) return;
  const MemoryDc memory(::CreateCompatibleDC(dc));
  if (!memory) return;
  const Selection picture(memory.Get(), w.logo.Get());
  if (!picture.Ok()) return;
  // AC_SRC_ALPHA expects premultiplied colours, as ShrinkLogo makes them. Pixels of the logo's
  // ground have alpha 0 and leave the panel's colour as it is.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::GdiAlphaBlend(dc, w.logoBox.left, w.logoBox.top, w.logoSize.cx, w.logoSize.cy, memory.Get(), 0, 0,
                  w.logoSize.cx, w.logoSize.cy, blend);
}

// The background mode is made transparent because FillSolid leaves its last colour on the DC,
// which would otherwise be painted behind the letters.
void DrawText(HDC dc, const Font& font, COLORREF colour, const wchar_t* text, RECT box) {
  const Selection selected(dc, font.Get());
  if (!selected.Ok()) return;
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, colour);
  ::DrawTextW(dc, text, -1, &box, DT_LEFT | DT_TOP | DT_SINGLELINE);
}

// A window's picture: the ground, then what it draws of its own.
void Paint(Window& w, HWND hwnd, HDC dc) {
  // Serves both WM_PAINT and WM_PRINTCLIENT, so what a button fetches as its background is the
  // same as what the panel shows.
  RECT client{};
  ::GetClientRect(hwnd, &client);
  if (hwnd == w.frame) {
    FillSolid(dc, client, RGB(255, 255, 255));
    const int right = client.right, bottom = client.bottom, one = w.Px(1);
    // The top and bottom strips take the full width and the side ones fit between them: at 96 dpi,
    // rows 0 and 269, and columns 0 and 475 from row 1 to 268.
    PaintShape(dc, {0, 0, right, one});
    PaintShape(dc, {0, bottom - one, right, bottom});
    PaintShape(dc, {right - one, one, right, bottom - one});
    PaintShape(dc, {0, one, one, bottom - one});
    return;
  }
  FillSolid(dc, client, w.panelGround);
  switch (::GetDlgCtrlID(hwnd)) {
    case kPanel3: {  // raised one-pixel bevel
      const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT), dark = ::GetSysColor(COLOR_BTNSHADOW);
      const RECT& r = client;
      // The light edges stop one pixel short, leaving the top-right and bottom-left corners to the
      // dark ones. Unlike the frame's strips, the bevel is not scaled.
      FillSolid(dc, {r.left, r.top, r.right - 1, r.top + 1}, light);
      FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, light);
      FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, dark);
      FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, dark);
      break;
    }
    case kPanel1:
      DrawLogo(w, dc);
      break;
    case kPanel2:
      DrawText(dc, w.gpuFont, RGB(0, 255, 255), L"支持GPU通用公共授權", w.gpuBox);
      DrawText(dc, w.addressFont, RGB(0, 255, 0), L"www.zorvik.example", w.addressBox);
      break;
    default:
      break;
  }
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The pointer is the last argument of CreateWindowExW. The message still goes on to
  // DefWindowProcW below, whose result lets the creation continue.
  if (message == WM_NCCREATE)
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  auto* w = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // A window can get messages before WM_NCCREATE, such as WM_GETMINMAXINFO, when no pointer is
  // stored yet.
  if (!w) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT draws everything
    case WM_PAINT: {
      const PaintDc dc(hwnd);
      if (dc) Paint(*w, hwnd, dc.Get());
      return 0;
    }
    case WM_PRINTCLIENT:  // themed buttons ask for the ground behind them
      Paint(*w, hwnd, reinterpret_cast<HDC>(wParam));
      return 0;
    // The returned brush is a stock object coloured through the button's own DC, so nothing is
    // allocated and nothing needs deleting.
    case WM_CTLCOLORBTN:
      ::SetDCBrushColor(reinterpret_cast<HDC>(wParam), w->panelGround);
      return reinterpret_cast<LRESULT>(::GetStockObject(DC_BRUSH));
    case WM_ACTIVATE:
      // Every activation puts the focus on the first button, whichever button had it before.
      if (hwnd == w->frame && LOWORD(wParam) != WA_INACTIVE) ::SetFocus(w->firstButton);
      return 0;
    case WM_DESTROY:
      // The panels share this procedure and are destroyed too; only the frame's end may stop the
      // message loop.
      if (hwnd == w->frame) ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// The focused button is drawn as the default one, the others not.
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    // The button handles the focus change first and its style is changed after that; the caller
    // gets the result of the focus message, not of BM_SETSTYLE.
    const LRESULT result = ::DefSubclassProc(hwnd, message, wParam, lParam);
    ::DefSubclassProc(hwnd, BM_SETSTYLE, message == WM_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    return result;
  }
  return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

struct Design {
  int x, y, width, height;  // pixels at 96 dpi, in the parent
};

// A child window where the design puts it; ours (panels) get `w` as their data.
HWND Child(Window& w, const wchar_t* windowClass, const wchar_t* text, DWORD style, DWORD exStyle, HWND parent,
           int id, Design design) {
  // For a child window the menu argument carries its id. The last argument reaches WindowProc as
  // the creation parameter; the button class makes no use of it.
  return ::CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                           w.Px(design.x), w.Px(design.y), w.Px(design.width), w.Px(design.height), parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), &w);
}

// The callers pass negative heights, which ask for the height of the characters rather than of the
// whole cell: -24 gives -36 at 144 dpi. The result can be empty, so Run checks it.
Font MakeFont(const Window& w, int height, const wchar_t* face) {
  return Font(::CreateFontW(w.Px(height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face));
}

// Returns the height of the line in pixels, or -1 when the font cannot be selected or the text not
// measured.
int TextHeight(HDC dc, const Font& font, const wchar_t* text) {
  const Selection selected(dc, font.Get());
  SIZE size{};
  if (!selected.Ok() || !::GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size)) return -1;
  return static_cast<int>(size.cy);
}

// The order matters: density before any scaled size, classes before windows, fonts before text
// heights, boxes before the first paint. Failures return 1 for the common controls, 2 a class, 3
// the frame's place, 4 a window or the tooltip, 5 a font or its measuring, 6 the first paint, 7
// the message loop.
int Run(HINSTANCE instance, Window& w) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
  if (!::InitCommonControlsEx(&controls)) return 1;
  if (!(::IsAppThemed() && ::IsThemeActive())) w.panelGround = ::GetSysColor(COLOR_BTNFACE);
  {
    const WindowDc screen(nullptr);
    // With no DC the density stays at its default of 96.
    if (screen) w.dpi = ::GetDeviceCaps(screen.Get(), LOGPIXELSX);
  }

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // The redraw styles repaint the whole window when its size changes; the frame needs it, as its
  // right and bottom strips move with the edges.
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kPanelClass;
  if (!::RegisterClassExW(&windowClass)) return 2;
  windowClass.lpszClassName = kFrameClass;
  // LR_SHARED leaves the icons to the system, so they must not be destroyed here. The panel class
  // is already registered and has none.
  windowClass.hIcon = static_cast<HICON>(::LoadImageW(instance, L"MAINICON", IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                                                      ::GetSystemMetrics(SM_CXICON), LR_SHARED));
  windowClass.hIconSm = static_cast<HICON>(::LoadImageW(
      instance, L"MAINICON", IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CXSMICON), LR_SHARED));
  if (!::RegisterClassExW(&windowClass)) return 2;

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN | WS_SYSMENU | WS_THICKFRAME;
  // WS_EX_CONTROLPARENT, here and on the panels, lets IsDialogMessageW look inside them for the
  // next control when Tab is pressed.
  const DWORD exStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
  RECT outer{0, 0, w.Px(476), w.Px(270)};
  // The client size grows to the outer size; left and top turn negative, so the width is right
  // minus left.
  if (!::AdjustWindowRectEx(&outer, style, FALSE, exStyle)) return 3;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!::GetMonitorInfoW(::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor)) return 3;
  const RECT& work = monitor.rcWork;
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  // Centred in the work area, which leaves out the taskbar: an outer width of 492 in 1920 starts
  // at 714. Without WS_VISIBLE the frame stays hidden until everything in it is made.
  w.frame = ::CreateWindowExW(exStyle, kFrameClass, vantrel::test::kWindowTitleWide, style,
                              work.left + (work.right - work.left - width) / 2,
                              work.top + (work.bottom - work.top - height) / 2, width, height, nullptr, nullptr,
                              instance, &w);
  if (!w.frame) return 4;

  const HWND panel3 = Child(w, kPanelClass, L"", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, w.frame, kPanel3, {1, 1, 474, 268});
  if (!panel3) return 4;
  w.buttonFont = MakeFont(w, -24, L"Arial Narrow");
  w.gpuFont = MakeFont(w, -32, L"DFKai-SB");
  w.addressFont = MakeFont(w, -24, L"Ebrima");
  if (!w.buttonFont || !w.gpuFont || !w.addressFont) return 5;
  const wchar_t* presets[] = {L"800 x 600", L"1024 x 768", L"1280 x 720", L"1280 x 1024", L"1920 x 1080", L"2560 x 1440"};
  for (int i = 0; i < 6; ++i) {
    // Two columns and three rows: button 3 has column 1 and row 1, so it lies at 16 + 223 = 239
    // and 16 + 55 = 71.
    const HWND button = Child(w, WC_BUTTONW, presets[i], BS_PUSHBUTTON | WS_TABSTOP, 0, panel3, kFirstButton + i,
                              {16 + i % 2 * 223, 16 + i / 2 * 55, 217, 49});
    if (!button || !::SetWindowSubclass(button, &ButtonProc, 1, 0)) return 4;
    ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(w.buttonFont.Get()), FALSE);
    if (i == 0) w.firstButton = button;
  }
  const HWND panel1 = Child(w, kPanelClass, L"", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, panel3, kPanel1, {1, 191, 472, 76});
  const HWND panel2 = Child(w, kPanelClass, L"", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, panel1, kPanel2, {67, 0, 405, 76});
  if (!panel1 || !panel2) return 4;
  w.logoBox = {0, 0, w.Px(67), w.Px(76)};

  // Both labels sit on their panel's bottom edge, each as tall as its text.
  {
    const WindowDc dc(w.frame);
    const int address = dc ? TextHeight(dc.Get(), w.addressFont, L"www.zorvik.example") : -1;
    const int gpu = dc ? TextHeight(dc.Get(), w.gpuFont, L"支持GPU通用公共授權") : -1;
    if (address < 0 || gpu < 0) return 5;
    const int bottom = w.Px(76), across = w.Px(405);
    // The boxes are stacked from the bottom up: with heights of 28 and 32 at 96 dpi, the address
    // takes 48 to 76 and the line above it 16 to 48.
    w.addressBox = {0, bottom - address, across, bottom};
    w.gpuBox = {0, bottom - address - gpu, across, bottom - address};
  }

  const HWND tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, w.frame, nullptr,
                                     instance, nullptr);
  if (!tip) return 4;
  wchar_t hint[] = L"Double Click 進入Zorvik";
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // With TTF_SUBCLASS the tooltip watches panel1's mouse messages itself, so the loop does not
  // have to relay them.
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = panel1;
  tool.uId = 1;
  tool.rect = w.logoBox;
  tool.lpszText = hint;
  if (!::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) return 4;

  ::ShowWindow(w.frame, SW_SHOWNORMAL);
  // Paints at once rather than when the queue runs empty.
  if (!::UpdateWindow(w.frame)) return 6;
  MSG message{};
  BOOL got = 0;
  // GetMessageW returns 0 for WM_QUIT and -1 on failure; testing for more than 0 ends the loop on
  // both.
  while ((got = ::GetMessageW(&message, nullptr, 0, 0)) > 0) {
    // Handles Tab, the arrow keys and the like. A message it has dealt with must not be dispatched
    // a second time.
    if (::IsDialogMessageW(w.frame, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return got < 0 ? 7 : static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  Window window;  // outlives the windows it draws: they are gone when Run returns
  return Run(instance, window);
}
