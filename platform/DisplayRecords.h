#pragma once
// The two records of the operating system's display-settings service, with the
// Windows layouts (DISPLAY_DEVICEW, DEVMODEW) so that they can be handed to
// user32 byte for byte; the Linux service reads the same records.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace vantrel {

struct DisplayDevice {
  std::uint32_t cb;
  char16_t DeviceName[32];
  char16_t DeviceString[128];
  std::uint32_t StateFlags;
  char16_t DeviceID[128];
  char16_t DeviceKey[128];
};

// DEVMODEW with its unions flattened to the display members.
struct DeviceMode {
  char16_t dmDeviceName[32];
  std::uint16_t dmSpecVersion;
  std::uint16_t dmDriverVersion;
  std::uint16_t dmSize;
  std::uint16_t dmDriverExtra;
  std::uint32_t dmFields;
  std::int32_t dmPositionX;
  std::int32_t dmPositionY;
  std::uint32_t dmDisplayOrientation;
  std::uint32_t dmDisplayFixedOutput;
  std::int16_t dmColor;
  std::int16_t dmDuplex;
  std::int16_t dmYResolution;
  std::int16_t dmTTOption;
  std::int16_t dmCollate;
  char16_t dmFormName[32];
  std::uint16_t dmLogPixels;
  std::uint32_t dmBitsPerPel;
  std::uint32_t dmPelsWidth;
  std::uint32_t dmPelsHeight;
  std::uint32_t dmDisplayFlags;
  std::uint32_t dmDisplayFrequency;
  std::uint32_t dmICMMethod;
  std::uint32_t dmICMIntent;
  std::uint32_t dmMediaType;
  std::uint32_t dmDitherType;
  std::uint32_t dmReserved1;
  std::uint32_t dmReserved2;
  std::uint32_t dmPanningWidth;
  std::uint32_t dmPanningHeight;
};

inline constexpr std::uint32_t kDisplayDeviceSize = 840;
inline constexpr std::uint16_t kDeviceModeSize = 220;
static_assert(sizeof(DisplayDevice) == kDisplayDeviceSize,
              "DisplayDevice must be kDisplayDeviceSize bytes, the Windows record's size");
static_assert(offsetof(DisplayDevice, DeviceName) == 4,
              "DisplayDevice::DeviceName must lie at byte 4, as in the Windows record");
static_assert(offsetof(DisplayDevice, StateFlags) == 324,
              "DisplayDevice::StateFlags must lie at byte 324, as in the Windows record");
static_assert(sizeof(DeviceMode) == kDeviceModeSize,
              "DeviceMode must be kDeviceModeSize bytes, the Windows record's size");
static_assert(offsetof(DeviceMode, dmSize) == 68,
              "DeviceMode::dmSize must lie at byte 68, as in the Windows record");
static_assert(offsetof(DeviceMode, dmFields) == 72,
              "DeviceMode::dmFields must lie at byte 72, as in the Windows record");
static_assert(offsetof(DeviceMode, dmBitsPerPel) == 168,
              "DeviceMode::dmBitsPerPel must lie at byte 168, as in the Windows record");
static_assert(offsetof(DeviceMode, dmPelsWidth) == 172,
              "DeviceMode::dmPelsWidth must lie at byte 172, as in the Windows record");
static_assert(offsetof(DeviceMode, dmPelsHeight) == 176,
              "DeviceMode::dmPelsHeight must lie at byte 176, as in the Windows record");
static_assert(offsetof(DeviceMode, dmDisplayFrequency) == 184,
              "DeviceMode::dmDisplayFrequency must lie at byte 184, as in the Windows record");

// dmFields bits.
inline constexpr std::uint32_t kDmPelsWidth = 0x00080000;
inline constexpr std::uint32_t kDmPelsHeight = 0x00100000;
inline constexpr std::uint32_t kDmDisplayFrequency = 0x00400000;

// ChangeDisplaySettingsEx flags and results.
inline constexpr std::uint32_t kCdsTest = 0x00000002;
inline constexpr std::int32_t kDispChangeSuccessful = 0;
inline constexpr std::int32_t kDispChangeFailed = -1;
inline constexpr std::int32_t kDispChangeBadMode = -2;
inline constexpr std::int32_t kDispChangeBadFlags = -4;
inline constexpr std::int32_t kDispChangeBadParam = -5;

// What every display service does the same way with the records.

// Device names have at most this many UTF-16 units: the record holds 32, the
// terminator included.
inline constexpr std::size_t kMaxDeviceNameLength = sizeof(DisplayDevice::DeviceName) / sizeof(char16_t) - 1;

// The name a device is listed as and looked up by, in every display service:
// `name` cut to kMaxDeviceNameLength units, never between the two halves of
// a surrogate pair (a character that does not fit goes whole). Lookups
// compare this, not the full name, so that a long name finds its device.
inline std::u16string DeviceNameOf(std::u16string_view name) {
  if (name.size() <= kMaxDeviceNameLength) return std::u16string(name);
  std::size_t kept = kMaxDeviceNameLength;
  if (name[kept - 1] >= 0xD800 && name[kept - 1] <= 0xDBFF) --kept;  // a pair's first half
  return std::u16string(name.substr(0, kept));
}

// The device name a caller passes, never read past the record's 32 units.
inline std::u16string_view DeviceNameIn(const char16_t* name) {
  if (name == nullptr) return {};
  std::size_t length = 0;
  while (length < std::size(DisplayDevice{}.DeviceName) && name[length] != u'\0') ++length;
  return {name, length};
}

// Sets device.DeviceName to DeviceNameOf(name), zero-terminated.
inline void SetDeviceName(DisplayDevice& device, std::u16string_view name) {
  std::fill(std::begin(device.DeviceName), std::end(device.DeviceName), u'\0');
  const std::u16string kept = DeviceNameOf(name);
  std::copy(kept.begin(), kept.end(), device.DeviceName);
}

// The request's own faults, before any device is looked at: flags other than
// 0 or kCdsTest, or width and height not both marked. kDispChangeSuccessful
// when there are none.
inline std::int32_t CheckModeRequest(const DeviceMode& mode, std::uint32_t flags) {
  if (flags != 0 && flags != kCdsTest) return kDispChangeBadFlags;
  constexpr std::uint32_t kSize = kDmPelsWidth | kDmPelsHeight;
  if ((mode.dmFields & kSize) != kSize) return kDispChangeBadMode;
  return kDispChangeSuccessful;
}

}  // namespace vantrel
