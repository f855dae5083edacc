#pragma once
// One output configuration sent to the compositor for test() or apply(), on
// the proxies of the heads read, and the compositor's answer to it.

#include <cstdint>
#include <span>
#include <vector>

#include "MonitorService.h"
#include "WlrPlan.h"

struct zwlr_output_manager_v1;
struct zwlr_output_head_v1;
struct zwlr_output_mode_v1;

namespace vantrel::wayland {
class WaylandConnection;
}

namespace vantrel::wlroots {

// A head's proxy and its modes' proxies, in announced order.
struct HeadProxies {
  zwlr_output_head_v1* head = nullptr;
  std::vector<zwlr_output_mode_v1*> modes;
};

// Sends `configuration` on the manager's `serial` for test() or apply():
// success only on the compositor's succeeded; Failed on failed, cancelled,
// an error or no answer by `deadline`.
monitors::Answer SendConfiguration(wayland::WaylandConnection& connection, zwlr_output_manager_v1* manager,
                                   std::uint32_t serial, std::span<const HeadProxies> heads,
                                   const Configuration& configuration, bool test, monitors::Deadline deadline);

}  // namespace vantrel::wlroots
