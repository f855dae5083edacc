// A label: one line of text at the top left of its box, in its font and
// colour, over its parent's background when transparent.
#include <QPainter>

#include "ControlWidgets.h"
#include "QtColors.h"
#include "QtText.h"

namespace vantrel::qt {
namespace {

class LabelWidget final : public ControlWidget {
 public:
  LabelWidget(TLabel& label, TApplication& app, QWidget* parent)
      : ControlWidget(label, app, parent), label_(label) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!label_.Transparent) painter.fillRect(rect(), ToQColor(label_.EffectiveColor(), palette()));
    painter.setFont(font());
    painter.setPen(ToQColor(label_.EffectiveFont().Color, palette()));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     ToQString(label_.Caption));
  }

 private:
  TLabel& label_;
};

}  // namespace

QWidget* MakeLabelWidget(TLabel& label, TApplication& app, QWidget* parent) {
  return new LabelWidget(label, app, parent);
}

}  // namespace vantrel::qt
