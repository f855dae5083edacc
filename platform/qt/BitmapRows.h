#pragma once
// The rows of a Windows bitmap file read one at a time from a gzip stream,
// for the plain kind the logo is: uncompressed, 24 or 32 bits a pixel,
// stored bottom-up. Other kinds are left to the toolkit's reader.

#include <QRgb>
#include <vector>

#include "GzipStream.h"

namespace vantrel::qt {

class BitmapRows {
 public:
  // Reads the headers; Valid() is false when the stream holds no bitmap of
  // the plain kind or one too large to show.
  explicit BitmapRows(GzipStream& stream);

  bool Valid() const { return width_ > 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The next row up, the bottom one first, as opaque 0xFFRRGGBB pixels
  // (Width() of them); false when the stream is cut short or broken.
  bool NextRow(QRgb* out);

 private:
  GzipStream& stream_;
  int width_ = 0;
  int height_ = 0;
  int bytesPerPixel_ = 0;
  std::vector<unsigned char> row_;
};

}  // namespace vantrel::qt
