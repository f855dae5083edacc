#pragma once
// The display-settings service over wlroots' output management
// (zwlr_output_manager_v1: sway, Hyprland, labwc, river …). Display device N
// is the N-th head the manager announces, named after it ("HEADLESS-1",
// "HDMI-A-1"); a change is the compositor's test() then apply(), never
// stored. Implemented with libwayland-client; this header needs no Wayland
// header.

#include <memory>
#include <optional>
#include <string>

#include "MonitorService.h"

namespace vantrel::wlroots {

// The output manager on the display `displayName` (a socket name, or a
// socket's absolute path), else on the one $WAYLAND_DISPLAY names when each
// session opens.
std::unique_ptr<monitors::Protocol> WlrootsProtocol(std::optional<std::string> displayName = std::nullopt);

}  // namespace vantrel::wlroots
