#pragma once
// The widget base of the control kinds drawn by our own code (panel, shape,
// image, label): it hands the control's clicks and double-clicks to the core
// through TApplication::Dispatch, and lets them fall through to the parent
// when the control has no handler for them.

#include <QWidget>

#include "Application.h"
#include "Controls.h"

namespace vantrel::qt {

class ControlWidget : public QWidget {
 public:
  ControlWidget(TControl& control, TApplication& app, QWidget* parent);

  TControl& Control() const { return control_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  TControl& control_;
  TApplication& app_;
  bool pressed_ = false;
};

}  // namespace vantrel::qt
