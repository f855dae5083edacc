#pragma once
// KDE Plasma's output devices read over a connection of a session's own, and
// a configuration sent back over it. Device N is the N-th device announced:
// by kde_output_device_registry_v2's `output` events where KWin offers that
// registry (6.7 and later), else the N-th kde_output_device_v2 global in the
// Wayland registry's order.

#include <memory>
#include <string>
#include <vector>

#include "KdePlan.h"
#include "MonitorService.h"

namespace vantrel::kde {

class KdeOutputs {
 public:
  // Connects, binds the output manager and every output device, and reads
  // each device until its `done`. Nothing, with `why` said, when there is no
  // compositor, it offers no kde_output_management_v2 or neither a device
  // registry nor device globals, no device is announced, or the reading
  // fails or lasts past `deadline`. Closing stops the device registry and
  // releases the devices.
  static std::unique_ptr<KdeOutputs> Read(monitors::Deadline deadline, std::string& why);
  ~KdeOutputs();
  KdeOutputs(const KdeOutputs&) = delete;
  KdeOutputs& operator=(const KdeOutputs&) = delete;

  const std::vector<OutputDevice>& Devices() const;

  // Sends `configuration` as one kde_output_configuration_v2 and applies it:
  // success only when the compositor answers `applied` by `deadline`.
  monitors::Answer Apply(const Configuration& configuration, monitors::Deadline deadline);

 private:
  struct State;
  explicit KdeOutputs(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace vantrel::kde
