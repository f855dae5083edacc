// Looks at Vantrel's window from another process in the same Wine desktop
// and writes what it finds to a file (UTF-8, one fact per line); the file
// appears whole, by a rename, when the command is done.
// Usage: WindowProbe <out file> <command> [args]
//   layout            the window, its frame, density and every child window
//   mode              the current display mode
//   tooltip           visible tooltip windows and their text
//   focus             the control that has the keyboard focus
//   buttons           the focus, the push buttons drawn as the default
//                     (BS_DEFPUSHBUTTON) and the window's answer to
//                     DM_GETDEFID
//   errorbox          visible message boxes: title, texts, the OK button and
//                     which system icon their icon control shows
//   icons             whether the window's title bar shows the small picture
//                     of the program's MAINICON
//   theme             whether visual styles are on in this desktop
//   pixels x,y ...    colours at points of the window's client area, and
//                     the button highlight and shadow system colours
//   setmode w h       switches the display mode (test setup)
//   move x y          moves the window (test setup)
//   size w h          gives the window a new outer size
//   close             WM_CLOSE to the window, then the process's exit code
//   other             a window of the probe's own made the foreground one;
//                     the probe keeps it until it is closed ("back")
//   back              Vantrel's window made the foreground one again, the
//                     other window closed
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "IconPixels.h"
#include "Win32Probe.h"
#include "WindowTitle.h"

namespace {

using vantrel::test::kWindowTitleWide;
using vantrel::test::Utf8;

std::wstring TextOf(HWND hwnd) {
  wchar_t buffer[512]{};
  // WM_GETTEXT crosses processes; tooltips answer it with their current tip.
  DWORD_PTR length = 0;
  if (!::SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 5000,
                             &length))
    return L"<no answer>";
  return std::wstring(buffer, length);
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t buffer[256]{};
  const int n = ::GetClassNameW(hwnd, buffer, 256);
  return std::wstring(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

struct Search {
  bool (*match)(HWND);
  std::vector<HWND>* found;
};

BOOL CALLBACK AddIfMatching(HWND hwnd, LPARAM p) {
  auto* s = reinterpret_cast<Search*>(p);
  if (::IsWindowVisible(hwnd) && s->match(hwnd)) s->found->push_back(hwnd);
  return TRUE;
}

BOOL CALLBACK Add(HWND hwnd, LPARAM p) {
  reinterpret_cast<std::vector<HWND>*>(p)->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> TopLevel(bool (*match)(HWND)) {
  std::vector<HWND> found;
  Search search{match, &found};
  ::EnumWindows(&AddIfMatching, reinterpret_cast<LPARAM>(&search));
  return found;
}

bool IsMain(HWND hwnd) { return TextOf(hwnd) == kWindowTitleWide && ClassOf(hwnd) != L"#32770"; }
bool IsTooltip(HWND hwnd) { return ClassOf(hwnd) == L"tooltips_class32"; }
bool IsDialog(HWND hwnd) { return ClassOf(hwnd) == L"#32770"; }

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> found;
  ::EnumChildWindows(parent, &Add, reinterpret_cast<LPARAM>(&found));
  return found;
}

int DpiOf(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  const auto fn = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  return fn ? static_cast<int>(fn(hwnd)) : 0;
}

class Out {
 public:
  explicit Out(FILE* f) : f_(f) {}
  void Line(const std::string& s) { std::fprintf(f_, "%s\n", s.c_str()); }
  template <class... A>
  void Print(const char* format, A... a) {
    std::fprintf(f_, format, a...);
  }

 private:
  FILE* f_;
};

int Layout(Out& out) {
  const auto windows = TopLevel(&IsMain);
  out.Print("windows %zu\n", windows.size());
  if (windows.size() != 1) return 10;
  const HWND main = windows[0];
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  ::EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode);
  out.Print("desktop %lu %lu\n", mode.dmPelsWidth, mode.dmPelsHeight);
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  out.Print("work %ld %ld %ld %ld\n", work.left, work.top, work.right, work.bottom);
  RECT outer{}, client{};
  ::GetWindowRect(main, &outer);
  ::GetClientRect(main, &client);
  out.Print("window %ld %ld %ld %ld\n", outer.left, outer.top, outer.right, outer.bottom);
  out.Print("client %ld %ld\n", client.right, client.bottom);
  POINT origin{0, 0};
  ::ClientToScreen(main, &origin);
  out.Print("origin %ld %ld\n", origin.x, origin.y);
  out.Print("dpi %d\n", DpiOf(main));
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(main, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(main, GWL_EXSTYLE));
  out.Print("style caption=%d sysmenu=%d thickframe=%d minimizebox=%d maximizebox=%d\n",
            (style & WS_CAPTION) == WS_CAPTION, (style & WS_SYSMENU) != 0, (style & WS_THICKFRAME) != 0,
            (style & WS_MINIMIZEBOX) != 0, (style & WS_MAXIMIZEBOX) != 0);
  out.Print("taskbar owner=%d appwindow=%d\n", ::GetWindow(main, GW_OWNER) != nullptr,
            (exStyle & WS_EX_APPWINDOW) != 0);
  for (HWND child : Children(main)) {
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
    const auto childStyle = static_cast<DWORD>(::GetWindowLongPtrW(child, GWL_STYLE));
    out.Line("child " + Utf8(ClassOf(child)) + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
             std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top) +
             ((childStyle & WS_TABSTOP) ? " tabstop" : "") + " \"" + Utf8(TextOf(child)) + "\"");
  }
  return 0;
}

