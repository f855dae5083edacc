#pragma once
// The compositor's heads as its zwlr_output_manager_v1 announces them, read
// on one connection, and the configuration sent back on the same serial.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "WlrPlan.h"

namespace vantrel::wayland {
class WaylandConnection;
}

namespace vantrel::wlroots {

class WlrOutputs {
 public:
  // Binds the output manager and reads every head up to its done event;
  // nothing when the compositor has no manager or does not answer in time.
  static std::unique_ptr<WlrOutputs> Read(wayland::WaylandConnection& connection);
  ~WlrOutputs();
  WlrOutputs(const WlrOutputs&) = delete;
  WlrOutputs& operator=(const WlrOutputs&) = delete;

  // In announced order.
  const std::vector<Head>& Heads() const { return heads_; }

  // Builds the configuration that gives head `device` width x height and
  // sends it for test() or apply(): kDispChangeSuccessful only on the
  // compositor's succeeded; kDispChangeBadMode when it is refused before
  // sending; kDispChangeFailed on failed, cancelled, an error or a time-out.
  std::int32_t Configure(std::size_t device, std::uint32_t width, std::uint32_t height, bool test);

  struct Protocol;  // the proxies and what they announced

 private:
  WlrOutputs(wayland::WaylandConnection& connection, std::unique_ptr<Protocol> protocol);

  wayland::WaylandConnection& connection_;
  std::unique_ptr<Protocol> protocol_;
  std::vector<Head> heads_;
};

// Whether the display offers zwlr_output_manager_v1.
bool OffersOutputManager(wayland::WaylandConnection& connection);

}  // namespace vantrel::wlroots
