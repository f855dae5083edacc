#include "Forms.h"

#include "Platform.h"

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

}  // namespace vantrel
