#pragma once
// A click timed call by call: the three calls ChangeMonitorResolution makes
// (enumerate the device, test the mode, apply it), made the same way, in one
// conversation, each timed on its own: where a click's time goes.

#include <cstdint>
#include <vector>

#include "Measure.h"
#include "Platform.h"

namespace vantrel::bench {

struct ClickParts {
  std::vector<double> enumerate;  // the session opened: connection and reading
  std::vector<double> test;
  std::vector<double> apply;

  // One click on device 0 of `service`; true when it applied.
  bool Click(DisplayService& service, std::uint32_t width, std::uint32_t height) {
    const DisplayService::Conversation conversation(service);
    DisplayDevice device{};
    device.cb = kDisplayDeviceSize;
    DeviceMode mode{};
    mode.dmSize = kDeviceModeSize;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmFields = kDmPelsWidth | kDmPelsHeight;
    bool ok = false;
    enumerate.push_back(MillisecondsOf([&] { ok = service.EnumDisplayDevices(0, device); }));
    if (!ok) return false;
    test.push_back(MillisecondsOf(
        [&] { ok = service.ChangeDisplaySettingsEx(device.DeviceName, mode, kCdsTest) == kDispChangeSuccessful; }));
    if (!ok) return false;
    apply.push_back(MillisecondsOf(
        [&] { ok = service.ChangeDisplaySettingsEx(device.DeviceName, mode, 0) == kDispChangeSuccessful; }));
    return ok;
  }

  // "  label   median ms" for each call.
  void Print() const {
    PrintTimes("  of which: enumerate (connect, read the state)", enumerate);
    PrintTimes("            test", test);
    PrintTimes("            apply", apply);
  }
};

}  // namespace vantrel::bench
