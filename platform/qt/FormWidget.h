#pragma once
// A form's top-level widget: its ground, and the hooks its window needs on a
// resize and on closing.

#include <QWidget>
#include <functional>

#include "Application.h"
#include "Forms.h"

namespace vantrel::qt {

class FormWidget final : public QWidget {
 public:
  FormWidget(TForm& form, TApplication& app);

  std::function<void()> onResized;
  std::function<void()> onClosed;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TApplication& app_;
};

}  // namespace vantrel::qt
