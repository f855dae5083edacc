#pragma once
// What a mode change on KDE Plasma's output management asks for, decided on
// plain values: the output devices as the compositor described them, which
// device a name means, and the configuration (one mode, the neighbours'
// new places) that sets a width and height. No compositor involved.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "MonitorPlan.h"

namespace vantrel::kde {

// One kde_output_device_v2 as its events described it.
struct OutputDevice {
  std::string name;  // the connector, "Virtual-0", "HDMI-A-1"
  bool enabled = false;
  std::vector<monitors::ListedMode> modes;  // sizes in hardware pixels
  std::optional<std::size_t> currentMode;   // index in modes
  std::int32_t x = 0;                       // place in the compositor's logical space
  std::int32_t y = 0;
  double scale = 1;
  std::int32_t transform = 0;  // wl_output transform: odd values turn by 90 or 270 degrees
  std::string uuid = {};       // the compositor's own name for it, which mirroring refers to
  // KWin's own mirroring (device version 13 and later): the uuid of the
  // device whose picture this one shows, empty when it shows its own.
  std::string replicationSource = {};
};

// A device's new top-left corner in logical units.
struct Placement {
  std::size_t device = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Placement&, const Placement&) = default;
};

// A mode (index in the device's modes) for a device.
struct ModeSet {
  std::size_t device = 0;
  std::size_t mode = 0;
  friend bool operator==(const ModeSet&, const ModeSet&) = default;
};

// The requests of one configuration: `mode` (index in the device's modes) on
// `device`, the same size on the devices that mirror it, and the devices
// that move.
struct Configuration {
  std::size_t device = 0;
  std::size_t mode = 0;
  std::vector<ModeSet> mirrors;
  std::vector<Placement> moves;
};

// Device `index`'s name as the display-device record carries it: UTF-16, cut
// as DeviceNameOf cuts it, "OUTPUT-<index>" when the compositor gave none.
std::u16string DeviceName(std::span<const OutputDevice> devices, std::size_t index);

// KWin lays outputs out in logical pixels, hardware pixels divided by the
// scale and rounded to the nearest (halves away from zero).
inline constexpr monitors::LayoutUnits kLayoutUnits = monitors::LayoutUnits::kLogicalNearest;

// The device's place and size in logical units with its mode `size`.
monitors::Box LogicalBox(const OutputDevice& device, const monitors::ListedMode& size);

// Why the enabled devices cannot be planned on (a scale that is not a number
// above 0, a transform out of range), or nothing when they can.
std::optional<std::string> Inconsistent(std::span<const OutputDevice> devices);

// The configuration that gives device `index` a listed mode of exactly
// width x height (refresh chosen as monitors::PickMode does) and moves the
// enabled neighbours so that they stay adjacent. A turned device stays
// turned (the size names its mode; its box is swapped). Enabled devices at
// the same place and size mirror it and take the same size too, each at its
// own closest refresh. So do KWin's own mirrors: the devices whose
// replicationSource is the device (or, when the device is itself such a
// mirror, its source and the source's other mirrors); they take no place in
// the layout, and a mirror's source holds the place the change re-flows
// around. Refused in the order every planner refuses (MonitorPlan.h): the
// devices Inconsistent, a size the protocol cannot carry, the device
// disabled, it, a mirror or a mirror's source listing no such mode.
monitors::Planned<Configuration> PlanModeChange(std::span<const OutputDevice> devices, std::size_t index,
                                                   std::uint32_t width, std::uint32_t height);

}  // namespace vantrel::kde
