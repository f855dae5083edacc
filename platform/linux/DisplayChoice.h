#pragma once
// Which display service the Linux program uses: the one $VANTREL_DISPLAY
// names (by a name in KnownProtocols, the only place the names are given)
// when it is available, else the first available in the table's order, whether
// the window runs on Wayland or on X. The trace says which was chosen and
// why; a name that is unknown or not available is said on standard error.

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "MonitorService.h"

namespace vantrel::monitors {

using MakeProtocol = std::function<std::unique_ptr<Protocol>()>;

// The protocols the program knows, in the order of the automatic choice:
// adding a service is one line in this table (DisplayChoice.cpp) and its
// folder in VANTREL_DISPLAY_SERVICES (platform/CMakeLists.txt).
std::span<const MakeProtocol> KnownProtocols();

// The service `named` asks for ("" for the automatic choice) among
// `protocols`: the first available, the last taken even when it is not (it
// then finds no device). Every probe ends by `deadline`, the click's that
// asks for the choice: that click then uses the session the probe opened.
// Null only when `protocols` is empty.
std::unique_ptr<MonitorService> ChooseDisplayService(std::string_view named, std::span<const MakeProtocol> protocols,
                                                     Deadline deadline);

// The same among the known protocols, for a click that begins now.
std::unique_ptr<MonitorService> ChooseDisplayService(std::string_view named);

// The service $VANTREL_DISPLAY asks for.
std::unique_ptr<MonitorService> ChooseDisplayService();

}  // namespace vantrel::monitors
