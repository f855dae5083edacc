#include "PictureImage.h"

#include "BitmapResources.h"

namespace vantrel::qt {

QImage LoadPicture(const TImage& image) {
  const std::string_view bytes = FindBitmapResource(image.Picture.ResourceName);
  if (bytes.empty()) return {};
  QImage picture = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                    static_cast<int>(bytes.size()), "BMP");
  if (picture.isNull()) return {};
  return image.Transparent ? WithoutBackground(picture) : picture;
}

QImage WithoutBackground(const QImage& picture) {
  if (picture.isNull()) return picture;
  QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QRgb background = out.pixel(0, out.height() - 1) | 0xFF000000u;
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if ((line[x] | 0xFF000000u) == background) line[x] = qRgba(0, 0, 0, 0);
  }
  return out;
}

}  // namespace vantrel::qt
