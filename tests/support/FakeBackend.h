#pragma once
// A backend that records what the core asks of it and plays the user's part
// inside the message loop.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Forms.h"
#include "Platform.h"

namespace vantrel::test {

struct ErrorBox {
  std::u16string title;
  std::u16string message;
  friend bool operator==(const ErrorBox&, const ErrorBox&) = default;
};

class FakeBackend final : public Backend {
 public:
  // "create F (main, taskbar)", "show F", "loop F", "destroy F (n controls)", …
  std::vector<std::string> log;
  std::vector<ErrorBox> errors;
  // What the user does while the loop runs; the loop ends when it returns,
  // with `loopCode` (a toolkit's own code when it ended the loop itself).
  std::function<void(TApplication&)> user;
  int loopCode = 0;
  bool failShowError = false;

  std::unique_ptr<NativeWindow> CreateFormWindow(TForm& form, TApplication& app) override {
    std::string entry = "create " + form.Name;
    if (app.MainForm() == &form) entry += " (main";
    if (app.MainForm() == &form && app.MainFormOnTaskBar) entry += ", taskbar";
    if (app.MainForm() == &form) entry += ")";
    log.push_back(entry);
    app_ = &app;
    return std::make_unique<Window>(*this, form);
  }

  int RunMessageLoop(NativeWindow& mainWindow) override {
    log.push_back("loop " + static_cast<Window&>(mainWindow).form.Name);
    if (user) user(*app_);
    return loopCode;
  }

  void ShowError(std::u16string_view title, std::u16string_view message) override {
    if (failShowError) throw std::runtime_error("no error box");
    errors.push_back({std::u16string(title), std::u16string(message)});
  }

 private:
  struct Window final : NativeWindow {
    Window(FakeBackend& b, TForm& f) : backend(b), form(f) {}
    // The form's controls must still be there while their window goes.
    ~Window() override {
      backend.log.push_back("destroy " + form.Name + " (" + std::to_string(form.Components().size()) +
                            " controls)");
    }
    void Show() override { backend.log.push_back("show " + form.Name); }
    void* Handle() const override { return handle; }
    FakeBackend& backend;
    TForm& form;
    int native = 0;
    void* handle = &native;
  };

  TApplication* app_ = nullptr;
};

}  // namespace vantrel::test
