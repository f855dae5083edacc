#pragma once
// The core's UTF-16 text as Qt's, and back.

#include <QString>
#include <string>
#include <string_view>

namespace vantrel::qt {

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace vantrel::qt
