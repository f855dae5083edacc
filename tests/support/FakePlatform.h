#pragma once
// The platform the portable code sees in tests: a recording display service,
// a recording browser, the program's stored resources unless a test stores
// others, and a recording backend for the program's own application.

#include <map>
#include <string>
#include <vector>

#include "FakeDisplayService.h"
#include "Platform.h"

namespace vantrel::test {

struct UrlCall {
  const TForm* owner;
  std::u16string url;
  friend bool operator==(const UrlCall&, const UrlCall&) = default;
};

class FakePlatform final : public Platform {
 public:
  FakeDisplayService display;
  std::vector<UrlCall> urlCalls;
  // Stored in place of, or beside, the program's own resources.
  std::map<std::string, std::string, std::less<>> resources;
  int backendsMade = 0;

  std::unique_ptr<Backend> CreateBackend() override;
  DisplayService& Display() override { return display; }
  bool OpenUrl(const TForm& owner, std::u16string_view url) override;
  std::optional<std::string_view> StoredResource(std::string_view name) override;
};

// ThePlatform(), as a fresh fake: one device, no calls, the program's own
// resources. Tests call it first, so that no test sees another's calls.
FakePlatform& ResetPlatform();

}  // namespace vantrel::test
