#include "PresetCaption.h"

#include <cstddef>

#include "StrToInt.h"

namespace vantrel {
namespace {

constexpr std::u16string_view kSeparator = u" x ";
constexpr std::size_t kMaxHeightLength = 255;

// Characters from 1-based position `from`, at most `count` of them; empty
// when `from` lies past the end.
std::u16string_view Copy(std::u16string_view s, std::size_t from, std::size_t count) {
  if (from < 1 || from > s.size()) return {};
  return s.substr(from - 1, count);
}

}  // namespace

Resolution ReadPresetCaption(std::u16string_view s) {
  const std::size_t found = s.find(kSeparator);
  const std::size_t k = found == std::u16string_view::npos ? 0 : found + 1;
  const std::int32_t w = StrToInt(k == 0 ? std::u16string_view{} : Copy(s, 1, k - 1));
  const std::int32_t h = StrToInt(Copy(s, k + kSeparator.size(), kMaxHeightLength));
  return {w, h};
}

}  // namespace vantrel
