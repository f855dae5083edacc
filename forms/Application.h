#pragma once
// TApplication: the one application object. It makes forms from their stored
// definitions, runs the loop of its backend, and is the single place where
// an exception from a handler is caught and shown, so that none crosses a
// platform callback.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Classes.h"
#include "Forms.h"
#include "FormReader.h"
#include "Platform.h"

namespace vantrel {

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
  // Destroys the forms, their native windows first, then the backend.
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
    AddForm(std::move(form));
    reference = made;
  }

  // Shows the main form and dispatches events until it is closed.
  void Run();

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
  void AddForm(std::unique_ptr<TForm> form);
  // Shows the exception being handled; must be called inside a catch block.
  void HandleException() noexcept;
  static std::string_view FormDefinition(std::string_view className);

  std::unique_ptr<Backend> ownedBackend_;
  Backend* backend_ = nullptr;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
};

// The program's application object, there before main runs.
extern TApplication* Application;

}  // namespace vantrel
