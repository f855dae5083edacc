/*
 * Offers Mutter as a display-settings protocol whose sessions each work on one snapshot of the
 * configuration. Opening connects, reads the state and hands both to a session together with the
 * deadline. A change is planned on that snapshot without the bus, and just an accepted plan is
 * sent to Mutter. Nothing is read again within a session, so its names and device numbers stay
 * fixed.
 */
#include "MutterDisplayService.h"

#include <string>

#include "MutterBus.h"
#include "MutterPlan.h"
#include "Utf.h"

namespace vantrel::mutter {
namespace {

// A bus connection and GetCurrentState read on it; the test and the apply
// carry that state's serial, so Mutter refuses them should its configuration
// have moved on since.
class MutterSession final : public monitors::Session {
 public:
  // Takes over the connection, which therefore stays open as long as the session and closes with
  // it.
  MutterSession(std::unique_ptr<DisplayConfigBus> bus, DisplayState state, monitors::Deadline deadline)
      : bus_(std::move(bus)), state_(std::move(state)), deadline_(deadline) {}

  // Names come in the snapshot's monitor order, so position N is the device number that Change
  // expects.
  std::vector<std::u16string> Names() const override {
    std::vector<std::u16string> names;
    for (const Monitor& monitor : state_.monitors) names.push_back(ToUtf16(monitor.spec.connector));
    return names;
  }

  monitors::Answer Change(std::size_t device, std::uint32_t width, std::uint32_t height, bool test) override {
    const Plan plan = PlanModeChange(state_, device, width, height);
    // A refused plan returns here, before any call is made, so the screen is left as it was.
    switch (plan.refusal) {
      case Plan::Refusal::kNone:
        break;
      case Plan::Refusal::kNoSuchMode:
        return monitors::BadMode("the monitor lists no mode of that size");
      case Plan::Refusal::kMirrorLacksMode:
        return monitors::BadMode("its mirror " + plan.mirror + " lists no mode of that size");
      case Plan::Refusal::kNoCommonScale:
        return monitors::BadMode("the monitor and its mirrors list no scale in common at that size");
      case Plan::Refusal::kNotShowing:
        return monitors::BadMode("the monitor is off");
      case Plan::Refusal::kInconsistent:
        return monitors::Failed("Mutter's state does not hold together");
    }
    std::string error;
    // Test and real change differ in nothing but the method sent; both plan afresh from the same
    // state and share the session's one deadline.
    if (!bus_->Apply(plan.config, test ? ApplyMethod::kVerify : ApplyMethod::kTemporary,
                     monitors::TimeLeft(deadline_), error))
      return monitors::Failed(error);
    return monitors::Succeeded();
  }

 private:
  std::unique_ptr<DisplayConfigBus> bus_;
  DisplayState state_;
  monitors::Deadline deadline_;
};

class Mutter final : public monitors::Protocol {
 public:
  std::string_view Name() const override { return "mutter"; }

  std::optional<std::string> Unavailable() override {
    // This connection serves the probe alone and closes on return; Open makes another.
    const std::unique_ptr<DisplayConfigBus> bus = DisplayConfigBus::Open();
    if (!bus) return "no session bus";
    if (!bus->HasOwner()) return "nothing owns org.gnome.Mutter.DisplayConfig on the session bus";
    return std::nullopt;
  }

  std::unique_ptr<monitors::Session> Open(monitors::Deadline deadline, std::string& why) override {
    std::unique_ptr<DisplayConfigBus> bus = DisplayConfigBus::Open();
    if (!bus) {
      why = "no session bus";
      return nullptr;
    }
    std::optional<DisplayState> state = bus->CurrentState(monitors::ReadTimeLeft(deadline), why);
    // The reason was already written by CurrentState, and the connection closes as its owner goes
    // out of scope.
    if (!state) return nullptr;
    return std::make_unique<MutterSession>(std::move(bus), std::move(*state), deadline);
  }
};

}  // namespace

std::unique_ptr<monitors::Protocol> MutterProtocol() { return std::make_unique<Mutter>(); }

std::unique_ptr<DisplayService> ConnectMutter() { return monitors::IfAvailable(MutterProtocol()); }

}  // namespace vantrel::mutter
