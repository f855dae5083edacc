/*
 * Sets up a form's window from its definition and passes resizes and closes on to the hooks
 * through TApplication::Dispatch. A hook left unset is skipped.
 */
#include "FormWidget.h"

#include <QCloseEvent>

#include "QtColors.h"
#include "QtText.h"

namespace vantrel::qt {
namespace {

// Title-bar buttons from BorderIcons: without biSystemMenu there are none.
Qt::WindowFlags FlagsFor(const TForm& form) {
  // CustomizeWindowHint drops the default title-bar buttons, so that only those added below are
  // asked for.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (form.BorderIcons.Contains(TBorderIcon::biSystemMenu)) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form.BorderIcons.Contains(TBorderIcon::biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
    if (form.BorderIcons.Contains(TBorderIcon::biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
  }
  return flags;
}

}  // namespace

FormWidget::FormWidget(TForm& form, TApplication& app) : QWidget(nullptr, FlagsFor(form)), app_(app) {
  setObjectName(QString::fromStdString(form.Name));
  setWindowTitle(ToQString(form.Caption));
  QPalette ground = palette();
  ground.setColor(QPalette::Window, ToQColor(form.EffectiveColor(), palette()));
  setPalette(ground);
  // Makes Qt fill the window with the palette colour set above, which shows through children that
  // paint no background.
  setAutoFillBackground(true);
}

void FormWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResized) app_.Dispatch(onResized);
}

void FormWidget::closeEvent(QCloseEvent* event) {
  // The close is accepted before the hook runs, and the hook gets no event with which to refuse
  // it.
  event->accept();
  if (onClosed) app_.Dispatch(onClosed);
}

}  // namespace vantrel::qt
