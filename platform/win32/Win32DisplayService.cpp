// The display-settings service over user32 (EnumDisplayDevicesW,
// ChangeDisplaySettingsExW). windows.h renames the service's methods to
// their W forms in this file, declaration and overrides alike; the calls
// name user32 with ::.
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <iterator>

#include "Win32DisplayService.h"

namespace vantrel::win32 {
namespace {

// Our records must be the system's own, byte for byte.
static_assert(sizeof(DisplayDevice) == sizeof(DISPLAY_DEVICEW));
static_assert(offsetof(DisplayDevice, cb) == offsetof(DISPLAY_DEVICEW, cb));
static_assert(offsetof(DisplayDevice, DeviceName) == offsetof(DISPLAY_DEVICEW, DeviceName));
static_assert(offsetof(DisplayDevice, DeviceString) == offsetof(DISPLAY_DEVICEW, DeviceString));
static_assert(offsetof(DisplayDevice, StateFlags) == offsetof(DISPLAY_DEVICEW, StateFlags));
static_assert(offsetof(DisplayDevice, DeviceID) == offsetof(DISPLAY_DEVICEW, DeviceID));
static_assert(offsetof(DisplayDevice, DeviceKey) == offsetof(DISPLAY_DEVICEW, DeviceKey));
static_assert(sizeof(DeviceMode) == sizeof(DEVMODEW));
static_assert(offsetof(DeviceMode, dmSpecVersion) == offsetof(DEVMODEW, dmSpecVersion));
static_assert(offsetof(DeviceMode, dmSize) == offsetof(DEVMODEW, dmSize));
static_assert(offsetof(DeviceMode, dmDriverExtra) == offsetof(DEVMODEW, dmDriverExtra));
static_assert(offsetof(DeviceMode, dmFields) == offsetof(DEVMODEW, dmFields));
static_assert(offsetof(DeviceMode, dmPositionX) == offsetof(DEVMODEW, dmPosition));
static_assert(offsetof(DeviceMode, dmDisplayOrientation) == offsetof(DEVMODEW, dmDisplayOrientation));
static_assert(offsetof(DeviceMode, dmFormName) == offsetof(DEVMODEW, dmFormName));
static_assert(offsetof(DeviceMode, dmBitsPerPel) == offsetof(DEVMODEW, dmBitsPerPel));
static_assert(offsetof(DeviceMode, dmPelsWidth) == offsetof(DEVMODEW, dmPelsWidth));
static_assert(offsetof(DeviceMode, dmPelsHeight) == offsetof(DEVMODEW, dmPelsHeight));
static_assert(offsetof(DeviceMode, dmDisplayFlags) == offsetof(DEVMODEW, dmDisplayFlags));
static_assert(offsetof(DeviceMode, dmDisplayFrequency) == offsetof(DEVMODEW, dmDisplayFrequency));
static_assert(offsetof(DeviceMode, dmPanningHeight) == offsetof(DEVMODEW, dmPanningHeight));
static_assert(kDmPelsWidth == DM_PELSWIDTH && kDmPelsHeight == DM_PELSHEIGHT);
static_assert(kCdsTest == CDS_TEST);
static_assert(kDispChangeSuccessful == DISP_CHANGE_SUCCESSFUL && kDispChangeBadMode == DISP_CHANGE_BADMODE);
static_assert(sizeof(char16_t) == sizeof(WCHAR));

class Win32DisplayService final : public DisplayService {
 public:
  bool EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) override {
    DISPLAY_DEVICEW system;
    std::memcpy(&system, &device, sizeof system);
    if (!::EnumDisplayDevicesW(nullptr, devNum, &system, 0)) return false;
    std::memcpy(&device, &system, sizeof system);
    return true;
  }

  std::int32_t ChangeDisplaySettingsEx(const char16_t* deviceName, const DeviceMode& mode,
                                       std::uint32_t flags) override {
    // Copies keep the caller's records exactly as they were handed over.
    WCHAR name[32]{};
    for (std::size_t i = 0; i + 1 < std::size(name) && deviceName[i] != 0; ++i)
      name[i] = static_cast<WCHAR>(deviceName[i]);
    DEVMODEW system;
    std::memcpy(&system, &mode, sizeof system);
    return ::ChangeDisplaySettingsExW(name, &system, nullptr, flags, nullptr);
  }
};

}  // namespace

std::unique_ptr<DisplayService> CreateDisplayService() { return std::make_unique<Win32DisplayService>(); }

}  // namespace vantrel::win32
