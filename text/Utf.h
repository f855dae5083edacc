#pragma once
// UTF-8 <-> UTF-16 conversion. Ill-formed input becomes U+FFFD, never an error:
// the texts converted here are shown to people, not parsed.

#include <string>
#include <string_view>

namespace vantrel {

std::string ToUtf8(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);

}  // namespace vantrel
