#pragma once
// The display-settings service over Mutter's org.gnome.Mutter.DisplayConfig
// (GNOME on Wayland or X11), on the session bus through QtDBus (links
// Qt6::DBus); this header needs neither. Display device N is the N-th
// monitor GetCurrentState lists, named after its connector; a change is
// verified (method 0) or applied for this session only (method 1), never
// stored.

#include <memory>

#include "MonitorService.h"

namespace vantrel::mutter {

// Mutter on the session bus. Needs no application object: each session
// opens a bus connection of its own.
std::unique_ptr<monitors::Protocol> MutterProtocol();

}  // namespace vantrel::mutter
