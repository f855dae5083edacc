#include "ChangeMonitorResolution.h"

namespace vantrel {

bool ChangeMonitorResolution(std::uint32_t Index, std::uint32_t Width, std::uint32_t Height) {
  return ChangeMonitorResolution(ThePlatform().Display(), Index, Width, Height);
}

bool ChangeMonitorResolution(DisplayService& service, std::uint32_t Index,
                             std::uint32_t Width, std::uint32_t Height) {
  // One click's calls: one connection and one reading of the state where
  // the service can share them.
  const DisplayService::Conversation Conversation(service);
  DisplayDevice DisplayDevice{};
  DisplayDevice.cb = kDisplayDeviceSize;
  if (!service.EnumDisplayDevices(Index, DisplayDevice)) return false;

  // Width and height only: the system picks colour depth and refresh rate.
  DeviceMode DeviceMode{};
  DeviceMode.dmSize = kDeviceModeSize;
  DeviceMode.dmPelsWidth = Width;
  DeviceMode.dmPelsHeight = Height;
  DeviceMode.dmFields = kDmPelsWidth | kDmPelsHeight;

  // Flags 0 on apply: the change is immediate and not stored.
  if (service.ChangeDisplaySettingsEx(DisplayDevice.DeviceName, DeviceMode,
                                      kCdsTest) != kDispChangeSuccessful)
    return false;
  return service.ChangeDisplaySettingsEx(DisplayDevice.DeviceName, DeviceMode,
                                         0) == kDispChangeSuccessful;
}

}  // namespace vantrel
