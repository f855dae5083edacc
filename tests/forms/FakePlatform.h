#pragma once
// The platform's link-time services (SystemDisplayService, SystemUrlOpener)
// for ui_tests: each answers with the fake a test installs.

#include <string>
#include <vector>

#include "FakeDisplayService.h"
#include "Forms.h"
#include "UrlOpener.h"

namespace vantrel::test {

struct UrlCall {
  const TForm* owner;
  std::u16string url;
  friend bool operator==(const UrlCall&, const UrlCall&) = default;
};

class RecordingUrlOpener final : public UrlOpener {
 public:
  std::vector<UrlCall> calls;
  bool OpenUrl(const TForm& owner, std::u16string_view url) override {
    calls.push_back({&owner, std::u16string(url)});
    return true;
  }
};

// Installs the fakes behind the system services; null removes them.
void InstallPlatform(FakeDisplayService* display, RecordingUrlOpener* urls);

}  // namespace vantrel::test