struct LibraryTraits {
  static void Free(HMODULE m) { ::FreeLibrary(m); }
};
using Library = vantrel::win32::Owned<HMODULE, LibraryTraits>;
using vantrel::win32::Icon;

// The program behind `window`, loaded for its resources only.
Library ProgramOf(HWND window) {
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  const vantrel::test::KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (!process) return Library();
  wchar_t path[MAX_PATH]{};
  DWORD length = MAX_PATH;
  if (!::QueryFullProcessImageNameW(process.Get(), 0, path, &length)) return Library();
  return Library(::LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

// Whether the title bar shows the small picture of the program's MAINICON.
// The window's icon handles are no use here: under Wine another process's
// icon can be neither read nor even asked for (WM_GETICON answers 0 across
// processes), so the picture is looked for on the screen; the in-process
// tests compare the handles' pictures.
int Icons(Out& out) {
  const auto windows = TopLevel(&IsMain);
  if (windows.size() != 1) return 10;
  const HWND main = windows[0];
  const Library program = ProgramOf(main);
  if (!program) return 11;
  // From the window's top-left corner to the client area's top.
  RECT outer{};
  ::GetWindowRect(main, &outer);
  POINT origin{0, 0};
  ::ClientToScreen(main, &origin);
  const int small = ::GetSystemMetrics(SM_CXSMICON);
  const Icon stored(static_cast<HICON>(::LoadImageW(program.Get(), L"MAINICON", IMAGE_ICON, small, small, 0)));
  if (!stored) return 12;
  const auto picture = vantrel::test::DrawIcon(stored.Get(), small, small);
  const auto bar = vantrel::test::CaptureScreen({outer.left, outer.top, outer.right, origin.y});
  if (!picture || !bar) return 13;
  const auto found = vantrel::test::FindIcon(*bar, *picture);
  if (found)
    out.Print("titlebar icon at %ld %ld, %d pixels square, %zu opaque\n", found->x - outer.left,
              found->y - outer.top, small, picture->OpaqueCount());
  else
    out.Line("titlebar icon none");
  return 0;
}

// Visual styles as this desktop's programs see them.
int Theme(Out& out) {
  using Query = BOOL(WINAPI*)();
  const HMODULE uxtheme = ::LoadLibraryW(L"uxtheme.dll");  // kept until the probe ends
  if (!uxtheme) return 11;
  const auto active = reinterpret_cast<Query>(reinterpret_cast<void*>(::GetProcAddress(uxtheme, "IsThemeActive")));
  const auto themed = reinterpret_cast<Query>(reinterpret_cast<void*>(::GetProcAddress(uxtheme, "IsAppThemed")));
  if (!active || !themed) return 12;
  out.Print("theme active=%d appthemed=%d\n", active() != FALSE, themed() != FALSE);
  return 0;
}

int Focus(Out& out) {
  const auto windows = TopLevel(&IsMain);
  if (windows.size() != 1) return 10;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(windows[0], nullptr), &info)) return 11;
  out.Line("focus \"" + (info.hwndFocus ? Utf8(TextOf(info.hwndFocus)) : std::string("<none>")) + "\"");
  return 0;
}

