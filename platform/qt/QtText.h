#pragma once
// The core's UTF-16 text as Qt's.

#include <QString>
#include <string_view>

namespace vantrel::qt {

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vantrel::qt
