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
static_assert(sizeof(DisplayDevice) == sizeof(DISPLAY_DEVICEW),
              "DisplayDevice must be exactly as large as DISPLAY_DEVICEW");
// The records cross by memcpy, so a misplaced field would reach the system as a different one
// without an error. Equal sizes alone would not catch two fields of the same type that had changed
// places.
static_assert(offsetof(DisplayDevice, cb) == offsetof(DISPLAY_DEVICEW, cb),
              "DisplayDevice::cb must lie where DISPLAY_DEVICEW::cb does");
static_assert(offsetof(DisplayDevice, DeviceName) == offsetof(DISPLAY_DEVICEW, DeviceName),
              "DisplayDevice::DeviceName must lie where DISPLAY_DEVICEW::DeviceName does");
static_assert(offsetof(DisplayDevice, DeviceString) == offsetof(DISPLAY_DEVICEW, DeviceString),
              "DisplayDevice::DeviceString must lie where DISPLAY_DEVICEW::DeviceString does");
// The offset follows from what lies ahead: 4 bytes of cb, 32 units of DeviceName (64 bytes) and
// 128 of DeviceString (256 bytes) put StateFlags at byte 324.
static_assert(offsetof(DisplayDevice, StateFlags) == offsetof(DISPLAY_DEVICEW, StateFlags),
              "DisplayDevice::StateFlags must lie where DISPLAY_DEVICEW::StateFlags does");
static_assert(offsetof(DisplayDevice, DeviceID) == offsetof(DISPLAY_DEVICEW, DeviceID),
              "DisplayDevice::DeviceID must lie where DISPLAY_DEVICEW::DeviceID does");
static_assert(offsetof(DisplayDevice, DeviceKey) == offsetof(DISPLAY_DEVICEW, DeviceKey),
              "DisplayDevice::DeviceKey must lie where DISPLAY_DEVICEW::DeviceKey does");
static_assert(sizeof(DeviceMode) == sizeof(DEVMODEW), "DeviceMode must be exactly as large as DEVMODEW");
static_assert(offsetof(DeviceMode, dmSpecVersion) == offsetof(DEVMODEW, dmSpecVersion),
              "DeviceMode::dmSpecVersion must lie where DEVMODEW::dmSpecVersion does");
static_assert(offsetof(DeviceMode, dmSize) == offsetof(DEVMODEW, dmSize),
              "DeviceMode::dmSize must lie where DEVMODEW::dmSize does");
static_assert(offsetof(DeviceMode, dmDriverExtra) == offsetof(DEVMODEW, dmDriverExtra),
              "DeviceMode::dmDriverExtra must lie where DEVMODEW::dmDriverExtra does");
static_assert(offsetof(DeviceMode, dmFields) == offsetof(DEVMODEW, dmFields),
              "DeviceMode::dmFields must lie where DEVMODEW::dmFields does");
// dmPosition is a POINTL inside a union, so dmPositionX must meet its first half, x; y fills the
// next 4 bytes, which puts dmDisplayOrientation 8 bytes further on.
static_assert(offsetof(DeviceMode, dmPositionX) == offsetof(DEVMODEW, dmPosition),
              "DeviceMode::dmPositionX must lie where DEVMODEW::dmPosition does");
static_assert(offsetof(DeviceMode, dmDisplayOrientation) == offsetof(DEVMODEW, dmDisplayOrientation),
              "DeviceMode::dmDisplayOrientation must lie where DEVMODEW::dmDisplayOrientation does");
static_assert(offsetof(DeviceMode, dmFormName) == offsetof(DEVMODEW, dmFormName),
              "DeviceMode::dmFormName must lie where DEVMODEW::dmFormName does");
static_assert(offsetof(DeviceMode, dmBitsPerPel) == offsetof(DEVMODEW, dmBitsPerPel),
              "DeviceMode::dmBitsPerPel must lie where DEVMODEW::dmBitsPerPel does");
static_assert(offsetof(DeviceMode, dmPelsWidth) == offsetof(DEVMODEW, dmPelsWidth),
              "DeviceMode::dmPelsWidth must lie where DEVMODEW::dmPelsWidth does");
static_assert(offsetof(DeviceMode, dmPelsHeight) == offsetof(DEVMODEW, dmPelsHeight),
              "DeviceMode::dmPelsHeight must lie where DEVMODEW::dmPelsHeight does");
static_assert(offsetof(DeviceMode, dmDisplayFlags) == offsetof(DEVMODEW, dmDisplayFlags),
              "DeviceMode::dmDisplayFlags must lie where DEVMODEW::dmDisplayFlags does");
static_assert(offsetof(DeviceMode, dmDisplayFrequency) == offsetof(DEVMODEW, dmDisplayFrequency),
              "DeviceMode::dmDisplayFrequency must lie where DEVMODEW::dmDisplayFrequency does");
static_assert(offsetof(DeviceMode, dmPanningHeight) == offsetof(DEVMODEW, dmPanningHeight),
              "DeviceMode::dmPanningHeight must lie where DEVMODEW::dmPanningHeight does");
// In dmFields these bits tell the system which members of the mode to read.
static_assert(kDmPelsWidth == DM_PELSWIDTH && kDmPelsHeight == DM_PELSHEIGHT,
              "the width and height field bits must be the system's");
static_assert(kCdsTest == CDS_TEST, "the test flag must be the system's CDS_TEST");
// ChangeDisplaySettingsEx hands back the system's result untouched, so callers can compare it with
// these constants only while the values agree.
static_assert(kDispChangeSuccessful == DISP_CHANGE_SUCCESSFUL && kDispChangeBadMode == DISP_CHANGE_BADMODE,
              "the mode change results must be the system's");
static_assert(sizeof(char16_t) == sizeof(WCHAR), "char16_t must be exactly as large as WCHAR");

class Win32DisplayService final : public DisplayService {
 public:
  // `device` goes in as well as out: the system wants cb set to the record's size before the call.
  // Counting devNum up from 0 until the result is false lists the adapters.
  bool EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) override {
    DISPLAY_DEVICEW system;
    std::memcpy(&system, &device, sizeof system);
    // No device name means that adapters are listed, not the monitors on one. On failure the copy
    // back is skipped and the caller's record keeps its contents.
    if (!::EnumDisplayDevicesW(nullptr, devNum, &system, 0)) return false;
    std::memcpy(&device, &system, sizeof system);
    return true;
  }

  std::int32_t ChangeDisplaySettingsEx(const char16_t* deviceName, const DeviceMode& mode,
                                       std::uint32_t flags) override {
    // Copies keep the caller's records exactly as they were handed over.
    WCHAR name[32]{};
    // Stops after 31 units, so the zero left in name[31] ends even a longer name, which is cut.
    // "\\.\DISPLAY1" copies 12 units and leaves the other 20 zero. `deviceName` must not be null.
    for (std::size_t i = 0; i + 1 < std::size(name) && deviceName[i] != 0; ++i)
      name[i] = static_cast<WCHAR>(deviceName[i]);
    DEVMODEW system;
    // The system call takes a non-const DEVMODEW, so it gets this copy. Only the fixed part of the
    // record is copied, not driver data behind it.
    std::memcpy(&system, &mode, sizeof system);
    // The system requires the null window; the null last argument passes no video parameters. With
    // kCdsTest in `flags` the mode is tested and not set.
    return ::ChangeDisplaySettingsExW(name, &system, nullptr, flags, nullptr);
  }
};

}  // namespace

std::unique_ptr<DisplayService> CreateDisplayService() { return std::make_unique<Win32DisplayService>(); }

}  // namespace vantrel::win32
