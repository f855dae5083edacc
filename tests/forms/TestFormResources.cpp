// The stored definitions of the test form classes, in place of the
// program's own.
#include <map>
#include <string>

#include "Fixtures.h"
#include "FormResource.h"

namespace vantrel {

std::optional<std::string_view> FindFormResource(std::string_view name) {
  static const std::map<std::string, std::string, std::less<>> kStored{
      {"TTESTFORM", test::ReadFixture("good.dfm")},
      {"TREFUSEDFORM", test::ReadFixture("unknownClass.dfm")},
  };
  const auto it = kStored.find(name);
  if (it == kStored.end()) return std::nullopt;
  return it->second;
}

}  // namespace vantrel
