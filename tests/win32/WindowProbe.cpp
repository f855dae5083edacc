// Looks at Vantrel's window from another process in the same Wine desktop
// and writes what it finds to a file (UTF-8, one fact per line); the file
// appears whole, by a rename, when the command is done.
// Usage: WindowProbe <out file> <command> [args]
//   layout            the window, its frame, density and every child window
//   mode              the current display mode
//   tooltip           visible tooltip windows and their text
//   focus             the control that has the keyboard focus
//   errorbox          visible message boxes: title, texts, the OK button
//   pixels x,y ...    colours at points of the window's client area, and
//                     the button highlight and shadow system colours
//   move x y          moves the window (test setup)
//   size w h          gives the window a new outer size
//   close             WM_CLOSE to the window, then the process's exit code
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "Win32Probe.h"
#include "WindowTitle.h"

namespace {

using vantrel::test::kWindowTitleWide;

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                        nullptr);
  return out;
}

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

int Focus(Out& out) {
  const auto windows = TopLevel(&IsMain);
  if (windows.size() != 1) return 10;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(windows[0], nullptr), &info)) return 11;
  out.Line("focus \"" + (info.hwndFocus ? Utf8(TextOf(info.hwndFocus)) : std::string("<none>")) + "\"");
  return 0;
}

int Tooltips(Out& out) {
  for (HWND tip : TopLevel(&IsTooltip)) out.Line("tooltip \"" + Utf8(TextOf(tip)) + "\"");
  return 0;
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
  const std::pair<const char*, int> colours[] = {{"btnhighlight", COLOR_BTNHIGHLIGHT}, {"btnshadow", COLOR_BTNSHADOW}};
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

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  vantrel::test::ProbeFile file(argv[1]);
  if (!file.Get()) return 3;
  Out out(file.Get());
  const std::wstring command = argv[2];
  int status = 4;
  if (command == L"layout") status = Layout(out);
  if (command == L"focus") status = Focus(out);
  if (command == L"tooltip") status = Tooltips(out);
  if (command == L"errorbox") status = ErrorBoxes(out);
  if (command == L"pixels") status = Pixels(out, argc, argv);
  if (command == L"close") status = Close(out);
  if (command == L"mode") {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    status = ::EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) ? 0 : 5;
    out.Print("mode %lux%lu\n", mode.dmPelsWidth, mode.dmPelsHeight);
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
