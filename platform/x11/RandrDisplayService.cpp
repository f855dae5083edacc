#include "RandrDisplayService.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "PlanSwitch.h"
#include "PlanMode.h"
#include "XSnapshot.h"
#include "XSteps.h"
#include "XOwners.h"
#include "XConnection.h"
#include "XErrorTrap.h"

namespace vantrel::x11 {
namespace {

// A change decided on the server's configuration now, or why there is none.
struct Decision {
  std::int32_t result = kDispChangeFailed;
  std::optional<RandrSnapshot> snapshot;
  ModePlan plan{};
};

Decision Decide(Display* display, XErrorTrap& trap, std::u16string_view name, std::uint32_t width,
                std::uint32_t height) {
  Decision decision;
  decision.snapshot = ReadRandrSnapshot(display, trap);
  if (!decision.snapshot) return decision;
  const std::optional<std::size_t> device = FindDevice(decision.snapshot->screen, name);
  if (!device) {
    decision.result = kDispChangeBadParam;
    return decision;
  }
  const std::optional<ModePlan> plan =
      PlanModeChange(decision.snapshot->screen, *device, width, height);
  decision.result = plan ? kDispChangeSuccessful : kDispChangeBadMode;
  if (plan) decision.plan = *plan;
  return decision;
}

}  // namespace

RandrDisplayService::RandrDisplayService(std::string displayName)
    : displayName_(std::move(displayName)) {}

// Each call opens its own connection: a call is one click, a local
// connection costs about a millisecond, and a fresh one never carries a dead
// server or a stale screen over from an earlier call, while a server that
// appears later is simply found.
std::unique_ptr<XConnection> RandrDisplayService::Connect() const {
  return XConnection::Open(displayName_ ? displayName_->c_str() : nullptr);
}

bool RandrDisplayService::EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) {
  const std::unique_ptr<XConnection> connection = Connect();
  if (!connection) return false;
  const std::optional<RandrSnapshot> snapshot =
      ReadRandrSnapshot(connection->Get(), connection->Trap());
  if (!snapshot || devNum >= snapshot->screen.crtcs.size()) return false;
  const std::u16string name = DeviceName(snapshot->screen, devNum);
  SetDeviceName(device, name);
  return true;
}

std::int32_t RandrDisplayService::ChangeDisplaySettingsEx(const char16_t* deviceName,
                                                          const DeviceMode& mode,
                                                          std::uint32_t flags) {
  if (const std::int32_t fault = CheckModeRequest(mode, flags); fault != kDispChangeSuccessful) return fault;
  const std::u16string_view name = DeviceNameIn(deviceName);

  const std::unique_ptr<XConnection> connection = Connect();
  if (!connection) return kDispChangeBadParam;  // no server, no device of that name
  Display* display = connection->Get();
  XErrorTrap& trap = connection->Trap();
  if (flags == kCdsTest)
    return Decide(display, trap, name, mode.dmPelsWidth, mode.dmPelsHeight).result;

  // RandR has no test flag: decide again under the grab, on what holds now.
  const ServerGrab grab(display);
  const Decision decision = Decide(display, trap, name, mode.dmPelsWidth, mode.dmPelsHeight);
  if (decision.result != kDispChangeSuccessful) return decision.result;
  const RandrScreen& screen = decision.snapshot->screen;
  RandrSteps steps(display, trap, *decision.snapshot, decision.plan.crtc);
  const bool switched = SwitchMode(steps, {screen.crtcs[decision.plan.crtc].mode, screen.size},
                                   {decision.plan.mode, decision.plan.screen});
  return switched ? kDispChangeSuccessful : kDispChangeFailed;
}

}  // namespace vantrel::x11
