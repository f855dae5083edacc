#pragma once
// Forms and the application object. TForm: a top-level window read from its
// definition, with the published members its class lists for the reader; its
// native window is made by the backend and kept here, so that platform calls
// can be given the form's handle. TApplication: the one application object.
// It makes forms from their stored definitions, runs the loop of its backend,
// and is the single place where an exception from a handler is caught and
// shown, so that none crosses a platform callback.

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Classes.h"
#include "Controls.h"
#include "Graphics.h"
#include "Platform.h"

namespace vantrel {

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

  // Called once the definition is read and the published members bound:
  // where a form class sets what its definition cannot hold.
  virtual void Loaded() {}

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

// Reads `text` into `form`, an instance of `className`: makes each control
// it names (owned by the form, under its parent), sets every property, and
// binds the published fields and handlers by name, then calls the form's
// Loaded. Throws EReadError (line, column, what was expected) for a malformed
// text, an unknown class, property or handler, a control whose class does not
// fit its field, two controls of one name or tab order, or a declared field
// the text lacks.
void ReadForm(TForm& form, std::string_view className, std::string_view text,
              std::span<const PublishedMember> published);

// No definition is stored under the name asked for.
class EResNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TApplication {
 public:
  // The program's application: Initialize() asks the platform for the
  // backend.
  TApplication() = default;
  // An application over `backend`, which the caller keeps alive.
  explicit TApplication(Backend& backend) : backend_(&backend) {}
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  // Destroys the forms, their native windows first, then the backend; but
  // leaves them all to the ending process when the process exits from inside
  // Run (a toolkit calls exit() when its display server goes away).
  ~TApplication();

  void Initialize();

  // The main form's window, not a hidden application window, carries the
  // taskbar button.
  bool MainFormOnTaskBar = false;
  // The error box's title.
  std::u16string Title = u"Vantrel";

  // The first form created; closing it ends Run.
  TForm* MainForm() const { return mainForm_; }

  // Makes a T from the definition stored under T's class name in capitals,
  // binding T::Published() by name, then its native window. The first form
  // made becomes the main form. `reference` is set once the form exists.
  template <class T>
  void CreateForm(T*& reference) {
    static_assert(std::is_base_of_v<TForm, T>, "CreateForm makes forms");
    auto form = std::make_unique<T>();
    ReadForm(*form, T::kClassName, FormDefinition(T::kClassName), T::Published());
    T* made = form.get();
    Adopt(std::move(form));
    reference = made;
  }

  // Shows the main form and dispatches events until it is closed; answers
  // the program's exit code: 0, or the toolkit's own when it ended its loop
  // (the display server gone). Without a main form, 0 at once.
  int Run();

  // Runs `work` and catches whatever it throws: the message is shown in the
  // error box and the caller, a native callback, goes on.
  template <class Work>
  void Dispatch(Work&& work) noexcept {
    try {
      std::forward<Work>(work)();
    } catch (...) {
      HandleException();
    }
  }

  // Calls an event's handler, if bound, with `sender`; as above.
  void Dispatch(const TNotifyEvent& event, TObject* sender) noexcept;

 private:
  Backend& TheBackend();
  void Adopt(std::unique_ptr<TForm> form);
  // Shows the exception being handled; must be called inside a catch block.
  void HandleException() noexcept;
  static std::string_view FormDefinition(std::string_view className);

  std::unique_ptr<Backend> ownedBackend_;
  Backend* backend_ = nullptr;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  // True while Run dispatches events.
  bool running_ = false;
};

// The program's application object, there before main runs.
extern TApplication* Application;

}  // namespace vantrel
