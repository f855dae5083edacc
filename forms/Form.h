#pragma once
// TForm: a top-level window read from its definition. Its native window is
// made by the backend and kept here, so that platform calls can be given the
// form's handle.

#include <memory>

#include "Control.h"
#include "Geometry.h"
#include "Set.h"

namespace vantrel {

class NativeWindow;

enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

enum class TPosition {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly,
  poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter
};

class TForm : public TWinControl {
 public:
  TForm();
  ~TForm() override;
  static constexpr std::string_view kClassName = "TForm";
  std::string_view ClassName() const override { return kClassName; }

  int ClientWidth = 0;
  int ClientHeight = 0;
  TBorderIcons BorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize,
                           TBorderIcon::biMaximize};
  TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
  TPosition Position = TPosition::poDefaultPosOnly;
  // The density the definition was laid out for: design units.
  int PixelsPerInch = 96;
  int TextHeight = 13;

  TSize DesignClientSize() const { return {ClientWidth, ClientHeight}; }

  NativeWindow* Window() const { return window_.get(); }
  // The platform's handle of the native window (HWND, QWidget*); null before
  // the window exists.
  void* Handle() const;
  void AttachWindow(std::unique_ptr<NativeWindow> window);
  // Destroys the native window first, while the controls it shows still live.
  void DestroyHandle();
  void Show();

 private:
  std::unique_ptr<NativeWindow> window_;
};

}  // namespace vantrel
