#pragma once
// A display-settings service that records every call and answers from a script.

#include <cstdint>
#include <string>
#include <vector>

#include "Platform.h"

namespace vantrel::test {

struct ModeCall {
  std::u16string deviceName;
  DeviceMode mode;
  std::uint32_t flags;
};

class FakeDisplayService final : public DisplayService {
 public:
  // Device names by index; an index past the end has no device.
  std::vector<std::u16string> devices{u"\\\\.\\DISPLAY1"};
  std::int32_t testResult = kDispChangeSuccessful;
  std::int32_t applyResult = kDispChangeSuccessful;

  std::vector<std::uint32_t> enumCalls;
  std::vector<DisplayDevice> enumRecords;  // as they arrived
  std::vector<ModeCall> modeCalls;

  bool EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) override {
    enumCalls.push_back(devNum);
    enumRecords.push_back(device);
    if (devNum >= devices.size()) return false;
    const std::u16string& name = devices[devNum];
    for (std::size_t i = 0; i < name.size() && i < 31; ++i) device.DeviceName[i] = name[i];
    return true;
  }

  std::int32_t ChangeDisplaySettingsEx(const char16_t* deviceName, const DeviceMode& mode,
                                       std::uint32_t flags) override {
    modeCalls.push_back({deviceName, mode, flags});
    return flags == kCdsTest ? testResult : applyResult;
  }
};

}  // namespace vantrel::test
