#include "KdeDisplayService.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "KdeOutputs.h"
#include "KdePlan.h"

namespace vantrel::kde {
namespace {

using namespace std::chrono_literals;

// Long enough for a busy compositor, short enough that a hung one does not
// freeze the window for long.
constexpr std::chrono::milliseconds kReadTimeout = 5s;
constexpr std::chrono::milliseconds kApplyTimeout = 10s;

bool FitsProtocol(std::uint32_t size) {
  return size != 0 && size <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
}

}  // namespace

bool KdeDisplayService::EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) {
  const std::unique_ptr<KdeOutputs> outputs = KdeOutputs::Read(kReadTimeout);
  if (!outputs || devNum >= outputs->Devices().size()) return false;
  const std::u16string name = DeviceName(outputs->Devices(), devNum);
  SetDeviceName(device, name);
  return true;
}

std::int32_t KdeDisplayService::ChangeDisplaySettingsEx(const char16_t* deviceName,
                                                        const DeviceMode& mode,
                                                        std::uint32_t flags) {
  if (const std::int32_t fault = CheckModeRequest(mode, flags); fault != kDispChangeSuccessful) return fault;
  // The protocol carries signed sizes: refused before anything is sent.
  if (!FitsProtocol(mode.dmPelsWidth) || !FitsProtocol(mode.dmPelsHeight))
    return kDispChangeBadMode;

  // Fresh state on every call, for the apply as much as for the test.
  const std::unique_ptr<KdeOutputs> outputs = KdeOutputs::Read(kReadTimeout);
  if (!outputs) return kDispChangeBadParam;  // no compositor, no device of that name
  const std::optional<std::size_t> device = FindDevice(outputs->Devices(), DeviceNameIn(deviceName));
  if (!device) return kDispChangeBadParam;
  const std::optional<Configuration> configuration =
      PlanConfiguration(outputs->Devices(), *device, mode.dmPelsWidth, mode.dmPelsHeight);
  if (!configuration) return kDispChangeBadMode;
  if (flags == kCdsTest) return kDispChangeSuccessful;
  return outputs->Apply(*configuration, kApplyTimeout) ? kDispChangeSuccessful : kDispChangeFailed;
}

std::unique_ptr<DisplayService> ConnectKde() {
  if (!KdeOutputs::Read(kReadTimeout)) return nullptr;
  return std::make_unique<KdeDisplayService>();
}

}  // namespace vantrel::kde
