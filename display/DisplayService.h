#pragma once
// The two operations of the operating system's display-settings service that a
// mode change needs. user32 provides them on Windows, RandR on Linux; tests
// use a recording fake.

#include <cstdint>

#include "DisplayRecords.h"

namespace vantrel {

class DisplayService {
 public:
  virtual ~DisplayService() = default;

  // EnumDisplayDevicesW(nullptr, devNum, &device, 0): true when device devNum
  // exists; device.DeviceName then holds its zero-terminated name.
  virtual bool EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) = 0;

  // ChangeDisplaySettingsExW(deviceName, &mode, nullptr, flags, nullptr):
  // kDispChangeSuccessful or a DISP_CHANGE_* failure code.
  virtual std::int32_t ChangeDisplaySettingsEx(const char16_t* deviceName,
                                               const DeviceMode& mode,
                                               std::uint32_t flags) = 0;
};

// The service of the platform the program was built for.
DisplayService& SystemDisplayService();

}  // namespace vantrel
