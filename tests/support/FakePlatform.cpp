/*
 * Links the portable code to one process-wide fake, built on first use, that tests reset and then
 * inspect.
 */
#include "FakePlatform.h"

#include "FakeBackend.h"
#include "Resources.h"

namespace vantrel {
namespace {

test::FakePlatform& TheFake() {
  static test::FakePlatform platform;
  return platform;
}

}  // namespace

Platform& ThePlatform() { return TheFake(); }

namespace test {

// Assigns over the same object, so references taken earlier stay valid but see cleared records.
FakePlatform& ResetPlatform() { return TheFake() = FakePlatform{}; }

std::unique_ptr<Backend> FakePlatform::CreateBackend() {
  ++backendsMade;
  return std::make_unique<FakeBackend>();
}

bool FakePlatform::OpenUrl(const TForm& owner, std::u16string_view url) {
  urlCalls.push_back({&owner, std::u16string(url)});
  return true;
}

// A test's entry wins, even an empty one; the view points into the map's string.
std::optional<std::string_view> FakePlatform::StoredResource(std::string_view name) {
  if (const auto it = resources.find(name); it != resources.end()) return it->second;
  return res::Find(name);
}

}  // namespace test
}  // namespace vantrel
