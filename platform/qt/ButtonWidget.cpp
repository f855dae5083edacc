// A button: a native push button whose click goes to the control's OnClick.
#include <QPushButton>

#include "ControlWidgets.h"
#include "QtText.h"

namespace vantrel::qt {

QWidget* MakeButtonWidget(TButton& button, TApplication& app, QWidget* parent) {
  auto* push = new QPushButton(ToQString(button.Caption), parent);
  // Neither default nor cancel button: Enter and Esc do not press it.
  push->setAutoDefault(false);
  push->setDefault(false);
  push->setFocusPolicy(button.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  QObject::connect(push, &QPushButton::clicked, push,
                   [&button, &app] { app.Dispatch(button.OnClick, &button); });
  return push;
}

}  // namespace vantrel::qt
