// Linux: windows through Qt 6 Widgets, the display mode through the session's
// display service (DisplayChoice.h), web addresses through the desktop's
// opener (the portal or xdg-open, never a shell), resources compiled into the
// program.
#include <QDesktopServices>
#include <QUrl>
#include <memory>

#include "DisplayChoice.h"
#include "Platform.h"
#include "QtBackend.h"
#include "QtConversions.h"
#include "Resources.h"

namespace vantrel {
namespace {

class LinuxPlatform final : public Platform {
 public:
  std::unique_ptr<Backend> CreateBackend() override { return std::make_unique<qt::QtBackend>(); }

  // Chosen at the first click, not at start: the probing (a bus, a Wayland
  // connection) then never delays the first frame.
  DisplayService& Display() override {
    if (!display_) display_ = monitors::ChooseDisplayService();
    return *display_;
  }

  // The owner window has no part to play: the desktop places the browser.
  bool OpenUrl(const TForm&, std::u16string_view url) override {
    return QDesktopServices::openUrl(QUrl(qt::ToQString(url), QUrl::StrictMode));
  }

  std::optional<std::string_view> StoredResource(std::string_view name) override { return res::Find(name); }

 private:
  std::unique_ptr<DisplayService> display_;
};

}  // namespace

Platform& ThePlatform() {
  static LinuxPlatform platform;
  return platform;
}

}  // namespace vantrel
