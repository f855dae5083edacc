#pragma once
// The main window as the program makes it, from its stored definition, over
// the Qt backend's widgets on the offscreen platform, with fake display and
// URL services.

#include <gtest/gtest.h>

#include <QWidget>
#include <stdexcept>
#include <string>

#include "Forms.h"
#include "FakePlatform.h"
#include "QtBackend.h"
#include "QtFormWindow.h"
#include "ufVantrel.h"

namespace vantrel::test {

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() { app.CreateForm(form); }

  qt::QtFormWindow& Window() const { return dynamic_cast<qt::QtFormWindow&>(*form->Window()); }
  QWidget& TopLevel() const { return Window().Widget(); }

  // The widget showing the control `name`.
  QWidget& WidgetNamed(const std::string& name) const {
    auto* widget = TopLevel().findChild<QWidget*>(QString::fromStdString(name));
    if (!widget) throw std::runtime_error("no widget " + name);
    return *widget;
  }
  TControl& ControlNamed(const std::string& name) const {
    auto* control = dynamic_cast<TControl*>(form->FindComponent(name));
    if (!control) throw std::runtime_error("no control " + name);
    return *control;
  }

  // Shown where the program shows it, and active, so that keys reach it.
  void ShowActive();

  FakePlatform& platform = ResetPlatform();
  FakeDisplayService& display = platform.display;
  std::vector<UrlCall>& urlCalls = platform.urlCalls;
  qt::QtBackend backend;
  TApplication app{backend};
  TForm70* form = nullptr;
};

}  // namespace vantrel::test
