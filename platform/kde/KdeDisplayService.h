#pragma once
// The display-settings service over KDE Plasma's output management
// (kde_output_management_v2 with kde_output_device_v2). Display device N is
// the N-th output device in the registry's order, named after its connector.
// KDE has no test request: a test passes when the device is enabled and
// lists a mode of exactly the size asked for. A change sets that mode, moves
// the neighbours to stay adjacent, and succeeds only on the compositor's
// `applied`. Each call connects afresh to $WAYLAND_DISPLAY. Implemented with
// libwayland-client; this header needs no Wayland header.

#include <cstdint>
#include <memory>

#include "Platform.h"

namespace vantrel::kde {

class KdeDisplayService final : public DisplayService {
 public:
  bool EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) override;
  std::int32_t ChangeDisplaySettingsEx(const char16_t* deviceName, const DeviceMode& mode,
                                       std::uint32_t flags) override;
};

// The KDE service when $WAYLAND_DISPLAY connects and its registry offers both
// kde_output_management_v2 and kde_output_device_v2; otherwise nothing.
std::unique_ptr<DisplayService> ConnectKde();

}  // namespace vantrel::kde
