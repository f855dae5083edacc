/*
 * Finds a compiled-in resource by its exact, case-sensitive name.
 */
#include "Resources.h"

#include <array>
#include <utility>

namespace vantrel::res {

// Compiled in by vantrel_embed (cmake/Embed.cmake).
std::string_view ufVantrel_dfm();

std::optional<std::string_view> Find(std::string_view name) {
  // Rows hold functions, not views, because the accessor isn't constexpr and can't be called here.
  static constexpr std::array<std::pair<std::string_view, std::string_view (*)()>, 1> kStored{{
      {"TFORM70", &ufVantrel_dfm},
  }};
  for (const auto& [stored, bytes] : kStored)
    if (stored == name) return bytes();
  return std::nullopt;
}

}  // namespace vantrel::res
