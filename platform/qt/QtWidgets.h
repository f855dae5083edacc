#pragma once
// The widgets of a form under Qt: the form's top-level widget, and one widget
// per control by kind (button, label, panel, shape, image). Widgets are in
// device-independent pixels: the core's layout at 96 dpi, Qt scales.

#include <QWidget>
#include <functional>

#include "Forms.h"
#include "Controls.h"

namespace vantrel::qt {

// A form's top-level widget: its ground, and the hooks its window needs on a
// resize and on closing.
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

// The widget of `control`'s kind under `parent` (which owns it), with the
// settings every kind shares: name, font, hint. Throws for an unknown kind.
QWidget* MakeControlWidget(TControl& control, TApplication& app, QWidget* parent);

// The control a widget drawn by our own code shows (panel, shape, image,
// label); null for any other object.
const TControl* DrawnControl(const QObject* object);

// Does what a double-click on a drawn widget does (for those who cannot
// double-click); false, doing nothing, when its control has no OnDblClick.
bool DoubleClick(QObject* object);

}  // namespace vantrel::qt
