// The start-up benchmarks' lowest reference: the least a Qt 6 program needs
// to show a window of Vantrel's size and title — white ground inside a
// one-pixel blue frame, centred — and nothing else: what Qt itself costs.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "WindowTitle.h"

namespace {

class Bare final : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::blue);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Bare window;
  window.setWindowTitle(QString::fromUtf8(vantrel::test::kWindowTitle));
  window.resize(476, 270);
  window.move(window.screen()->geometry().center() - window.rect().center());
  window.show();
  return app.exec();
}
