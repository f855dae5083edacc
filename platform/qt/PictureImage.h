#pragma once
// The picture of an image control, ready to draw: read from the bitmap its
// definition names (stored gzip-compressed), with its background colour made
// transparent when the control asks for that, placed and smoothly scaled in
// its box. A picture drawn smaller than stored, as the logo always is, is
// shrunk row by row as it is read: the whole bitmap is never in memory.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <string_view>

#include "Controls.h"
#include "ImageFit.h"

namespace vantrel::qt {

struct PlacedPicture {
  QPoint origin;  // in the box
  QImage image;   // null when there is nothing to draw
};

PlacedPicture PlacePicture(const TImage& image, QSize box);

// The same for a gzip-compressed bitmap file.
PlacedPicture PlacePicture(std::string_view stored, PictureFit fit, bool transparent, QSize box);

// The whole picture at its own size; null when nothing is stored under the
// name or it is no bitmap.
QImage LoadPicture(const TImage& image);
QImage LoadPicture(std::string_view stored, bool transparent);

}  // namespace vantrel::qt