int Buttons(Out& out) {
  const auto windows = TopLevel(&IsMain);
  if (windows.size() != 1) return 10;
  const HWND main = windows[0];
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(main, nullptr), &info)) return 11;
  DWORD_PTR defId = 0;
  if (!::SendMessageTimeoutW(main, DM_GETDEFID, 0, 0, SMTO_ABORTIFHUNG, 5000, &defId)) return 12;
  std::string looks, named = HIWORD(defId) == DC_HASDEFID ? "id=" + std::to_string(LOWORD(defId)) : "none";
  for (HWND child : Children(main)) {
    if (ClassOf(child) != L"Button") continue;
    const std::string text = "\"" + Utf8(TextOf(child)) + "\"";
    if ((::GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) looks += " " + text;
    if (HIWORD(defId) == DC_HASDEFID && ::GetDlgCtrlID(child) == LOWORD(defId)) named = text;
  }
  out.Line("focus \"" + (info.hwndFocus ? Utf8(TextOf(info.hwndFocus)) : std::string("<none>")) + "\"");
  out.Line("default" + (looks.empty() ? std::string(" none") : looks));
  out.Line("defid " + named);
  return 0;
}

int Tooltips(Out& out) {
  for (HWND tip : TopLevel(&IsTooltip)) out.Line("tooltip \"" + Utf8(TextOf(tip)) + "\"");
  return 0;
}

// Which of the system's message box icons `control` shows on the screen,
// each drawn here at the control's size.
std::string ShownSystemIcons(HWND control) {
  RECT r{};
  ::GetWindowRect(control, &r);
  const auto part = vantrel::test::CaptureScreen(r);
  std::string shown;
  const std::pair<const char*, WORD> icons[] = {
      {"hand", 32513}, {"question", 32514}, {"exclamation", 32515}, {"asterisk", 32516}};  // IDI_*
  for (const auto& [name, id] : icons) {
    const HICON icon = ::LoadIconW(nullptr, MAKEINTRESOURCEW(id));  // shared: not destroyed
    const auto picture =
        icon && part ? vantrel::test::DrawIcon(icon, r.right - r.left, r.bottom - r.top) : std::nullopt;
    const char* found = !picture ? "?" : vantrel::test::FindIcon(*part, *picture) ? "1" : "0";
    shown += std::string(" ") + name + "=" + found;
  }
  return shown;
}

int ErrorBoxes(Out& out) {
  for (HWND box : TopLevel(&IsDialog)) {
    const HWND owner = ::GetWindow(box, GW_OWNER);
    out.Line("dialog \"" + Utf8(TextOf(box)) + "\" owner=" + (owner && IsMain(owner) ? "main" : "other"));
    for (HWND child : Children(box)) {
      const std::wstring cls = ClassOf(child);
      if (cls == L"Static" && !TextOf(child).empty()) out.Line("text \"" + Utf8(TextOf(child)) + "\"");
      if (cls == L"Button") {
        RECT r{};
        ::GetWindowRect(child, &r);
        out.Line("button \"" + Utf8(TextOf(child)) + "\" " + std::to_string((r.left + r.right) / 2) + " " +
                 std::to_string((r.top + r.bottom) / 2));
      }
      if (cls == L"Static" && (::GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        DWORD_PTR held = 0;
        ::SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 5000, &held);
        out.Line("icon set=" + std::to_string(held != 0) + ShownSystemIcons(child));
      }
    }
  }
  return 0;
}

int Pixels(Out& out, int argc, wchar_t** argv) {
  const auto windows = TopLevel(&IsMain);
  if (windows.size() != 1) return 10;
  const HDC screen = ::GetDC(nullptr);
  if (!screen) return 11;
  for (int i = 3; i < argc; ++i) {
    POINT p{};
    if (std::swscanf(argv[i], L"%ld,%ld", &p.x, &p.y) != 2) break;
    POINT s = p;
    ::ClientToScreen(windows[0], &s);
    const COLORREF c = ::GetPixel(screen, s.x, s.y);
    out.Print("pixel %ld,%ld %02X%02X%02X\n", p.x, p.y, GetRValue(c), GetGValue(c), GetBValue(c));
  }
  // The system colours the window's bevels are drawn in, from this desktop.
  const std::pair<const char*, int> colours[] = {
      {"btnhighlight", COLOR_BTNHIGHLIGHT}, {"btnshadow", COLOR_BTNSHADOW}, {"btnface", COLOR_BTNFACE}};
  for (const auto& [name, index] : colours) {
    const COLORREF c = ::GetSysColor(index);
    out.Print("syscolor %s %02X%02X%02X\n", name, GetRValue(c), GetGValue(c), GetBValue(c));
  }
  ::ReleaseDC(nullptr, screen);
  return 0;
}

