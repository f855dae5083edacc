#pragma once
// The contract between the portable core and a platform (platform/qt,
// platform/win32). The core owns the forms and their controls; a backend
// gives each form a native window, runs the message loop and shows the error
// box. Nothing here names a platform type.
//
// What the core offers a backend to build with:
//   - the tree: form.Controls() and each control's Controls(), the kinds
//     (dynamic_cast to TPanel, TShape, TButton, TImage, TLabel) and their
//     settings: Caption, Hint with EffectiveShowHint(), EffectiveColor(),
//     TShape::Pen, TImage::Picture.ResourceName, TLabel::Transparent, …;
//   - LayOut(form, clientSize, dpi) (Layout.h): every control's rectangle in
//     device pixels, relative to its parent. Call it when the window is
//     made, on every resize and on every change of density; it always
//     starts from the design, so nothing drifts;
//   - ClientSizeAt(form, dpi) for the first client size, FontAt(control,
//     dpi) for each control's font, TabSequence(form) (TabOrder.h) for the
//     order of the Tab key;
//   - TApplication::Dispatch for every call from a native callback into the
//     core, events included: app.Dispatch(control.OnClick, &control). It
//     runs the work and catches every exception (shown in the error box),
//     so that none unwinds through a window procedure or Qt's event loop.
//
// Win32: an HWND per control (the TGraphicControl kinds may be painted by
// their parent instead), the density from GetDpiForWindow; WM_SIZE: LayOut
// and DeferWindowPos; WM_DPICHANGED: move to the suggested rectangle, make
// fonts from FontAt at the new density, LayOut again. Qt: a QWidget per
// control in device-independent pixels, i.e. dpi 96; Qt does the scaling.

#include <memory>
#include <string_view>

namespace vantrel {

class TApplication;
class TForm;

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
  // menu, the close keystroke).
  virtual void RunMessageLoop(NativeWindow& mainWindow) = 0;

  // A modal error box: `title` as its caption, the error icon, `message`,
  // an OK button.
  virtual void ShowError(std::u16string_view title, std::u16string_view message) = 0;
};

// The backend of the platform the program is built for, defined by that
// platform's backend library; Application->Initialize() calls it once.
std::unique_ptr<Backend> CreateSystemBackend();

}  // namespace vantrel
