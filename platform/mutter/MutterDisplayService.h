#pragma once
// The display-settings service over Mutter's org.gnome.Mutter.DisplayConfig
// (GNOME on Wayland or X11), on the session bus through QtDBus (links
// Qt6::DBus); this header needs neither. Display device N is the N-th
// monitor GetCurrentState lists, named after its connector; a change is
// verified (method 0) or applied for this session only (method 1), never
// stored.

#include <memory>

#include "Platform.h"

namespace vantrel::mutter {

// The service when the session bus has an owner for
// org.gnome.Mutter.DisplayConfig now, else null. Needs no application
// object: every call opens a connection of its own.
std::unique_ptr<DisplayService> ConnectMutter();

}  // namespace vantrel::mutter