int Close(Out& out) {
  const auto windows = TopLevel(&IsMain);
  if (windows.size() != 1) return 10;
  DWORD pid = 0;
  ::GetWindowThreadProcessId(windows[0], &pid);
  const vantrel::test::KernelHandle process(
      ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (!process) return 11;
  ::PostMessageW(windows[0], WM_CLOSE, 0, 0);
  DWORD code = 9999;
  if (::WaitForSingleObject(process.Get(), 20000) == WAIT_OBJECT_0) ::GetExitCodeProcess(process.Get(), &code);
  out.Print("exit %lu\n", code);
  return 0;
}

constexpr wchar_t kOtherTitle[] = L"vantrel-other";
bool IsOther(HWND hwnd) { return TextOf(hwnd) == kOtherTitle; }

// Makes the other window and the foreground window; then keeps it, after
// the findings are written, until it is destroyed.
int Other(Out& out, vantrel::test::ProbeFile& file) {
  const HWND other = ::CreateWindowExW(0, L"STATIC", kOtherTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 400, 300,
                                       200, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (!other) return file.Finish(10);
  const bool foreground = ::SetForegroundWindow(other);
  out.Print("foreground %d\n", foreground);
  out.Print("status %d\n", foreground ? 0 : 11);
  const int status = file.Finish(foreground ? 0 : 11);
  MSG message;
  while (::IsWindow(other) && ::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
  return status;
}

// The activation is handed over by the system in its own time: the caller
// waits for what follows from it.
int Back(Out& out) {
  const auto windows = TopLevel(&IsMain);
  if (windows.size() != 1) return 10;
  const bool foreground = ::SetForegroundWindow(windows[0]);
  for (HWND other : TopLevel(&IsOther)) ::PostMessageW(other, WM_CLOSE, 0, 0);
  out.Print("foreground %d\n", foreground);
  return foreground ? 0 : 11;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  vantrel::test::ProbeFile file(argv[1]);
  if (!file.Get()) return 3;
  Out out(file.Get());
  const std::wstring command = argv[2];
  int status = 4;
  if (command == L"other") return Other(out, file);
  if (command == L"back") status = Back(out);
  if (command == L"layout") status = Layout(out);
  if (command == L"focus") status = Focus(out);
  if (command == L"buttons") status = Buttons(out);
  if (command == L"tooltip") status = Tooltips(out);
  if (command == L"errorbox") status = ErrorBoxes(out);
  if (command == L"pixels") status = Pixels(out, argc, argv);
  if (command == L"close") status = Close(out);
  if (command == L"icons") status = Icons(out);
  if (command == L"theme") status = Theme(out);
  if (command == L"mode") {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    status = ::EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) ? 0 : 5;
    out.Print("mode %lux%lu\n", mode.dmPelsWidth, mode.dmPelsHeight);
  }
  if (command == L"setmode" && argc >= 5) {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = static_cast<DWORD>(_wtoi(argv[3]));
    mode.dmPelsHeight = static_cast<DWORD>(_wtoi(argv[4]));
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    const LONG changed = ::ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
    out.Print("changed %ld\n", changed);
    status = changed == DISP_CHANGE_SUCCESSFUL ? 0 : 10;
  }
  if (command == L"move" && argc >= 5) {
    const auto windows = TopLevel(&IsMain);
    status = windows.size() == 1 && ::SetWindowPos(windows[0], nullptr, _wtoi(argv[3]), _wtoi(argv[4]), 0, 0,
                                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)
                 ? 0
                 : 10;
    out.Print("moved %d\n", status == 0);
  }
  if (command == L"size" && argc >= 5) {
    const auto windows = TopLevel(&IsMain);
    status = windows.size() == 1 && ::SetWindowPos(windows[0], nullptr, 0, 0, _wtoi(argv[3]), _wtoi(argv[4]),
                                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)
                 ? 0
                 : 10;
    out.Print("sized %d\n", status == 0);
  }
  out.Print("status %d\n", status);
  return file.Finish(status);
}
