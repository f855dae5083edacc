// The forms backend over Win32: window classes and the program's icons, the
// message loop with dialog keyboard handling (Tab, Shift+Tab), and the error
// box.
// Links user32, gdi32 and comctl32 (version 6 through the manifest).
#include "Win32Backend.h"

#include "Win32FormWindow.h"

#include <commctrl.h>

#include "Win32Api.h"

namespace vantrel {
namespace win32 {
namespace {

class WindowClass {
 public:
  WindowClass(const wchar_t* name, UINT style, HICON icon, HICON smallIcon) : name_(name) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = &WindowProcedure;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hIcon = icon;
    wc.hIconSm = smallIcon;
    wc.hCursor = ::LoadCursorW(nullptr, IntResource(32512));  // IDC_ARROW
    wc.lpszClassName = name;
    if (!::RegisterClassExW(&wc)) ThrowLastError("RegisterClassExW");
  }
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;
  ~WindowClass() { ::UnregisterClassW(name_, ::GetModuleHandleW(nullptr)); }

 private:
  const wchar_t* name_;
};

// Enter with Shift, Ctrl or Alt held: the classic library's buttons press
// on Enter alone, so the dialog manager, which presses the default button
// whatever is held, does not see it; the focused button ignores it.
bool ModifiedEnter(const MSG& msg) {
  const bool enter = (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_RETURN;
  const auto held = [](int key) { return (::GetKeyState(key) & 0x8000) != 0; };
  return enter && (held(VK_SHIFT) || held(VK_CONTROL) || held(VK_MENU));
}

// MAINICON at one of the system's two icon sizes: the icon's own picture
// for that size, not another one scaled.
Icon ProgramIcon(int metric) {
  const int size = ::GetSystemMetrics(metric);
  Icon icon(static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, 0)));
  if (!icon) ThrowLastError("LoadImageW (MAINICON)");
  return icon;
}

// Runs before any window exists: DLL search limited, common controls 6 ready.
bool Prepare() {
  RestrictDllSearch();
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
  if (!::InitCommonControlsEx(&controls)) ThrowLastError("InitCommonControlsEx");
  return true;
}

// The window thread's COM apartment: screen readers' calls to our objects
// (Win32Accessible.h) arrive through it, and the shell expects one. Where the
// thread already has another, that one serves.
class ComApartment {
 public:
  ComApartment() : joined_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (joined_) ::CoUninitialize();
  }

 private:
  bool joined_;
};

class Win32Backend final : public Backend {
 public:
  std::unique_ptr<NativeWindow> CreateFormWindow(TForm& form, TApplication& app) override {
    auto window = std::make_unique<FormWindow>(form, app);
    if (app.MainForm() == &form) mainWindow_ = static_cast<HWND>(window->Handle());
    return window;
  }

  int RunMessageLoop(NativeWindow& mainWindow) override {
    const HWND main = static_cast<HWND>(mainWindow.Handle());
    MSG msg;
    for (;;) {
      const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
      if (got == 0) return static_cast<int>(msg.wParam);  // WM_QUIT from the main window's end: 0
      if (got == -1) return 1;                            // no queue left
      if (::IsWindow(main) && !ModifiedEnter(msg) && ::IsDialogMessageW(main, &msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }

  void ShowError(std::u16string_view title, std::u16string_view message) override {
    const std::wstring text = Wide(message);
    const std::wstring caption = Wide(title);
    const HWND owner = mainWindow_ && ::IsWindow(mainWindow_) ? mainWindow_ : nullptr;
    if (!::MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR)) ThrowLastError("MessageBoxW");
  }

 private:
  // First: it outlives the windows and their objects.
  ComApartment apartment_;
  bool prepared_ = Prepare();
  // The program's icons, loaded once: the form class's, which each form
  // window also sets as its own. They go after the classes and after every
  // form window (the application destroys its forms before its backend).
  Icon bigIcon_ = ProgramIcon(SM_CXICON);
  Icon smallIcon_ = ProgramIcon(SM_CXSMICON);
  WindowClass formClass_{kFormClass, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, bigIcon_.Get(), smallIcon_.Get()};
  WindowClass controlClass_{kControlClass, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, nullptr, nullptr};
  HWND mainWindow_ = nullptr;
};

}  // namespace

std::unique_ptr<Backend> CreateBackend() { return std::make_unique<Win32Backend>(); }

}  // namespace win32
}  // namespace vantrel
