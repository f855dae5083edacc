#pragma once
// The platform's link-time services for qt_widget_tests: the display and URL
// services answer with the fakes a test installs; the stored definition of
// TForm70 is res/ufVantrel.dfm unless a test stores another.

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

// The text of res/ufVantrel.dfm.
const std::string& MainWindowDefinition();
// Stores `definition` as TFORM70's; empty restores the real one.
void StoreMainWindowDefinition(std::string definition);

}  // namespace vantrel::test
