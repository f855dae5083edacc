#pragma once
// The forms backend over Qt 6 Widgets. It makes the QApplication, with a
// program name for argv and nothing else: the program's command line is
// never handed to the toolkit. Where one exists already (tests), it uses it.
// When the loop ends, the windows are destroyed (as closing the main window
// does on Windows) and its own QApplication with them, before main returns:
// Qt cannot be torn down from the static destructors that end the program.

#include <QApplication>
#include <memory>
#include <vector>

#include "Platform.h"

namespace vantrel::qt {

class QtFormWindow;

class QtBackend final : public Backend {
 public:
  QtBackend();
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  std::unique_ptr<NativeWindow> CreateFormWindow(TForm& form, TApplication& app) override;
  int RunMessageLoop(NativeWindow& mainWindow) override;
  void ShowError(std::u16string_view title, std::u16string_view message) override;

  void Register(QtFormWindow* window);
  void Unregister(QtFormWindow* window);

 private:
  void EnsureApplication();
  // The settings the program's QApplication needs.
  static void Configure();

  // QApplication keeps references to argc and argv for its whole life.
  int argc_ = 1;
  char programName_[8] = "vantrel";
  char* argv_[2] = {programName_, nullptr};
  std::unique_ptr<QApplication> ownedApp_;
  std::vector<QtFormWindow*> windows_;
  // True while QApplication::exec runs: a destructor that sees it is the
  // process ending from inside the loop (Qt 6.4 and 6.8 call exit when the X
  // server goes away; Qt 6.11 ends the loop with an error code instead).
  bool looping_ = false;
};

}  // namespace vantrel::qt
