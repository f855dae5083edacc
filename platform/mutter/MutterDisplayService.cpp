#include "MutterDisplayService.h"

#include <string>

#include "MutterBus.h"
#include "MutterPlan.h"

namespace vantrel::mutter {
namespace {

// Fresh state on every call: a connection and GetCurrentState of its own, so
// that no serial, monitor list or dead bus carries over from an earlier call.
class MutterDisplayService final : public DisplayService {
 public:
  bool EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) override {
    const std::unique_ptr<DisplayConfigBus> bus = DisplayConfigBus::Open();
    if (!bus) return false;
    const std::optional<DisplayState> state = bus->CurrentState();
    if (!state || devNum >= state->monitors.size()) return false;
    SetDeviceName(device, DeviceName(*state, devNum));
    return true;
  }

  std::int32_t ChangeDisplaySettingsEx(const char16_t* deviceName, const DeviceMode& mode,
                                       std::uint32_t flags) override {
    if (const std::int32_t fault = CheckModeRequest(mode, flags); fault != kDispChangeSuccessful) return fault;

    const std::unique_ptr<DisplayConfigBus> bus = DisplayConfigBus::Open();
    if (!bus) return kDispChangeFailed;
    const std::optional<DisplayState> state = bus->CurrentState();
    if (!state) return kDispChangeFailed;
    const std::optional<std::size_t> device = FindMonitor(*state, DeviceNameIn(deviceName));
    if (!device) return kDispChangeBadParam;
    const Plan plan = PlanModeChange(*state, *device, mode.dmPelsWidth, mode.dmPelsHeight);
    switch (plan.refusal) {
      case Plan::Refusal::kNone:
        break;
      case Plan::Refusal::kNoSuchMode:
        return kDispChangeBadMode;
      case Plan::Refusal::kNotShowing:
      case Plan::Refusal::kInconsistent:
        return kDispChangeFailed;
    }
    const ApplyMethod method = flags == kCdsTest ? ApplyMethod::kVerify : ApplyMethod::kTemporary;
    return bus->Apply(plan.config, method) ? kDispChangeSuccessful : kDispChangeFailed;
  }
};

}  // namespace

std::unique_ptr<DisplayService> ConnectMutter() {
  const std::unique_ptr<DisplayConfigBus> bus = DisplayConfigBus::Open();
  if (!bus || !bus->HasOwner()) return nullptr;
  return std::make_unique<MutterDisplayService>();
}

}  // namespace vantrel::mutter
