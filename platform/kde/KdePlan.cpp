/*
 * Turns output devices, as already read, into the configuration for one mode change, using plain
 * values only. PlanModeChange builds one Monitor per device in the same order, so an index means
 * the same device in the device list, the monitors and the planner's settings. PlanChange decides
 * the modes and places; its settings are then reduced to the requested mode, the mirrors' modes
 * and the moves that differ from where a device already stands.
 */
#include "KdePlan.h"

#include <cstdint>
#include <string>
#include <utility>

#include "DisplayRecords.h"
#include "PlanChange.h"
#include "Utf.h"

namespace vantrel::kde {

// The fallback name is built from the position in the list, so an unnamed device at index 2
// becomes "OUTPUT-2".
std::u16string DeviceName(std::span<const OutputDevice> devices, std::size_t index) {
  return DeviceNameOf(devices[index].name.empty() ? ToUtf16("OUTPUT-" + std::to_string(index))
                                                   : ToUtf16(devices[index].name));
}

monitors::Box LogicalBox(const OutputDevice& device, const monitors::ListedMode& size) {
  return monitors::BoxAt(device.x, device.y, size.width, size.height, device.scale, device.transform, kLayoutUnits);
}

std::optional<std::string> Inconsistent(std::span<const OutputDevice> devices) {
  for (const OutputDevice& d : devices)
    if (d.enabled && (!monitors::IsScale(d.scale) || !monitors::IsTransform(d.transform)))
      return d.name + " has no valid scale or transform";
  return std::nullopt;
}

namespace {

// An index past the end of the modes counts as no current mode, so a bad index never reaches the
// list.
std::optional<double> CurrentHz(const OutputDevice& d) {
  if (d.currentMode && *d.currentMode < d.modes.size()) return d.modes[*d.currentMode].refreshHz;
  return std::nullopt;
}

bool Shows(const OutputDevice& d) { return d.enabled && d.currentMode && *d.currentMode < d.modes.size(); }

// The device whose picture device `i` shows by KWin's own mirroring, when it
// names one that shows a mode.
std::optional<std::size_t> SourceOf(std::span<const OutputDevice> devices, std::size_t i) {
  const std::string& source = devices[i].replicationSource;
  if (source.empty()) return std::nullopt;
  // A device that names its own uuid is no mirror, and a source that is off or shows no mode is
  // passed over; such a device is planned as showing its own picture.
  for (std::size_t j = 0; j < devices.size(); ++j)
    if (j != i && devices[j].uuid == source && Shows(devices[j])) return j;
  return std::nullopt;
}

}  // namespace

// `index` must be below devices.size(), since the settings are read at it unchecked.
monitors::Planned<Configuration> PlanModeChange(std::span<const OutputDevice> devices, std::size_t index,
                                                   std::uint32_t width, std::uint32_t height) {
  std::vector<monitors::Monitor> monitors;
  for (std::size_t i = 0; i < devices.size(); ++i) {
    const OutputDevice& d = devices[i];
    // Only devices that show a mode have a place; KWin's mirrors go with their source.
    monitors.push_back({d.name, d.enabled, d.modes, CurrentHz(d),
                        Shows(d) ? std::optional(LogicalBox(d, d.modes[*d.currentMode])) : std::nullopt, d.scale,
                        monitors::IsSideways(d.transform), SourceOf(devices, i), false});
  }
  const monitors::Planned<std::vector<monitors::Setting>> planned =
      monitors::PlanChange(monitors, index, width, height, Inconsistent(devices), kLayoutUnits);
  if (!planned) return planned.Refusal();

  const std::vector<monitors::Setting>& settings = *planned;
  Configuration configuration{index, *settings[index].mode, {}, {}};
  for (std::size_t i = 0; i < devices.size(); ++i) {
    if (i == index) continue;
    // A device whose mode changes is sent as a mode and never also as a move. The others are sent
    // only when their corner differs: one that goes from x 1920 to 2560 is listed, one that stays
    // at 1920 is not.
    if (settings[i].changes) {
      configuration.mirrors.push_back({i, *settings[i].mode});
    } else if (Shows(devices[i]) && !monitors[i].mirrorOf &&
               (settings[i].box.x != devices[i].x || settings[i].box.y != devices[i].y)) {
      configuration.moves.push_back({i, settings[i].box.x, settings[i].box.y});
    }
  }
  return configuration;
}

}  // namespace vantrel::kde
