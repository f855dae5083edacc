#pragma once
// Which display service the Linux program uses: the one $VANTREL_DISPLAY
// names (mutter, wlroots, kde, randr) when it is at hand, else the first at
// hand of Mutter on the session bus, a wlroots compositor, KDE Plasma's KWin,
// and RandR last, whether the window runs on Wayland or on X. The trace says
// which was chosen and why; a name that is unknown or not at hand is said on
// standard error.

#include <memory>
#include <string_view>

#include "MonitorService.h"

namespace vantrel::monitors {

// The service `named` asks for ("" for the automatic choice).
std::unique_ptr<MonitorService> ChooseDisplayService(std::string_view named);

// The service $VANTREL_DISPLAY asks for.
std::unique_ptr<MonitorService> ChooseDisplayService();

}  // namespace vantrel::monitors
