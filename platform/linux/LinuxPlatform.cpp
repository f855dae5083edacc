// Linux: windows through Qt 6 Widgets, the display mode through the session's
// display service, web addresses through the desktop's opener (the portal or
// xdg-open, never a shell), resources compiled into the program.
#include <QDesktopServices>
#include <QUrl>
#include <memory>

#include "KdeDisplayService.h"
#include "MutterDisplayService.h"
#include "Platform.h"
#include "QtBackend.h"
#include "QtConversions.h"
#include "RandrDisplayService.h"
#include "Resources.h"
#include "WlrootsDisplayService.h"

namespace vantrel {
namespace {

// The session's display service, first match wins, whether the window runs
// on Wayland or on X: GNOME's Mutter on the session bus, a wlroots compositor
// (sway, Hyprland, labwc, river), KDE Plasma's KWin, else RandR, which itself finds no device
// without an X server and refuses on Xwayland, where RandR changes are only
// pretended.
std::unique_ptr<DisplayService> ChooseDisplayService() {
  if (auto mutter = mutter::ConnectMutter()) return mutter;
  if (auto wlroots = wlroots::ConnectWlroots()) return wlroots;
  if (auto kde = kde::ConnectKde()) return kde;
  return std::make_unique<x11::RandrDisplayService>();
}

class LinuxPlatform final : public Platform {
 public:
  std::unique_ptr<Backend> CreateBackend() override { return std::make_unique<qt::QtBackend>(); }

  DisplayService& Display() override { return *display_; }

  // The owner window has no part to play: the desktop places the browser.
  bool OpenUrl(const TForm&, std::u16string_view url) override {
    return QDesktopServices::openUrl(QUrl(qt::ToQString(url), QUrl::StrictMode));
  }

  std::optional<std::string_view> StoredResource(std::string_view name) override { return res::Find(name); }

 private:
  std::unique_ptr<DisplayService> display_ = ChooseDisplayService();
};

}  // namespace

Platform& ThePlatform() {
  static LinuxPlatform platform;
  return platform;
}

}  // namespace vantrel
