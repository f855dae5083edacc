/*
 * Keeps what a test installs in file-level variables, which the system lookups read on each call.
 * The fakes are not owned, so they must outlive their use; asking for one before it is installed
 * throws.
 */
#include "TestPlatform.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "DisplayService.h"
#include "FormResource.h"

namespace vantrel {
namespace {

test::FakeDisplayService* installedDisplay = nullptr;
test::RecordingUrlOpener* installedUrls = nullptr;
std::string storedDefinition;

}  // namespace

void test::InstallPlatform(FakeDisplayService* display, RecordingUrlOpener* urls) {
  installedDisplay = display;
  installedUrls = urls;
}

const std::string& test::MainWindowDefinition() {
  // Read once, on the first successful call; if the read throws, the next call tries again.
  static const std::string text = [] {
    std::ifstream in(VANTREL_RES_DIR "/ufVantrel.dfm", std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " VANTREL_RES_DIR "/ufVantrel.dfm");
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }();
  return text;
}

void test::StoreMainWindowDefinition(std::string definition) { storedDefinition = std::move(definition); }

DisplayService& SystemDisplayService() {
  if (!installedDisplay) throw std::logic_error("no display service installed");
  return *installedDisplay;
}

UrlOpener& SystemUrlOpener() {
  if (!installedUrls) throw std::logic_error("no URL opener installed");
  return *installedUrls;
}

std::optional<std::string_view> FindFormResource(std::string_view name) {
  if (name != "TFORM70") return std::nullopt;
  // The view points into the stored string, so storing another definition invalidates views handed
  // out earlier.
  if (!storedDefinition.empty()) return storedDefinition;
  return test::MainWindowDefinition();
}

}  // namespace vantrel
