// The platform services, answered by the installed fakes.
#include "FakePlatform.h"

#include <stdexcept>

namespace vantrel {
namespace {

// Borrowed pointers: nothing here deletes them, so an installed fake must outlive its use.
test::FakeDisplayService* installedDisplay = nullptr;
test::RecordingUrlOpener* installedUrls = nullptr;

}  // namespace

void test::InstallPlatform(FakeDisplayService* display, RecordingUrlOpener* urls) {
  installedDisplay = display;
  installedUrls = urls;
}

DisplayService& SystemDisplayService() {
  // Without a fake the caller gets an error that names the lacking service, not a null
  // dereference.
  if (!installedDisplay) throw std::logic_error("no display service installed");
  return *installedDisplay;
}

UrlOpener& SystemUrlOpener() {
  if (!installedUrls) throw std::logic_error("no URL opener installed");
  return *installedUrls;
}

}  // namespace vantrel
