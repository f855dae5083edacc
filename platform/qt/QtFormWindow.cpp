#include "QtFormWindow.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QScreen>

#include "QtConversions.h"
#include "QtWidgets.h"
#include "QtBackend.h"
#include "Layout.h"

namespace vantrel::qt {
namespace {

// Qt's device-independent pixels are 96-dpi design units.
constexpr int kDpi = 96;

}  // namespace

QtFormWindow::QtFormWindow(TForm& form, TApplication& app, QtBackend& backend)
    : form_(form), app_(app), backend_(backend), widget_(std::make_unique<FormWidget>(form, app)) {
  MakeWidgets(form_, widget_.get());
  SetTabOrder();
  const TSize client = ClientSizeAt(form_, kDpi);
  widget_->resize(client.Width, client.Height);
  const bool sizeable = form_.BorderStyle == TFormBorderStyle::bsSizeable ||
                        form_.BorderStyle == TFormBorderStyle::bsSizeToolWin;
  if (!sizeable) widget_->setFixedSize(client.Width, client.Height);
  Relayout();
  widget_->onResized = [this] { Relayout(); };
  if (app_.MainForm() == &form_) widget_->onClosed = [] { QCoreApplication::quit(); };
  backend_.Register(this);
}

// Called while the controls the widgets show still exist.
QtFormWindow::~QtFormWindow() {
  backend_.Unregister(this);
  DestroyWidgets();
}

void QtFormWindow::DestroyWidgets() {
  if (!widget_) return;
  widget_->onResized = nullptr;
  widget_->onClosed = nullptr;
  widgets_.clear();
  widget_.reset();
}

void QtFormWindow::MakeWidgets(TWinControl& parent, QWidget* parentWidget) {
  for (TControl* control : parent.Controls()) {
    QWidget* widget = MakeControlWidget(*control, app_, parentWidget);
    widgets_[control] = widget;
    if (auto* container = dynamic_cast<TWinControl*>(control)) MakeWidgets(*container, widget);
  }
}

void QtFormWindow::SetTabOrder() {
  QWidget* previous = nullptr;
  for (const TWinControl* control : TabSequence(form_)) {
    QWidget* widget = WidgetOf(*control);
    if (previous && widget) QWidget::setTabOrder(previous, widget);
    if (!previous && widget) widget->setFocus();  // the first takes the focus on showing
    if (widget) previous = widget;
  }
}

QWidget* QtFormWindow::WidgetOf(const TControl& control) const {
  const auto it = widgets_.find(&control);
  return it == widgets_.end() ? nullptr : it->second;
}

std::optional<TSize> QtFormWindow::TextExtent(std::u16string_view text, const TFont& font) {
  const QFontMetrics metrics(ToQFont(font));
  return TSize{metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void QtFormWindow::Relayout() {
  for (const Placement& p : LayOut(form_, {widget_->width(), widget_->height()}, kDpi, this))
    if (QWidget* widget = WidgetOf(*p.Control))
      widget->setGeometry(p.Rect.Left, p.Rect.Top, p.Rect.Width, p.Rect.Height);
}

// Centred on the work area of the screen it opens on (the screen less the
// panels and docks the desktop reserves, as Windows centres on its monitor's
// work area) for poScreenCenter, and for poMainFormCenter on the main form
// (there is no main form to centre on); elsewhere where Qt puts it.
void QtFormWindow::PlaceFirstTime() {
  const bool centred = form_.Position == TPosition::poScreenCenter ||
                       form_.Position == TPosition::poDesktopCenter ||
                       form_.Position == TPosition::poMainFormCenter;
  if (!centred) return;
  QScreen* screen = widget_->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  widget_->move(area.x() + (area.width() - widget_->width()) / 2,
                area.y() + (area.height() - widget_->height()) / 2);
}

void QtFormWindow::Show() {
  if (!widget_) return;
  if (!shown_) PlaceFirstTime();
  shown_ = true;
  widget_->show();
  widget_->activateWindow();
}

}  // namespace vantrel::qt
