#pragma once
// KDE Plasma's output devices read over a connection of one call's own, and
// a configuration sent back over it. Device N is the N-th
// kde_output_device_v2 global in the registry's order.

#include <chrono>
#include <memory>
#include <vector>

#include "KdePlan.h"

namespace vantrel::kde {

class KdeOutputs {
 public:
  // Connects, binds the output manager and every output device, and reads
  // each device until its `done`. Nothing when there is no compositor, it
  // offers no kde_output_management_v2 or no kde_output_device_v2, or the
  // reading fails or takes longer than `timeout`.
  static std::unique_ptr<KdeOutputs> Read(std::chrono::milliseconds timeout);
  ~KdeOutputs();
  KdeOutputs(const KdeOutputs&) = delete;
  KdeOutputs& operator=(const KdeOutputs&) = delete;

  const std::vector<OutputDevice>& Devices() const;

  // Sends `configuration` as one kde_output_configuration_v2 and applies it:
  // true only when the compositor answers `applied` within `timeout`.
  bool Apply(const Configuration& configuration, std::chrono::milliseconds timeout);

 private:
  struct State;
  explicit KdeOutputs(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace vantrel::kde
