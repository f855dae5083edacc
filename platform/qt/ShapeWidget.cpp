// A shape: a rectangle outlined with its pen, pixel exact (a one-pixel shape
// is all pen), filled with its brush.
#include <QPainter>

#include "ControlWidgets.h"
#include "QtColors.h"

namespace vantrel::qt {
namespace {

class ShapeWidget final : public ControlWidget {
 public:
  ShapeWidget(TShape& shape, TApplication& app, QWidget* parent)
      : ControlWidget(shape, app, parent), shape_(shape) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int pen = std::max(0, shape_.Pen.Width);
    painter.fillRect(rect(), ToQColor(shape_.Pen.Color, palette()));
    const QRect inside = rect().adjusted(pen, pen, -pen, -pen);
    if (inside.isValid()) painter.fillRect(inside, ToQColor(shape_.Brush.Color, palette()));
  }

 private:
  TShape& shape_;
};

}  // namespace

QWidget* MakeShapeWidget(TShape& shape, TApplication& app, QWidget* parent) {
  return new ShapeWidget(shape, app, parent);
}

}  // namespace vantrel::qt
