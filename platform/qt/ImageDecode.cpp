/*
 * Decodes a picture in memory with the reader for the named format; the bytes are wrapped, not
 * copied, so they must last until read() returns.
 */
#include "ImageDecode.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace vantrel::qt {

QImage DecodeImage(std::string_view bytes, const char* format) {
  if (bytes.empty()) return {};
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace vantrel::qt
