#include "QtBackend.h"

#include <QMessageBox>
#include <stdexcept>

#include "QtFonts.h"
#include "QtFormWindow.h"
#include "QtText.h"
#include "WindowIcon.h"

namespace vantrel::qt {

QtBackend::QtBackend() {
  if (!QApplication::instance()) ownedApp_ = std::make_unique<QApplication>(argc_, argv_);
  // The main form's closing ends the loop, whatever other windows are open.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(ProgramIcon());
  InstallFontSubstitutes();
}

QtBackend::~QtBackend() = default;

std::unique_ptr<NativeWindow> QtBackend::CreateFormWindow(TForm& form, TApplication& app) {
  return std::make_unique<QtFormWindow>(form, app);
}

void QtBackend::RunMessageLoop(NativeWindow& mainWindow) {
  auto* window = dynamic_cast<QtFormWindow*>(&mainWindow);
  if (!window) throw std::logic_error("not a window of the Qt backend");
  if (window->Widget().isHidden()) return;  // closed already: nothing would end the loop
  QApplication::exec();
}

void QtBackend::ShowError(std::u16string_view title, std::u16string_view message) {
  QMessageBox::critical(QApplication::activeWindow(), ToQString(title), ToQString(message));
}

}  // namespace vantrel::qt
