#include "StrToInt.h"

#include <string>

#include "Utf.h"

namespace vantrel {

std::int32_t StrToInt(std::u16string_view text) {
  auto fail = [text]() -> EConvertError {
    std::string message = "'";
    message.append(ToUtf8(text)).append("' is not a valid integer value");
    return EConvertError(message);
  };
  std::u16string_view digits = text;
  const bool negative = !digits.empty() && digits.front() == u'-';
  if (!digits.empty() && (digits.front() == u'-' || digits.front() == u'+'))
    digits.remove_prefix(1);
  if (digits.empty()) throw fail();

  // Accumulate in 64 bits and stop as soon as the magnitude leaves the range,
  // so a long run of digits cannot overflow.
  constexpr std::int64_t kLimit = std::int64_t{INT32_MAX} + 1;
  std::int64_t magnitude = 0;
  for (const char16_t c : digits) {
    if (c < u'0' || c > u'9') throw fail();
    magnitude = magnitude * 10 + (c - u'0');
    if (magnitude > kLimit) throw fail();
  }
  if (!negative && magnitude == kLimit) throw fail();
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace vantrel
