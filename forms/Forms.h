#pragma once
// TForm: a top-level window read from its definition, and the published
// members a form class lists for the reader. Its native window is made by the
// backend and kept here, so that platform calls can be given the form's
// handle.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Classes.h"
#include "Controls.h"
#include "Graphics.h"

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

// A form class's published members, its control fields and its handlers, for
// the reader to bind by name as the classic library binds published fields
// and events. A form class lists them once:
//   static const PublishedMember kMembers[] = {
//       {"Button1", &TForm70::Button1}, {"Button1Click", &TForm70::Button1Click}};
class PublishedMember {
 public:
  // A field `C* Name;` that receives the control named Name.
  template <class Form, class C>
  PublishedMember(std::string_view name, C* Form::*field)
      : name_(name),
        fieldClass_(C::kClassName),
        bindField_([field](TForm& form, TComponent& component) {
          auto* typed = dynamic_cast<C*>(&component);
          if (typed) dynamic_cast<Form&>(form).*field = typed;
          return typed != nullptr;
        }) {}

  // A handler `void Name(TObject* Sender);` that events may name.
  template <class Form>
  PublishedMember(std::string_view name, void (Form::*method)(TObject*))
      : name_(name), bindMethod_([method](TForm& form) {
          Form& self = dynamic_cast<Form&>(form);
          return std::function<void(TObject*)>([&self, method](TObject* sender) { (self.*method)(sender); });
        }) {}

  std::string_view Name() const { return name_; }
  bool IsField() const { return static_cast<bool>(bindField_); }
  std::string_view FieldClass() const { return fieldClass_; }

  // Stores `component` in the field; false when it is not of the field's class.
  bool BindField(TForm& form, TComponent& component) const { return bindField_(form, component); }
  // The handler, called on `form`.
  TNotifyEvent BindMethod(TForm& form) const { return {std::string(name_), bindMethod_(form)}; }

 private:
  std::string_view name_;
  std::string_view fieldClass_;
  std::function<bool(TForm&, TComponent&)> bindField_;
  std::function<std::function<void(TObject*)>(TForm&)> bindMethod_;
};

}  // namespace vantrel
