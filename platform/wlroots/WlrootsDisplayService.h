#pragma once
// The display-settings service over wlroots' output management
// (zwlr_output_manager_v1: sway, Hyprland, labwc, river …). Display device N
// is the N-th head the manager announces, named after it ("HEADLESS-1",
// "HDMI-A-1"); a change is the compositor's test() then apply(), never
// stored. Each call connects afresh. Implemented with libwayland-client;
// this header needs no Wayland header.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform.h"

namespace vantrel::wlroots {

class WlrootsDisplayService final : public DisplayService {
 public:
  // The display named by $WAYLAND_DISPLAY when each call is made.
  WlrootsDisplayService() = default;
  // The display `displayName`: a socket name, or a socket's absolute path.
  explicit WlrootsDisplayService(std::string displayName);

  bool EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) override;
  std::int32_t ChangeDisplaySettingsEx(const char16_t* deviceName, const DeviceMode& mode,
                                       std::uint32_t flags) override;

 private:
  const char* DisplayName() const { return displayName_ ? displayName_->c_str() : nullptr; }

  std::optional<std::string> displayName_;
};

// The service when $WAYLAND_DISPLAY connects and offers zwlr_output_manager_v1,
// else null.
std::unique_ptr<DisplayService> ConnectWlroots();

}  // namespace vantrel::wlroots
