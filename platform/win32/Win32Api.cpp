#include "Win32Api.h"

namespace vantrel::win32 {
namespace {

template <class F>
void Load(HMODULE module, const char* name, F& function) {
  if (!module) return;
  // GetProcAddress returns a generic function pointer; the type is the documented one.
  function = reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

DynamicApi LoadApi() {
  DynamicApi api;
  const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  const HMODULE kernel32 = ::GetModuleHandleW(L"kernel32.dll");
  // comctl32 6 brings uxtheme in; not loaded means no visual styles.
  const HMODULE uxtheme = ::GetModuleHandleW(L"uxtheme.dll");
  Load(user32, "GetDpiForWindow", api.GetDpiForWindow);
  Load(user32, "GetDpiForSystem", api.GetDpiForSystem);
  Load(user32, "AdjustWindowRectExForDpi", api.AdjustWindowRectExForDpi);
  Load(kernel32, "SetDefaultDllDirectories", api.SetDefaultDllDirectories);
  Load(uxtheme, "IsAppThemed", api.IsAppThemed);
  Load(uxtheme, "IsThemeActive", api.IsThemeActive);
  return api;
}

int ScreenDpi() {
  const HDC screen = ::GetDC(nullptr);
  if (!screen) return USER_DEFAULT_SCREEN_DPI;
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

const DynamicApi& Api() {
  static const DynamicApi api = LoadApi();
  return api;
}

void RestrictDllSearch() {
  if (Api().SetDefaultDllDirectories) Api().SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

int DpiOf(HWND window) {
  if (window && Api().GetDpiForWindow) {
    if (const UINT dpi = Api().GetDpiForWindow(window)) return static_cast<int>(dpi);
  }
  if (Api().GetDpiForSystem) {
    if (const UINT dpi = Api().GetDpiForSystem()) return static_cast<int>(dpi);
  }
  return ScreenDpi();
}

RECT WindowRectFor(RECT client, DWORD style, DWORD exStyle, int dpi) {
  RECT r = client;
  const BOOL ok = Api().AdjustWindowRectExForDpi
                      ? Api().AdjustWindowRectExForDpi(&r, style, FALSE, exStyle, static_cast<UINT>(dpi))
                      : ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
  if (!ok) ThrowLastError("AdjustWindowRectEx");
  return r;
}

bool VisualStylesOn() {
  const DynamicApi& api = Api();
  return api.IsAppThemed && api.IsThemeActive && api.IsAppThemed() && api.IsThemeActive();
}

void ThrowLastError(const char* what) {
  throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), what);
}

}  // namespace vantrel::win32
