#pragma once
// The forms backend over Qt 6 Widgets. It makes the QApplication, with a
// program name for argv and nothing else: the program's command line is
// never handed to the toolkit. Where one exists already (tests), it uses it.

#include <QApplication>
#include <memory>

#include "Backend.h"

namespace vantrel::qt {

class QtBackend final : public Backend {
 public:
  QtBackend();
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  std::unique_ptr<NativeWindow> CreateFormWindow(TForm& form, TApplication& app) override;
  void RunMessageLoop(NativeWindow& mainWindow) override;
  void ShowError(std::u16string_view title, std::u16string_view message) override;

 private:
  // QApplication keeps references to argc and argv for its whole life.
  int argc_ = 1;
  char programName_[8] = "vantrel";
  char* argv_[2] = {programName_, nullptr};
  std::unique_ptr<QApplication> ownedApp_;
};

}  // namespace vantrel::qt
