#include "Forms.h"

#include <cctype>

#include "FormReader.h"
#include "Platform.h"
#include "Utf.h"

namespace vantrel {

TForm::TForm() {
  Color = clBtnFace;
  ParentFont = false;
  ParentShowHint = false;
}

TForm::~TForm() { DestroyHandle(); }

void* TForm::Handle() const { return window_ ? window_->Handle() : nullptr; }

void TForm::AttachWindow(std::unique_ptr<NativeWindow> window) { window_ = std::move(window); }

void TForm::DestroyHandle() { window_.reset(); }

void TForm::Show() {
  if (window_) window_->Show();
}

namespace {

TApplication theApplication;

}  // namespace

TApplication* Application = &theApplication;

TApplication::~TApplication() {
  if (running_) {
    // exit() was called inside the loop, so this is a static destructor of
    // the ending process: tearing the windows down now waits on a toolkit
    // whose display is gone (Qt 6.8 never returns from it). The process
    // takes everything with it.
    for (auto& form : forms_) static_cast<void>(form.release());
    static_cast<void>(ownedBackend_.release());
    return;
  }
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) (*it)->DestroyHandle();
  forms_.clear();
}

void TApplication::Initialize() { TheBackend(); }

Backend& TApplication::TheBackend() {
  if (!backend_) {
    ownedBackend_ = ThePlatform().CreateBackend();
    backend_ = ownedBackend_.get();
  }
  return *backend_;
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  const bool first = mainForm_ == nullptr;
  if (first) mainForm_ = form.get();
  try {
    form->AttachWindow(TheBackend().CreateFormWindow(*form, *this));
  } catch (...) {
    if (first) mainForm_ = nullptr;
    throw;
  }
  forms_.push_back(std::move(form));
}

int TApplication::Run() {
  if (!mainForm_ || !mainForm_->Window()) return 0;
  mainForm_->Show();
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
  } running(running_);
  return TheBackend().RunMessageLoop(*mainForm_->Window());
}

void TApplication::Dispatch(const TNotifyEvent& event, TObject* sender) noexcept {
  if (event) Dispatch([&] { event.Handler(sender); });
}

void TApplication::HandleException() noexcept {
  try {
    std::u16string message = u"Unknown exception";
    try {
      throw;
    } catch (const std::exception& e) {
      message = ToUtf16(e.what());
    } catch (...) {
    }
    // The classic default handling ends the text with a full stop unless
    // it ends in one already (or in a character ordered before it).
    if (!message.empty() && message.back() > u'.') message += u'.';
    TheBackend().ShowError(Title, message);
  } catch (...) {
    // Nothing is left to show it with; the loop goes on all the same.
  }
}

std::string_view TApplication::FormDefinition(std::string_view className) {
  std::string name;
  for (const char c : className) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (const auto text = ThePlatform().StoredResource(name)) return *text;
  throw EResNotFound("Resource " + name + " not found");
}

}  // namespace vantrel
