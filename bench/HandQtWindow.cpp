// The start-up benchmark's floor on Linux: Vantrel's window written by hand
// against Qt 6 Widgets, with no window definition, no forms layer and no
// display service. The same controls as the definition holds (four 1-pixel
// blue shapes round a bevelled panel holding six push buttons, and a panel
// of a logo and a panel of two labels), with the same sizes, fonts, colours,
// title, icon and place, drawn the same to the pixel, the logo read from the
// same stored bytes. What shows, and nothing else: no handler is connected.
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QBuffer>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "HandLogo.h"
#include "Pictures.h"
#include "WindowTitle.h"

namespace {

// A panel with a raised one-pixel bevel; its parent's ground shows inside.
class Bevelled final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int w = width(), h = height();
    const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
    painter.fillRect(0, 0, w - 1, 1, light);
    painter.fillRect(0, 0, 1, h - 1, light);
    painter.fillRect(0, h - 1, w, 1, dark);
    painter.fillRect(w - 1, 0, 1, h, dark);
  }
};

// One line of text at the top left, over the parent's ground.
class Text final : public QWidget {
 public:
  Text(const QString& text, const QFont& font, QColor colour, QWidget* parent)
      : QWidget(parent), text_(text), colour_(colour) {
    setFont(font);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(colour_);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text_);
  }

 private:
  QString text_;
  QColor colour_;
};

// The logo from the stored bitmap file (gzip-compressed, 24 bits, bottom-up),
// inflated a row at a time: the whole bitmap is never held.
QImage Logo(std::string_view stored, QSize box) {
  z_stream stream{};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
  stream.avail_in = static_cast<uInt>(stored.size());
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return {};
  const auto read = [&stream](void* to, std::size_t size) {
    stream.next_out = static_cast<Bytef*>(to);
    stream.avail_out = static_cast<uInt>(size);
    while (stream.avail_out > 0)
      if (inflate(&stream, Z_NO_FLUSH) != Z_OK) break;
    return stream.avail_out == 0;
  };
  unsigned char headers[54];
  std::int32_t width = 0, height = 0;
  std::uint32_t rowsAt = 0;
  if (read(headers, sizeof headers)) {
    std::memcpy(&rowsAt, headers + 10, 4);
    std::memcpy(&width, headers + 18, 4);
    std::memcpy(&height, headers + 22, 4);
  }
  std::vector<unsigned char> row(static_cast<std::size_t>(std::max(width, 0) * 3 + 3) / 4 * 4);
  bool ok = width > 0 && height > 0 && rowsAt >= sizeof headers;
  for (std::uint32_t skip = ok ? rowsAt - static_cast<std::uint32_t>(sizeof headers) : 0; ok && skip > 0;) {
    const std::size_t piece = std::min<std::size_t>(skip, row.size());
    ok = read(row.data(), piece);
    skip -= static_cast<std::uint32_t>(piece);
  }
  const vantrel::bench::ShrunkLogo logo =
      vantrel::bench::ShrinkLogo(ok ? width : 0, height, box.width(), box.height(),
                                 [&]() -> const unsigned char* { return read(row.data(), row.size()) ? row.data() : nullptr; });
  inflateEnd(&stream);
  if (logo.pixels.empty()) return {};
  return QImage(reinterpret_cast<const uchar*>(logo.pixels.data()), logo.width, logo.height,
                static_cast<qsizetype>(logo.width) * 4, QImage::Format_ARGB32_Premultiplied)
      .copy();
}

class Picture final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (picture_.isNull()) picture_ = Logo(vantrel::res::logo_bmp_gz(), size());
    QPainter(this).drawImage(0, 0, picture_);
  }

 private:
  QImage picture_;
};

QIcon ProgramIcon() {
  QIcon icon;
  for (auto png : {&vantrel::res::icon_16_png, &vantrel::res::icon_24_png, &vantrel::res::icon_32_png,
                   &vantrel::res::icon_48_png, &vantrel::res::icon_256_png}) {
    QByteArray bytes = QByteArray::fromRawData(png().data(), static_cast<qsizetype>(png().size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}

QWidget* Shape(QWidget* parent, int x, int y, int w, int h) {
  auto* shape = new QWidget(parent);
  QPalette blue = shape->palette();
  blue.setColor(QPalette::Window, Qt::blue);
  shape->setPalette(blue);
  shape->setAutoFillBackground(true);
  shape->setGeometry(x, y, w, h);
  return shape;
}

QFont Font(const char* family, int pixels) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("vantrel"));

  QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint);
  window.setWindowTitle(QString::fromUtf8(vantrel::test::kWindowTitle));
  QPalette white = window.palette();
  white.setColor(QPalette::Window, Qt::white);
  window.setPalette(white);
  window.setAutoFillBackground(true);
  window.resize(476, 270);

  Shape(&window, 0, 0, 476, 1);
  Shape(&window, 0, 269, 476, 1);
  Shape(&window, 475, 1, 1, 268);
  Shape(&window, 0, 1, 1, 268);
  auto* panel3 = new Bevelled(&window);
  panel3->setGeometry(1, 1, 474, 268);
  const char* presets[] = {"800 x 600", "1024 x 768", "1280 x 720", "1280 x 1024", "1920 x 1080", "2560 x 1440"};
  const QFont narrow = Font("Liberation Sans Narrow", 24);
  for (int i = 0; i < 6; ++i) {
    auto* button = new QPushButton(QString::fromLatin1(presets[i]), panel3);
    button->setFont(narrow);
    button->setAutoDefault(true);
    button->setGeometry(16 + i % 2 * 223, 16 + i / 2 * 55, 217, 49);
    if (i == 0) button->setFocus();
  }
  auto* panel1 = new QWidget(panel3);
  panel1->setGeometry(1, 191, 472, 76);
  auto* logo = new Picture(panel1);
  logo->setGeometry(0, 0, 67, 76);
  logo->setToolTip(QString::fromUtf8("Double Click 進入Zorvik"));
  auto* panel2 = new QWidget(panel1);
  panel2->setGeometry(67, 0, 405, 76);
  // Both labels sit on the panel's bottom edge, each as tall as its text.
  const QFont address = Font("Liberation Sans", 24), gpu = Font("AR PL UKai TW", 32);
  const int addressHeight = QFontMetrics(address).height(), gpuHeight = QFontMetrics(gpu).height();
  (new Text(QStringLiteral("www.zorvik.example"), address, QColor(0, 255, 0), panel2))
      ->setGeometry(0, 76 - addressHeight, 405, addressHeight);
  (new Text(QString::fromUtf8("支持GPU通用公共授權"), gpu, QColor(0, 255, 255), panel2))
      ->setGeometry(0, 76 - addressHeight - gpuHeight, 405, gpuHeight);

  const QRect area = window.screen()->availableGeometry();
  window.move(area.x() + (area.width() - window.width()) / 2, area.y() + (area.height() - window.height()) / 2);
  window.show();
  window.activateWindow();
  return app.exec();
}
