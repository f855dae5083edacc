/*
 * Answers for display-device names and mode changes from a single reading of KDE's output devices.
 * Open reads them and hands them to a session; Change plans on that reading and, unless it is a
 * test, applies the plan through the same KdeOutputs. The session keeps the deadline it was opened
 * with, so reading and applying share one time limit.
 */
#include "KdeProtocol.h"

#include <utility>

#include "KdeOutputs.h"
#include "KdePlan.h"

namespace vantrel::kde {
namespace {

// The output devices read on one connection. The apply sends the plan made on
// them; KWin checks every mode and place it is given.
class KdeSession final : public monitors::Session {
 public:
  KdeSession(std::unique_ptr<KdeOutputs> outputs, monitors::Deadline deadline)
      : outputs_(std::move(outputs)), deadline_(deadline) {}

  std::vector<std::u16string> Names() const override {
    std::vector<std::u16string> names;
    // A name's position is the number Change takes as `device`, so no device may be left out here.
    for (std::size_t i = 0; i < outputs_->Devices().size(); ++i) names.push_back(DeviceName(outputs_->Devices(), i));
    return names;
  }

  monitors::Answer Change(std::size_t device, std::uint32_t width, std::uint32_t height, bool test) override {
    const monitors::Planned<Configuration> configuration = PlanModeChange(outputs_->Devices(), device, width, height);
    if (!configuration) return configuration.Refusal();
    // The plan is made before this point, so a test is refused for the same planning reasons as a
    // real change.
    if (test) return monitors::Succeeded();
    return outputs_->Apply(*configuration, deadline_);
  }

 private:
  std::unique_ptr<KdeOutputs> outputs_;
  monitors::Deadline deadline_;
};

class Kde final : public monitors::Protocol {
 public:
  std::string_view Name() const override { return "kde"; }

  std::unique_ptr<monitors::Session> Open(monitors::Deadline deadline, std::string& why) override {
    std::unique_ptr<KdeOutputs> outputs = KdeOutputs::Read(deadline, why);
    if (!outputs) return nullptr;
    return std::make_unique<KdeSession>(std::move(outputs), deadline);
  }
};

}  // namespace

std::unique_ptr<monitors::Protocol> KdeProtocol() { return std::make_unique<Kde>(); }

}  // namespace vantrel::kde
