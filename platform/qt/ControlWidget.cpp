/*
 * Turns left-button events into the control's handlers, with pressed_ carrying a press over to its
 * release. Ignored events go on to the parent widget.
 */
#include "ControlWidget.h"

#include <QMouseEvent>

namespace vantrel::qt {

ControlWidget::ControlWidget(TControl& control, TApplication& app, QWidget* parent)
    : QWidget(parent), control_(control), app_(app) {}

void ControlWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !(control_.OnClick || control_.OnDblClick)) {
    event->ignore();
    return;
  }
  pressed_ = true;
}

// A click is a press and a release of the left button over the control.
void ControlWidget::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (!click || !control_.OnClick) {
    event->ignore();
    return;
  }
  app_.Dispatch(control_.OnClick, &control_);
}

void ControlWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends the second press of a double-click here instead of to mousePressEvent, so pressed_
  // stays false and the release after it raises no second OnClick.
  if (event->button() != Qt::LeftButton || !control_.OnDblClick) {
    event->ignore();
    return;
  }
  app_.Dispatch(control_.OnDblClick, &control_);
}

}  // namespace vantrel::qt
