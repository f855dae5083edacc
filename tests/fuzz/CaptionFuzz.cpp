// Fuzzes the reading of preset captions. Input bytes are taken as UTF-16
// units. Besides not crashing, every caption must be read exactly as an
// independent reading spells it: accepted with the same numbers, or refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "PresetCaption.h"
#include "StrToInt.h"

namespace {

// The value a piece spells as a signed 32-bit decimal, if it spells one.
std::optional<std::int64_t> Spelled(std::u16string_view piece) {
  bool negative = false;
  if (!piece.empty() && (piece[0] == u'+' || piece[0] == u'-')) {
    negative = piece[0] == u'-';
    piece.remove_prefix(1);
  }
  if (piece.empty()) return std::nullopt;
  for (char16_t c : piece)
    if (c < u'0' || c > u'9') return std::nullopt;
  while (piece.size() > 1 && piece[0] == u'0') piece.remove_prefix(1);
  if (piece.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  for (char16_t c : piece) value = value * 10 + (c - u'0');
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string caption;
  for (std::size_t i = 0; i + 1 < size; i += 2)
    caption.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));

  const std::size_t k = caption.find(u" x ");
  const std::u16string_view view = caption;
  const auto width = Spelled(k == std::u16string::npos ? u"" : view.substr(0, k));
  const auto height =
      Spelled(k == std::u16string::npos ? view.substr(std::min<std::size_t>(2, view.size()), 255)
                                        : view.substr(k + 3, 255));
  try {
    const vantrel::Resolution r = vantrel::ReadPresetCaption(caption);
    if (!width || !height || r.Width != *width || r.Height != *height) std::abort();
  } catch (const vantrel::EConvertError&) {
    if (width && height) std::abort();
  }
  return 0;
}
