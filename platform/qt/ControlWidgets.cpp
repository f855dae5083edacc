/*
 * Builds a control's widget in two steps: the first cast that matches picks the maker for its
 * kind, then the name, font and hint are set on the result.
 */
#include "ControlWidgets.h"

#include <stdexcept>
#include <string>

#include "Layout.h"
#include "QtFonts.h"
#include "QtText.h"

namespace vantrel::qt {
namespace {

QWidget* MakeOfKind(TControl& control, TApplication& app, QWidget* parent) {
  if (auto* c = dynamic_cast<TPanel*>(&control)) return MakePanelWidget(*c, app, parent);
  if (auto* c = dynamic_cast<TShape*>(&control)) return MakeShapeWidget(*c, app, parent);
  if (auto* c = dynamic_cast<TButton*>(&control)) return MakeButtonWidget(*c, app, parent);
  if (auto* c = dynamic_cast<TImage*>(&control)) return MakeImageWidget(*c, app, parent);
  if (auto* c = dynamic_cast<TLabel*>(&control)) return MakeLabelWidget(*c, app, parent);
  // A new control kind needs a cast of its own above, or it ends here.
  throw std::logic_error("no widget for a " + std::string(control.ClassName()));
}

}  // namespace

QWidget* MakeControlWidget(TControl& control, TApplication& app, QWidget* parent) {
  QWidget* widget = MakeOfKind(control, app, parent);
  widget->setObjectName(QString::fromStdString(control.Name));
  // LabelWidget paints with font(), so this is where a label's text gets its font.
  widget->setFont(ToQFont(FontAt(control, 96)));
  if (control.EffectiveShowHint() && !control.Hint.empty()) widget->setToolTip(ToQString(control.Hint));
  return widget;
}

}  // namespace vantrel::qt
