#pragma once
// The display-settings service over X11 RandR 1.2 or later. Display device N
// is the N-th CRTC of the default screen, named after the first output it
// drives; a change keeps the CRTC's position, rotation and outputs and is
// stored nowhere. Implemented with Xlib and libXrandr (links X11, Xrandr);
// this header needs neither.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform.h"

namespace vantrel::x11 {

class XConnection;

class RandrDisplayService final : public DisplayService {
 public:
  // The server named by $DISPLAY when each call is made.
  RandrDisplayService() = default;
  // The server `displayName`, e.g. ":1".
  explicit RandrDisplayService(std::string displayName);

  bool EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) override;
  std::int32_t ChangeDisplaySettingsEx(const char16_t* deviceName, const DeviceMode& mode,
                                       std::uint32_t flags) override;

 private:
  std::unique_ptr<XConnection> Connect() const;

  std::optional<std::string> displayName_;
};

}  // namespace vantrel::x11
