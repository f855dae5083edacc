#pragma once
// The compositor's heads as its zwlr_output_manager_v1 announces them, read
// on one connection, and the configuration sent back on the same serial.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MonitorService.h"
#include "WlrPlan.h"

namespace vantrel::wayland {
class WaylandConnection;
}

namespace vantrel::wlroots {

class WlrOutputs {
 public:
  // Binds the output manager and reads every head up to its done event;
  // nothing, with `why` said, when the compositor has no manager or does not
  // answer by `deadline`. `offered` says whether it offers the manager.
  static std::unique_ptr<WlrOutputs> Read(wayland::WaylandConnection& connection, monitors::Deadline deadline,
                                          std::string& why, bool& offered);
  ~WlrOutputs();
  WlrOutputs(const WlrOutputs&) = delete;
  WlrOutputs& operator=(const WlrOutputs&) = delete;

  // In announced order.
  const std::vector<Head>& Heads() const { return heads_; }

  // Plans the configuration that gives head `device` width x height on the
  // heads read (PlanModeChange) and sends it on their serial for test() or
  // apply() (SendConfiguration): its refusal when it is refused before
  // sending; Failed also when the compositor announced other heads since
  // the reading. May be called again: a test, then the apply.
  monitors::Answer Configure(std::size_t device, std::uint32_t width, std::uint32_t height, bool test,
                             monitors::Deadline deadline);

  struct Proxies;  // the Wayland objects bound and what they announced

 private:
  WlrOutputs(wayland::WaylandConnection& connection, std::unique_ptr<Proxies> bound);

  wayland::WaylandConnection& connection_;
  std::unique_ptr<Proxies> bound_;
  std::vector<Head> heads_;
  std::uint32_t serial_ = 0;  // of the heads read
};

}  // namespace vantrel::wlroots
