// Newer system functions looked up once, density and size helpers, and the
// wording of a failed call.
#include "Win32Api.h"

#include <stdexcept>
#include <string>

#include "Win32Owners.h"

namespace vantrel::win32 {
namespace {

template <class F>
void Load(HMODULE module, const char* name, F& function) {
  if (!module) return;
  // GetProcAddress returns a generic function pointer; the type is the documented one.
  function = reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// A system DLL, from the system folder only (never the program's folder or
// the current one); null if it cannot be loaded. `searchFlagsKnown`: the
// system takes LOAD_LIBRARY_SEARCH_SYSTEM32 (8, or 7 with KB2533623), else
// the folder's full path is given.
HMODULE SystemModule(const wchar_t* name, bool searchFlagsKnown) {
  if (const HMODULE loaded = ::GetModuleHandleW(name)) return loaded;
  if (searchFlagsKnown) return ::LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  wchar_t folder[MAX_PATH]{};
  const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\" + name;
  return ::LoadLibraryW(path.c_str());
}

DynamicApi LoadApi() {
  DynamicApi api;
  const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  const HMODULE kernel32 = ::GetModuleHandleW(L"kernel32.dll");
  Load(user32, "GetDpiForWindow", api.GetDpiForWindow);
  Load(user32, "GetDpiForSystem", api.GetDpiForSystem);
  Load(user32, "AdjustWindowRectExForDpi", api.AdjustWindowRectExForDpi);
  Load(kernel32, "SetDefaultDllDirectories", api.SetDefaultDllDirectories);
  // Loaded here if comctl32 has not brought it in yet, so the answer does not
  // hang on load order. Never freed: the table below keeps its functions for
  // the life of the process, so no owner closes it.
  const HMODULE uxtheme = SystemModule(L"uxtheme.dll", api.SetDefaultDllDirectories != nullptr);
  Load(uxtheme, "IsAppThemed", api.IsAppThemed);
  Load(uxtheme, "IsThemeActive", api.IsThemeActive);
  return api;
}

int ScreenDpi() {
  const WindowDc screen(nullptr);
  if (!screen) return USER_DEFAULT_SCREEN_DPI;
  const int dpi = ::GetDeviceCaps(screen.Get(), LOGPIXELSX);
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

const DynamicApi& Api() {
  static const DynamicApi api = LoadApi();
  return api;
}

void RestrictDllSearch() {
  // The program's folder and the system's, never the current folder or PATH;
  // the system folder alone broke shell extensions that load their own DLLs
  // from the folders they add (common dialogs, the shell's handlers).
  if (Api().SetDefaultDllDirectories) Api().SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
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

RECT ClientRect(HWND window) {
  RECT r{};
  if (!::GetClientRect(window, &r)) ThrowLastError("GetClientRect");
  return r;
}

bool VisualStylesOn() {
  const DynamicApi& api = Api();
  return api.IsAppThemed && api.IsThemeActive && api.IsAppThemed() && api.IsThemeActive();
}

// Not std::system_error: its wording of the code brings the C runtime's
// printf into the executable, 8 kB for this one line.
void ThrowLastError(const char* what) {
  const DWORD code = ::GetLastError();
  std::string message = std::string(what) + ": error " + std::to_string(code);
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  const LocalMemory owner(text);
  int units = text ? static_cast<int>(length) : 0;
  while (units > 0 && (text[units - 1] == L'\r' || text[units - 1] == L'\n' || text[units - 1] == L' ')) --units;
  const int bytes = units > 0 ? ::WideCharToMultiByte(CP_UTF8, 0, text, units, nullptr, 0, nullptr, nullptr) : 0;
  if (bytes > 0) {
    std::string words(static_cast<std::size_t>(bytes), '\0');
    if (::WideCharToMultiByte(CP_UTF8, 0, text, units, words.data(), bytes, nullptr, nullptr) == bytes)
      message += " (" + words + ")";
  }
  throw std::runtime_error(message);
}

}  // namespace vantrel::win32
