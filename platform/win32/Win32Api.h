#pragma once
// The newer user32/kernel32/uxtheme functions the backend uses when the
// system has them, looked up once (uxtheme loaded from the system folder,
// never the program's), and small helpers for the Win32 macros that cast.
#include <windows.h>

#include <string>
#include <string_view>

namespace vantrel::win32 {

struct DynamicApi {
  UINT(WINAPI* GetDpiForWindow)(HWND) = nullptr;                                   // Windows 10 1607
  UINT(WINAPI* GetDpiForSystem)() = nullptr;                                       // Windows 10 1607
  BOOL(WINAPI* AdjustWindowRectExForDpi)(LPRECT, DWORD, BOOL, DWORD, UINT) = nullptr;  // 10 1607
  BOOL(WINAPI* SetDefaultDllDirectories)(DWORD) = nullptr;                         // 8, or 7 with KB2533623
  BOOL(WINAPI* IsAppThemed)() = nullptr;                                           // uxtheme, from the system folder
  BOOL(WINAPI* IsThemeActive)() = nullptr;
};

// The table, filled on first use.
const DynamicApi& Api();

// The program's and the system's folders only for DLLs loaded later (not
// the current folder or PATH), where the system allows it.
void RestrictDllSearch();

// The density of `window`'s monitor, or the system's on Vista/7.
int DpiOf(HWND window);

// Outer size for a client area at `dpi`.
RECT WindowRectFor(RECT client, DWORD style, DWORD exStyle, int dpi);

// The client area of `window`.
RECT ClientRect(HWND window);

// Visual styles drawn for this program (comctl32 6 with a theme on).
bool VisualStylesOn();

// The header of a 32-bit top-down bitmap, `width` by `height`, whose rows
// are plain 0x00RRGGBB pixels.
inline BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// MAKEINTRESOURCEW without the cast warning.
inline const wchar_t* IntResource(WORD id) {
  return reinterpret_cast<const wchar_t*>(static_cast<ULONG_PTR>(id));
}

// char16_t and wchar_t are the same UTF-16 unit on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t must be exactly as large as char16_t");
inline std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// A failed Win32 call: std::runtime_error with `what`, GetLastError's code
// and the system's wording of it.
[[noreturn]] void ThrowLastError(const char* what);

}  // namespace vantrel::win32
