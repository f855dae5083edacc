/*
 * Answers display-settings calls by talking to a wlroots compositor, keeping nothing between calls
 * but an optional display name. Both methods open a connection, read the heads on it and drop the
 * two on return; a change then finds its head by name and hands the size to WlrOutputs.
 */
#include "WlrootsDisplayService.h"

#include <optional>
#include <string_view>
#include <utility>

#include "WaylandConnection.h"
#include "WlrOutputs.h"

namespace vantrel::wlroots {

WlrootsDisplayService::WlrootsDisplayService(std::string displayName)
    : displayName_(std::move(displayName)) {}

// False covers no compositor, unreadable heads and a number past the last head alike, so a caller
// cannot tell these apart.
bool WlrootsDisplayService::EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) {
  const std::unique_ptr<wayland::WaylandConnection> connection = wayland::WaylandConnection::Open(DisplayName());
  if (!connection) return false;
  const std::unique_ptr<WlrOutputs> outputs = WlrOutputs::Read(*connection);
  if (!outputs || devNum >= outputs->Heads().size()) return false;
  SetDeviceName(device, DeviceName(outputs->Heads()[devNum]));
  return true;
}

std::int32_t WlrootsDisplayService::ChangeDisplaySettingsEx(const char16_t* deviceName,
                                                            const DeviceMode& mode,
                                                            std::uint32_t flags) {
  if (const std::int32_t fault = CheckModeRequest(mode, flags); fault != kDispChangeSuccessful) return fault;
  const std::u16string_view name = DeviceNameIn(deviceName);

  const std::unique_ptr<wayland::WaylandConnection> connection = wayland::WaylandConnection::Open(DisplayName());
  if (!connection) return kDispChangeBadParam;  // no compositor, no device of that name
  // Declared after the connection it was read on, so it is destroyed first.
  const std::unique_ptr<WlrOutputs> outputs = WlrOutputs::Read(*connection);
  if (!outputs) return kDispChangeFailed;
  const std::optional<std::size_t> found = FindHead(outputs->Heads(), name);
  if (!found) return kDispChangeBadParam;
  return outputs->Configure(*found, mode.dmPelsWidth, mode.dmPelsHeight, flags == kCdsTest);
}

std::unique_ptr<DisplayService> ConnectWlroots() {
  const std::unique_ptr<wayland::WaylandConnection> connection = wayland::WaylandConnection::Open(nullptr);
  // The probe's connection closes on return; the service made here opens its own for each call.
  if (!connection || !OffersOutputManager(*connection)) return nullptr;
  return std::make_unique<WlrootsDisplayService>();
}

}  // namespace vantrel::wlroots
