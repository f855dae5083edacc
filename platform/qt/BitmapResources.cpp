/*
 * Matches a resource name exactly against a fixed table of functions, and calls only the matching
 * one for its embedded file's bytes.
 */
#include "BitmapResources.h"

#include <array>
#include <utility>

namespace vantrel::res {
std::string_view logo_bmp_gz();
}  // namespace vantrel::res

namespace vantrel::qt {

std::string_view FindBitmapResource(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view (*)()>, 1> kBitmaps{{
      {"LOGO", &res::logo_bmp_gz},
  }};
  for (const auto& [n, bytes] : kBitmaps)
    if (n == name) return bytes();
  return {};
}

}  // namespace vantrel::qt
