#pragma once

#include <cstdint>
#include <string_view>

namespace vantrel {

struct Resolution {
  std::int32_t Width;
  std::int32_t Height;
};

// Reads "<width> x <height>" from a preset button's caption: the first " x "
// separates, and at most 255 units after it make the height. Throws
// EConvertError when either piece is not an integer; the width is read first.
Resolution ReadPresetCaption(std::u16string_view s);

}  // namespace vantrel
