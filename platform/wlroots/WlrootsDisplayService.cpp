#include "WlrootsDisplayService.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "WaylandConnection.h"
#include "WlrOutputs.h"

namespace vantrel::wlroots {
namespace {

constexpr std::size_t kNameUnits = std::size(DisplayDevice{}.DeviceName);

// Head names are ASCII connector names; others are widened byte by byte and
// cut at 31 units, the same way both where they are listed and where matched.
std::u16string DeviceNameOf(const Head& head) {
  std::u16string name;
  for (const char c : head.name) {
    if (name.size() + 1 >= kNameUnits) break;
    name.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  }
  return name;
}

}  // namespace

WlrootsDisplayService::WlrootsDisplayService(std::string displayName)
    : displayName_(std::move(displayName)) {}

bool WlrootsDisplayService::EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) {
  const std::unique_ptr<wayland::WaylandConnection> connection = wayland::WaylandConnection::Open(DisplayName());
  if (!connection) return false;
  const std::unique_ptr<WlrOutputs> outputs = WlrOutputs::Read(*connection);
  if (!outputs || devNum >= outputs->Heads().size()) return false;
  const std::u16string name = DeviceNameOf(outputs->Heads()[devNum]);
  SetDeviceName(device, name);
  return true;
}

std::int32_t WlrootsDisplayService::ChangeDisplaySettingsEx(const char16_t* deviceName,
                                                            const DeviceMode& mode,
                                                            std::uint32_t flags) {
  if (const std::int32_t fault = CheckModeRequest(mode, flags); fault != kDispChangeSuccessful) return fault;
  const std::u16string_view name = DeviceNameIn(deviceName);

  const std::unique_ptr<wayland::WaylandConnection> connection = wayland::WaylandConnection::Open(DisplayName());
  if (!connection) return kDispChangeBadParam;  // no compositor, no device of that name
  const std::unique_ptr<WlrOutputs> outputs = WlrOutputs::Read(*connection);
  if (!outputs) return kDispChangeFailed;
  const std::vector<Head>& heads = outputs->Heads();
  const auto found = std::find_if(heads.begin(), heads.end(),
                                  [&](const Head& head) { return DeviceNameOf(head) == name; });
  if (found == heads.end()) return kDispChangeBadParam;
  return outputs->Configure(static_cast<std::size_t>(found - heads.begin()), mode.dmPelsWidth,
                            mode.dmPelsHeight, flags == kCdsTest);
}

std::unique_ptr<DisplayService> ConnectWlroots() {
  const std::unique_ptr<wayland::WaylandConnection> connection = wayland::WaylandConnection::Open(nullptr);
  if (!connection || !OffersOutputManager(*connection)) return nullptr;
  return std::make_unique<WlrootsDisplayService>();
}

}  // namespace vantrel::wlroots
