#pragma once
// The picture of an image control, ready to draw: read from the stored bitmap
// its definition names, with its background colour made transparent when the
// control asks for that.

#include <QImage>

#include "Controls.h"

namespace vantrel::qt {

// A null image when nothing is stored under the name or it is no bitmap.
QImage LoadPicture(const TImage& image);

// `picture` with every pixel of its bottom-left pixel's colour fully
// transparent, as the classic transparent bitmap leaves it unpainted.
QImage WithoutBackground(const QImage& picture);

}  // namespace vantrel::qt
