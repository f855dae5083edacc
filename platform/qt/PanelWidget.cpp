// A panel: a container that shows its parent's background while it draws the
// parent's background (visual styles are always on here), else its colour.
#include <QPainter>

#include "ControlWidgets.h"
#include "QtColors.h"
#include "QtText.h"

namespace vantrel::qt {
namespace {

class PanelWidget final : public ControlWidget {
 public:
  PanelWidget(TPanel& panel, TApplication& app, QWidget* parent)
      : ControlWidget(panel, app, parent), panel_(panel) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!panel_.ParentBackground) painter.fillRect(rect(), ToQColor(panel_.EffectiveColor(), palette()));
    if (!panel_.Caption.empty()) {
      painter.setPen(ToQColor(panel_.EffectiveFont().Color, palette()));
      painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, ToQString(panel_.Caption));
    }
  }

 private:
  TPanel& panel_;
};

}  // namespace

QWidget* MakePanelWidget(TPanel& panel, TApplication& app, QWidget* parent) {
  return new PanelWidget(panel, app, parent);
}

}  // namespace vantrel::qt
