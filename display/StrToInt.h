#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace vantrel {

// Raised when a text is not an integer; the message names the text.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole text as a signed 32-bit decimal integer: an optional sign, then
// digits, nothing else. Throws EConvertError with
// "'<text>' is not a valid integer value" otherwise, or when out of range.
std::int32_t StrToInt(std::u16string_view text);

}  // namespace vantrel
