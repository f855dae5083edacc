#include "MutterDisplayService.h"

#include <QString>
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "MutterBus.h"
#include "MutterPlan.h"

namespace vantrel::mutter {
namespace {

// The caller's device name as UTF-8, never read past the record's 32 units.
std::string NameOf(const char16_t* name) {
  if (name == nullptr) return {};
  std::size_t length = 0;
  while (length < std::size(DisplayDevice{}.DeviceName) && name[length] != u'\0') ++length;
  return QString::fromUtf16(name, static_cast<qsizetype>(length)).toStdString();
}

// Fresh state on every call: a connection and GetCurrentState of its own, so
// that no serial, monitor list or dead bus carries over from an earlier call.
class MutterDisplayService final : public DisplayService {
 public:
  bool EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) override {
    const std::unique_ptr<DisplayConfigBus> bus = DisplayConfigBus::Open();
    if (!bus) return false;
    const std::optional<DisplayState> state = bus->CurrentState();
    if (!state || devNum >= state->monitors.size()) return false;
    const std::u16string name =
        QString::fromStdString(state->monitors[devNum].spec.connector).toStdU16String();
    std::fill(std::begin(device.DeviceName), std::end(device.DeviceName), u'\0');
    const std::size_t kept = std::min(name.size(), std::size(device.DeviceName) - 1);
    std::copy_n(name.begin(), kept, device.DeviceName);
    return true;
  }

  std::int32_t ChangeDisplaySettingsEx(const char16_t* deviceName, const DeviceMode& mode,
                                       std::uint32_t flags) override {
    if (flags != 0 && flags != kCdsTest) return kDispChangeBadFlags;
    constexpr std::uint32_t kSize = kDmPelsWidth | kDmPelsHeight;
    if ((mode.dmFields & kSize) != kSize) return kDispChangeBadMode;

    const std::unique_ptr<DisplayConfigBus> bus = DisplayConfigBus::Open();
    if (!bus) return kDispChangeFailed;
    const std::optional<DisplayState> state = bus->CurrentState();
    if (!state) return kDispChangeFailed;
    const std::optional<std::size_t> device = FindMonitor(*state, NameOf(deviceName));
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
