// The least a Win32 program does to show Vantrel's window: a class, a window
// of the same title and client size (476 x 270 at 96 dpi), a white ground with
// a 1-pixel blue frame, and a message loop. The start-up benchmark's reference.
// Given the argument "texts", it also draws Vantrel's eight texts in Vantrel's
// fonts, as plain text: what the window's text alone costs.
#include <windows.h>

#include <cwchar>

#include "WindowTitle.h"

namespace {

using vantrel::test::kWindowTitleWide;
const wchar_t kClass[] = L"BareWin32Window";
constexpr int kClientWidth = 476;
constexpr int kClientHeight = 270;
bool texts = false;

void DrawTexts(HDC dc) {
  struct Text {
    const wchar_t* face;
    int height;
    COLORREF colour;
    const wchar_t* text;
    RECT box;
    UINT format;
  };
  const Text all[] = {
      {L"Arial Narrow", -24, RGB(0, 0, 0), L"800 x 600", {16, 16, 233, 65}, DT_CENTER | DT_VCENTER},
      {L"Arial Narrow", -24, RGB(0, 0, 0), L"1024 x 768", {239, 16, 456, 65}, DT_CENTER | DT_VCENTER},
      {L"Arial Narrow", -24, RGB(0, 0, 0), L"1280 x 720", {16, 71, 233, 120}, DT_CENTER | DT_VCENTER},
      {L"Arial Narrow", -24, RGB(0, 0, 0), L"1280 x 1024", {239, 71, 456, 120}, DT_CENTER | DT_VCENTER},
      {L"Arial Narrow", -24, RGB(0, 0, 0), L"1920 x 1080", {16, 126, 233, 175}, DT_CENTER | DT_VCENTER},
      {L"Arial Narrow", -24, RGB(0, 0, 0), L"2560 x 1440", {239, 126, 456, 175}, DT_CENTER | DT_VCENTER},
      {L"DFKai-SB", -32, RGB(0, 255, 255), L"支持GPU通用公共授權", {68, 204, 473, 236}, DT_LEFT},
      {L"Ebrima", -24, RGB(0, 255, 0), L"www.zorvik.example", {68, 236, 473, 268}, DT_LEFT},
  };
  ::SetBkMode(dc, TRANSPARENT);
  for (const Text& t : all) {
    const HFONT font = ::CreateFontW(t.height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                     DEFAULT_PITCH | FF_DONTCARE, t.face);
    if (!font) continue;
    const HGDIOBJ old = ::SelectObject(dc, font);
    ::SetTextColor(dc, t.colour);
    RECT box = t.box;
    ::DrawTextW(dc, t.text, -1, &box, t.format | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::DeleteObject(font);
  }
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      const HDC dc = ::BeginPaint(hwnd, &paint);
      if (dc) {
        RECT client{};
        ::GetClientRect(hwnd, &client);
        const HBRUSH blue = ::CreateSolidBrush(RGB(0, 0, 255));
        if (blue) {
          ::FillRect(dc, &client, blue);
          ::DeleteObject(blue);
        }
        RECT inner{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
        ::FillRect(dc, &inner, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        if (texts) DrawTexts(dc);
      }
      ::EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int show) {
  texts = commandLine && std::wcscmp(commandLine, L"texts") == 0;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClass;
  if (!::RegisterClassExW(&windowClass)) return 1;

  const DWORD style = WS_OVERLAPPEDWINDOW & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  RECT frame{0, 0, kClientWidth, kClientHeight};
  if (!::AdjustWindowRectEx(&frame, style, FALSE, 0)) return 2;
  const HWND hwnd = ::CreateWindowExW(0, kClass, kWindowTitleWide, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                      frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                      instance, nullptr);
  if (!hwnd) return 3;
  ::ShowWindow(hwnd, show);
  if (!::UpdateWindow(hwnd)) return 4;

  MSG message{};
  BOOL got = 0;
  while ((got = ::GetMessageW(&message, nullptr, 0, 0)) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return got < 0 ? 5 : static_cast<int>(message.wParam);
}
