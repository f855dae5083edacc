// An image: its picture placed in the box by FitPicture, smoothly scaled; a
// transparent picture's background pixels stay unpainted. Only the picture
// as drawn is kept: it is made again when the box changes size, which
// happens only when the window's density does.
#include <QPainter>

#include "ControlWidgets.h"
#include "PictureImage.h"

namespace vantrel::qt {
namespace {

class ImageWidget final : public ControlWidget {
 public:
  ImageWidget(TImage& image, TApplication& app, QWidget* parent)
      : ControlWidget(image, app, parent), image_(image) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (placedFor_ != size()) {
      placedFor_ = size();
      placed_ = PlacePicture(image_, size());
    }
    if (placed_.image.isNull()) return;
    QPainter painter(this);
    painter.drawImage(placed_.origin, placed_.image);
  }

 private:
  TImage& image_;
  QSize placedFor_;
  PlacedPicture placed_;
};

}  // namespace

QWidget* MakeImageWidget(TImage& image, TApplication& app, QWidget* parent) {
  return new ImageWidget(image, app, parent);
}

}  // namespace vantrel::qt
