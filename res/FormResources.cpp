// The window definitions compiled into the program, found by name the way
// Windows finds its RCDATA resources.
#include <array>
#include <utility>

#include "Embedded.h"
#include "FormResource.h"

namespace vantrel {

std::optional<std::string_view> FindFormResource(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view (*)()>, 1> kForms{{
      {"TFORM70", &res::ufVantrel_dfm},
  }};
  for (const auto& [n, text] : kForms)
    if (n == name) return text();
  return std::nullopt;
}

}  // namespace vantrel
