// The reference for the start-up benchmark: the least a Qt 6 program needs
// to show a window like Vantrel's — same title and size, white ground inside
// a one-pixel blue frame, centred — and nothing else. Given the argument
// "texts", it also draws Vantrel's eight texts in the fonts Vantrel uses on
// Linux, as plain text: what the window's text alone costs.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <cstring>

#include "WindowTitle.h"

namespace {

class Bare final : public QWidget {
 public:
  explicit Bare(bool texts) : texts_(texts) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::blue);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!texts_) return;
    painter.setPen(Qt::black);
    QFont buttons(QStringLiteral("Liberation Sans Narrow"));
    buttons.setPixelSize(24);
    painter.setFont(buttons);
    const char* presets[] = {"800 x 600",   "1024 x 768",  "1280 x 720",
                             "1280 x 1024", "1920 x 1080", "2560 x 1440"};
    for (int i = 0; i < 6; ++i)
      painter.drawText(QRect(16 + (i % 2) * 223, 16 + (i / 2) * 55, 217, 49), Qt::AlignCenter,
                       QString::fromLatin1(presets[i]));
    QFont gpu(QStringLiteral("AR PL UKai TW"));
    gpu.setPixelSize(32);
    painter.setFont(gpu);
    painter.setPen(Qt::cyan);
    painter.drawText(QPoint(68, 232), QString::fromUtf8("支持GPU通用公共授權"));
    QFont address(QStringLiteral("Liberation Sans"));
    address.setPixelSize(24);
    painter.setFont(address);
    painter.setPen(Qt::green);
    painter.drawText(QPoint(68, 262), QStringLiteral("www.zorvik.example"));
  }

 private:
  bool texts_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Bare window(argc > 1 && std::strcmp(argv[1], "texts") == 0);
  window.setWindowTitle(QString::fromUtf8(vantrel::test::kWindowTitle));
  window.resize(476, 270);
  window.move(window.screen()->geometry().center() - window.rect().center());
  window.show();
  return app.exec();
}
