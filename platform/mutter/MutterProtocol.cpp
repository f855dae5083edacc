/*
 * Finds Mutter on the session bus and opens sessions that change monitor modes through it. Probing
 * and opening share one reading step, which turns a connection and the state read on it into a
 * session, so a successful probe already yields one that can be used. The session then plans each
 * change on that stored state and sends it over the same connection, within the deadline it was
 * given.
 */
#include "MutterProtocol.h"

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
  MutterSession(std::unique_ptr<DisplayConfigBus> bus, DisplayState state, monitors::Deadline deadline)
      : bus_(std::move(bus)), state_(std::move(state)), deadline_(deadline) {}

  // The index of a name here is the device number for Change, as both go by the order of the
  // stored monitors.
  std::vector<std::u16string> Names() const override {
    std::vector<std::u16string> names;
    for (const Monitor& monitor : state_.monitors) names.push_back(ToUtf16(monitor.spec.connector));
    return names;
  }

  monitors::Answer Change(std::size_t device, std::uint32_t width, std::uint32_t height, bool test) override {
    const monitors::Planned<MonitorsConfig> plan = PlanModeChange(state_, device, width, height);
    // The planner's refusal is passed on unchanged and no call is made.
    if (!plan) return plan.Refusal();
    std::string error;
    // If the deadline has left nothing, the call still waits one millisecond, because TimeoutMs
    // raises smaller values.
    if (!bus_->Apply(*plan, test ? ApplyMethod::kVerify : ApplyMethod::kTemporary,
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

  // At hand when the name has an owner, even should its state not read.
  monitors::Probe Find(monitors::Deadline deadline) override {
    std::unique_ptr<DisplayConfigBus> bus = DisplayConfigBus::Open();
    if (!bus) return {"no session bus", nullptr};
    if (!bus->HasOwner(monitors::ReadTimeLeft(deadline)))
      return {"nothing owns org.gnome.Mutter.DisplayConfig on the session bus", nullptr};
    // Stays local: when the state cannot be read, the probe carries a null session and no reason.
    std::string why;
    return {std::nullopt, Read(std::move(bus), deadline, why)};
  }

  std::unique_ptr<monitors::Session> Open(monitors::Deadline deadline, std::string& why) override {
    std::unique_ptr<DisplayConfigBus> bus = DisplayConfigBus::Open();
    if (!bus) {
      why = "no session bus";
      return nullptr;
    }
    return Read(std::move(bus), deadline, why);
  }

 private:
  static std::unique_ptr<monitors::Session> Read(std::unique_ptr<DisplayConfigBus> bus, monitors::Deadline deadline,
                                                 std::string& why) {
    // The read must come before the move below, which gives the connection away. On failure the
    // connection closes on return, with the reason left in why.
    std::optional<DisplayState> state = bus->CurrentState(monitors::ReadTimeLeft(deadline), why);
    if (!state) return nullptr;
    return std::make_unique<MutterSession>(std::move(bus), std::move(*state), deadline);
  }
};

}  // namespace

std::unique_ptr<monitors::Protocol> MutterProtocol() { return std::make_unique<Mutter>(); }

}  // namespace vantrel::mutter
