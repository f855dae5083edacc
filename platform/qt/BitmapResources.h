#pragma once
// The bitmaps stored with the program by resource name, as a window
// definition names them (Picture.ResourceName): the embedded files of res/.

#include <string_view>

namespace vantrel::qt {

// The bitmap file stored under `name`, gzip-compressed; empty when there is
// none.
std::string_view FindBitmapResource(std::string_view name);

}  // namespace vantrel::qt
