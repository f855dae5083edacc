#pragma once
// Decoding of the pictures built into the program. Their format is known, so
// the toolkit's image plugins are neither probed nor loaded: that would load
// three libraries at start-up for nothing.

#include <QImage>
#include <string_view>

namespace vantrel::qt {

// A null image when `bytes` is not a picture of `format` ("bmp", "png").
QImage DecodeImage(std::string_view bytes, const char* format);

}  // namespace vantrel::qt
