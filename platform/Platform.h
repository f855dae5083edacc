#pragma once
// What the portable code needs from a platform, in one place: the forms
// backend (native windows, the message loop, the error box), the display-
// settings service, the web browser and the resources stored with the
// program. Each platform answers with one Platform, defined once:
// platform/win32/Win32Platform.cpp, platform/linux/LinuxPlatform.cpp; the
// tests define a fake (tests/support/FakePlatform.cpp). Nothing here names a
// platform type.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "DisplayRecords.h"

namespace vantrel {

class TApplication;
class TForm;

// The two operations of the operating system's display-settings service that
// a mode change needs, with user32's meaning on every platform.
class DisplayService {
 public:
  virtual ~DisplayService() = default;

  // EnumDisplayDevicesW(nullptr, devNum, &device, 0): true when device devNum
  // exists; device.DeviceName then holds its zero-terminated name.
  virtual bool EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) = 0;

  // ChangeDisplaySettingsExW(deviceName, &mode, nullptr, flags, nullptr):
  // kDispChangeSuccessful or a DISP_CHANGE_* failure code. Flags 0 apply at
  // once without storing the mode; kCdsTest only asks.
  virtual std::int32_t ChangeDisplaySettingsEx(const char16_t* deviceName, const DeviceMode& mode,
                                               std::uint32_t flags) = 0;

  // The calls of one click, made while a Conversation lives: the service may
  // answer them all over one connection and one reading of the state (user32
  // has no need to). Outside one, every call stands alone.
  class Conversation {
   public:
    explicit Conversation(DisplayService& service) : service_(service) { service_.BeginConversation(); }
    ~Conversation() { service_.EndConversation(); }
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

   private:
    DisplayService& service_;
  };

 protected:
  virtual void BeginConversation() {}
  virtual void EndConversation() {}
};

// A form's native window with its native controls.
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;  // destroys them; no events reach the core after

  // Shows the window; the first time where form.Position puts it
  // (poMainFormCenter and poScreenCenter: centred on the screen).
  virtual void Show() = 0;

  // HWND on Windows, QWidget* under Qt: the owner for platform calls.
  virtual void* Handle() const = 0;
};

// The forms backend: gives each form a native window, runs the message loop
// and shows the error box. The core owns the forms and their controls; what
// it offers a backend to build with:
//   - the tree: form.Controls() and each control's Controls(), the kinds
//     (dynamic_cast to TPanel, TShape, TButton, TImage, TLabel) and their
//     settings: Caption, Hint with EffectiveShowHint(), EffectiveColor(),
//     TShape::Pen, TImage::Picture.ResourceName, TLabel::Transparent, …;
//   - LayOut(form, clientSize, dpi) (Layout.h): every control's rectangle in
//     device pixels, relative to its parent. Call it when the window is
//     made, on every resize and on every change of density; it always
//     starts from the design, so nothing drifts. A window that is also a
//     TextMeasure (Layout.h) measures the captions of AutoSize labels,
//     which then size to their text;
//   - ClientSizeAt(form, dpi) for the first client size, FontAt(control,
//     dpi) for each control's font, TabSequence(form) for the order of the
//     Tab key;
//   - TApplication::Dispatch for every call from a native callback into the
//     core, events included: app.Dispatch(control.OnClick, &control). It
//     runs the work and catches every exception (shown in the error box),
//     so that none unwinds through a window procedure or Qt's event loop.
// Win32: an HWND per windowed control (the graphic kinds are painted by
// their parent), the density from GetDpiForWindow; WM_SIZE: LayOut;
// WM_DPICHANGED: move to the suggested rectangle, fonts from FontAt at the
// new density, LayOut again. Qt: a QWidget per control in device-independent
// pixels, i.e. dpi 96; Qt does the scaling.
class Backend {
 public:
  virtual ~Backend() = default;

  // Makes the window of `form`, hidden, with a native control per control of
  // its tree, at the density of the monitor it will open on. `app` receives
  // the native events (app.Dispatch) and tells whether this form is the main
  // one (app.MainForm() == &form) and owns the taskbar button
  // (app.MainFormOnTaskBar).
  virtual std::unique_ptr<NativeWindow> CreateFormWindow(TForm& form, TApplication& app) = 0;

  // Dispatches native events until `mainWindow` is closed (close box, system
  // menu, the close keystroke), then answers 0; or until the toolkit ends its
  // loop on its own, then answers the toolkit's exit code (Qt 6.11 ends it
  // with the connection's error when its X server goes away).
  virtual int RunMessageLoop(NativeWindow& mainWindow) = 0;

  // A modal error box: `title` as its caption, the error icon, `message`,
  // an OK button.
  virtual void ShowError(std::u16string_view title, std::u16string_view message) = 0;
};

// The table of platform operations.
class Platform {
 public:
  virtual ~Platform() = default;

  // The forms backend; Application->Initialize() asks once.
  virtual std::unique_ptr<Backend> CreateBackend() = 0;

  // The display-settings service that ChangeMonitorResolution uses; chosen
  // when first asked for, the same for the life of the process.
  virtual DisplayService& Display() = 0;

  // Hands `url` to the program registered for web addresses, with `owner`'s
  // window as the owner where the platform has one, and returns at once
  // without waiting for the browser. True when the request was handed over.
  virtual bool OpenUrl(const TForm& owner, std::u16string_view url) = 0;

  // The form definition stored with the program under `name` (the form
  // class's name in capitals, TFORM70), or nothing. The bytes live as long as
  // the program. Pictures are not read here: each backend loads the ones a
  // definition names (TImage::Picture.ResourceName) in its own way.
  virtual std::optional<std::string_view> StoredResource(std::string_view name) = 0;
};

// The platform the program runs on, made when first asked for.
Platform& ThePlatform();

}  // namespace vantrel
