// The start-up benchmark's lowest reference: the least a Win32 program does
// to show a window of Vantrel's title and client size (476 x 270 at 96 dpi):
// a class, the window, a white ground with a 1-pixel blue frame, and a
// message loop. What Windows itself costs.
#include <windows.h>

#include "WindowTitle.h"

namespace {

using vantrel::test::kWindowTitleWide;
const wchar_t kClass[] = L"BareWin32Window";
constexpr int kClientWidth = 476;
constexpr int kClientHeight = 270;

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

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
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
