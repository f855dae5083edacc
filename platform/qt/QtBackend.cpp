#include "QtBackend.h"

#include <QMessageBox>
#include <QPointer>
#include <stdexcept>

#include "QtAccessibility.h"
#include "QtFormWindow.h"
#include "QtConversions.h"
#include "StartFailure.h"
#include "QtPictures.h"

namespace vantrel::qt {

QtBackend::QtBackend() {
  if (QApplication::instance())
    Configure();
  else
    EnsureApplication();
}

QtBackend::~QtBackend() {
  if (looping_) {
    // Ending inside the toolkit's own dispatch: tearing Qt down from here
    // crashes, and the process is going anyway.
    static_cast<void>(ownedApp_.release());
    return;
  }
  for (QtFormWindow* window : windows_) window->DestroyWidgets();
}

void QtBackend::EnsureApplication() {
  if (QApplication::instance()) return;
  {
    const StartFailure guard;
    ownedApp_ = std::make_unique<QApplication>(argc_, argv_);
  }
  Configure();
}

void QtBackend::Configure() {
  // The main form's closing ends the loop, whatever other windows are open.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(ProgramIcon());
  // Desktops match the windows to res/vantrel.desktop by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("vantrel"));
  InstallAccessibility();
}

void QtBackend::Register(QtFormWindow* window) { windows_.push_back(window); }

void QtBackend::Unregister(QtFormWindow* window) { std::erase(windows_, window); }

std::unique_ptr<NativeWindow> QtBackend::CreateFormWindow(TForm& form, TApplication& app) {
  EnsureApplication();
  return std::make_unique<QtFormWindow>(form, app, *this);
}

int QtBackend::RunMessageLoop(NativeWindow& mainWindow) {
  auto* window = dynamic_cast<QtFormWindow*>(&mainWindow);
  if (!window) throw std::logic_error("not a window of the Qt backend");
  int code = 0;
  if (window->Handle() && !window->Widget().isHidden()) {
    looping_ = true;
    // The main window's closing quits with 0; Qt 6.11 quits with the X
    // connection's error code (not 0) when its server goes away.
    code = QApplication::exec();
    looping_ = false;
  }
  for (QtFormWindow* w : windows_) w->DestroyWidgets();
  ownedApp_.reset();
  return code;
}

void QtBackend::ShowError(std::u16string_view title, std::u16string_view message) {
  EnsureApplication();
  const QPointer<QWidget> window = QApplication::activeWindow();
  QMessageBox::critical(window, ToQString(title), ToQString(message));
  // The focus goes back to the window the box came from, where it was, also
  // on an X server with no window manager to hand it back.
  if (window) window->activateWindow();
}

}  // namespace vantrel::qt
