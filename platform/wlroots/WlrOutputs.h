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
  // answer by `deadline`.
  static std::unique_ptr<WlrOutputs> Read(wayland::WaylandConnection& connection, monitors::Deadline deadline,
                                          std::string& why);
  ~WlrOutputs();
  WlrOutputs(const WlrOutputs&) = delete;
  WlrOutputs& operator=(const WlrOutputs&) = delete;

  // In announced order.
  const std::vector<Head>& Heads() const { return heads_; }

  // Builds the configuration that gives head `device` width x height on the
  // serial read and sends it for test() or apply(): success only on the
  // compositor's succeeded; BadMode when it is refused before sending;
  // Failed on failed, cancelled, an error or no answer by `deadline`, or
  // when the compositor announced other heads since the reading. May be
  // called again: a test, then the apply.
  monitors::Answer Configure(std::size_t device, std::uint32_t width, std::uint32_t height, bool test,
                             monitors::Deadline deadline);

  struct Proxies;  // the Wayland objects bound and what they announced

 private:
  WlrOutputs(wayland::WaylandConnection& connection, std::unique_ptr<Proxies> protocol);

  wayland::WaylandConnection& connection_;
  std::unique_ptr<Proxies> protocol_;
  std::vector<Head> heads_;
  std::uint32_t serial_ = 0;  // of the heads read
};

// Whether the display offers zwlr_output_manager_v1.
bool OffersOutputManager(wayland::WaylandConnection& connection);

}  // namespace vantrel::wlroots
