// An image: its picture placed in the box by FitPicture, smoothly scaled; a
// transparent picture's background pixels stay unpainted.
#include <QPainter>

#include "ControlWidgets.h"
#include "ImageFit.h"
#include "PictureImage.h"

namespace vantrel::qt {
namespace {

class ImageWidget final : public ControlWidget {
 public:
  ImageWidget(TImage& image, TApplication& app, QWidget* parent)
      : ControlWidget(image, app, parent), image_(image), picture_(LoadPicture(image)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (picture_.isNull()) return;
    const TRect r = FitPicture({picture_.width(), picture_.height()}, {width(), height()},
                               {image_.Stretch, image_.Proportional, image_.Center});
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(r.Left, r.Top, r.Width, r.Height), picture_);
  }

 private:
  TImage& image_;
  QImage picture_;
};

}  // namespace

QWidget* MakeImageWidget(TImage& image, TApplication& app, QWidget* parent) {
  return new ImageWidget(image, app, parent);
}

}  // namespace vantrel::qt
