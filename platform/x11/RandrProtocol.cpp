#include "RandrProtocol.h"

#include <chrono>
#include <memory>
#include <string_view>
#include <utility>

#include "PlanMode.h"
#include "PlanSwitch.h"
#include "XConnection.h"
#include "XErrorTrap.h"
#include "XOwners.h"
#include "XSnapshot.h"
#include "XSteps.h"

namespace vantrel::x11 {
namespace {

// A connection, whose every wait ends by the click's deadline, and the
// screen's configuration read on it.
class RandrSession final : public monitors::Session {
 public:
  RandrSession(std::unique_ptr<XConnection> connection, RandrSnapshot snapshot)
      : connection_(std::move(connection)), snapshot_(std::move(snapshot)) {}

  std::vector<std::u16string> Names() const override {
    std::vector<std::u16string> names;
    for (std::size_t i = 0; i < snapshot_.screen.crtcs.size(); ++i) names.push_back(DeviceName(snapshot_.screen, i));
    return names;
  }

  // A CRTC driving an output wins over an idle one of the same name.
  std::optional<std::size_t> Find(std::u16string_view name) const override {
    return FindDevice(snapshot_.screen, name);
  }

  monitors::Answer Change(std::size_t device, std::uint32_t width, std::uint32_t height, bool test) override {
    if (test) {
      const monitors::Planned<ModePlan> plan = PlanModeChange(snapshot_.screen, device, width, height);
      return plan ? monitors::Succeeded() : plan.Refusal();
    }
    // RandR has no test request: decide again under the grab, on what holds
    // now, for the device of the same name; on the reading already made
    // when nothing has changed since, else on a fresh one.
    Display* display = connection_->Get();
    const std::u16string name = DeviceName(snapshot_.screen, device);
    const ServerGrab grab(display);
    if (!StillHolds(display, snapshot_)) {
      std::optional<RandrSnapshot> now = ReadRandrSnapshot(display, connection_->Trap());
      if (!now) return monitors::Failed("the server's configuration could not be read");
      snapshot_ = std::move(*now);
    }
    const RandrScreen& screen = snapshot_.screen;
    const std::optional<std::size_t> found = FindDevice(screen, name);
    if (!found) return {kDispChangeBadParam, "the device is gone"};
    const monitors::Planned<ModePlan> plan = PlanModeChange(screen, *found, width, height);
    if (!plan) return plan.Refusal();
    const ModeLayout next{plan->Settings(), plan->screen};
    ModeLayout old{{}, screen.size};
    for (const CrtcSetting& set : next.crtcs) {
      const RandrCrtc& now = screen.crtcs[set.crtc];
      old.crtcs.push_back({set.crtc, now.mode, now.x, now.y});
    }
    RandrSteps steps(display, snapshot_);
    if (!SwitchMode(steps, old, next)) return monitors::Failed("the server refused a step of the change (undone)");
    return monitors::Succeeded();
  }

 private:
  std::unique_ptr<XConnection> connection_;
  RandrSnapshot snapshot_;
};

class Randr final : public monitors::Protocol {
 public:
  explicit Randr(std::optional<std::string> displayName) : displayName_(std::move(displayName)) {}

  std::string_view Name() const override { return "randr"; }

  // A connection of the session's own: a local one costs about a
  // millisecond, and a fresh one never carries a dead server or a stale
  // screen over from an earlier click, while a server that appears later is
  // simply found.
  // The click's deadline bounds every wait on the connection: a stopped
  // server fails the click instead of holding it.
  std::unique_ptr<monitors::Session> Open(monitors::Deadline deadline, std::string& why) override {
    // Reading gives up sooner than the click, as on every service.
    const monitors::Deadline readBy = std::chrono::steady_clock::now() + monitors::ReadTimeLeft(deadline);
    std::unique_ptr<XConnection> connection = XConnection::Open(displayName_ ? displayName_->c_str() : nullptr, readBy);
    if (!connection) {
      why = "no X server with RandR 1.2 answering at " + (displayName_ ? *displayName_ : std::string("$DISPLAY"));
      return nullptr;
    }
    std::optional<RandrSnapshot> snapshot = ReadRandrSnapshot(connection->Get(), connection->Trap());
    if (!snapshot) {
      why = "the server's configuration could not be read";
      return nullptr;
    }
    connection->WaitUntil(deadline);
    return std::make_unique<RandrSession>(std::move(connection), std::move(*snapshot));
  }

 private:
  std::optional<std::string> displayName_;
};

}  // namespace

std::unique_ptr<monitors::Protocol> RandrProtocol(std::optional<std::string> displayName) {
  return std::make_unique<Randr>(std::move(displayName));
}

}  // namespace vantrel::x11
