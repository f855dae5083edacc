#include "KdePlan.h"

#include <cstdint>
#include <string>
#include <utility>

#include "DisplayRecords.h"
#include "Utf.h"

namespace vantrel::kde {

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

std::optional<double> CurrentHz(const OutputDevice& d) {
  if (d.currentMode && *d.currentMode < d.modes.size()) return d.modes[*d.currentMode].refreshHz;
  return std::nullopt;
}

bool Shows(const OutputDevice& d) { return d.enabled && d.currentMode && *d.currentMode < d.modes.size(); }

}  // namespace

monitors::Planned<Configuration> PlanModeChange(std::span<const OutputDevice> devices, std::size_t index,
                                                   std::uint32_t width, std::uint32_t height) {
  if (std::optional<monitors::Answer> refusal = monitors::RefuseFirst(
          Inconsistent(devices), width, height, index < devices.size() && devices[index].enabled))
    return std::move(*refusal);
  const OutputDevice& device = devices[index];
  const std::optional<std::size_t> mode = monitors::PickMode(device.modes, width, height, CurrentHz(device));
  if (!mode) return monitors::BadMode(std::string(monitors::kNoSuchMode));
  Configuration configuration{index, *mode, {}, {}};
  if (!Shows(device)) return configuration;  // no place to keep: KWin places it

  // Only devices that show a mode take part in the layout; the device's
  // mirrors take its size and stay on its place, which does not move.
  const monitors::Box before = LogicalBox(device, device.modes[*device.currentMode]);
  std::vector<monitors::Box> boxes;
  std::vector<std::size_t> owners;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < devices.size(); ++i) {
    const OutputDevice& d = devices[i];
    if (!Shows(d)) continue;
    const monitors::Box box = LogicalBox(d, d.modes[*d.currentMode]);
    if (i != index && box == before) {
      const monitors::ModeSize size = monitors::MirrorModeSize(
          width, height, monitors::IsSideways(device.transform), monitors::IsSideways(d.transform));
      const std::optional<std::size_t> same = monitors::PickMode(d.modes, size.width, size.height, CurrentHz(d));
      if (!same) return monitors::MirrorLacks(d.name);
      configuration.mirrors.push_back({i, *same});
      continue;
    }
    if (i == index) changed = boxes.size();
    boxes.push_back(box);
    owners.push_back(i);
  }
  const monitors::Box next = LogicalBox(device, device.modes[*mode]);
  const std::vector<monitors::Box> placed = monitors::Relayout(boxes, changed, next.width, next.height);
  for (std::size_t b = 0; b < placed.size(); ++b)
    if (b != changed && (placed[b].x != boxes[b].x || placed[b].y != boxes[b].y))
      configuration.moves.push_back({owners[b], placed[b].x, placed[b].y});
  return configuration;
}

}  // namespace vantrel::kde
