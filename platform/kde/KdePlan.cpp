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

// The device whose picture device `i` shows by KWin's own mirroring, when it
// names one that shows a mode.
std::optional<std::size_t> SourceOf(std::span<const OutputDevice> devices, std::size_t i) {
  const std::string& source = devices[i].replicationSource;
  if (source.empty()) return std::nullopt;
  for (std::size_t j = 0; j < devices.size(); ++j)
    if (j != i && devices[j].uuid == source && Shows(devices[j])) return j;
  return std::nullopt;
}

// Device `mirror`'s mode that shows the same picture as `device` at
// width x height, at its own closest refresh.
std::optional<std::size_t> MirrorMode(const OutputDevice& device, const OutputDevice& mirror, std::uint32_t width,
                                      std::uint32_t height) {
  const monitors::ModeSize size = monitors::MirrorModeSize(width, height, monitors::IsSideways(device.transform),
                                                           monitors::IsSideways(mirror.transform));
  return monitors::PickMode(mirror.modes, size.width, size.height, CurrentHz(mirror));
}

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

  // The picture's owner holds the place: the device, or the source it
  // mirrors by KWin's mirroring, which then changes with it.
  const std::size_t anchor = SourceOf(devices, index).value_or(index);
  const OutputDevice& owner = devices[anchor];
  std::size_t ownerMode = *mode;
  if (anchor != index) {
    const std::optional<std::size_t> same = MirrorMode(device, owner, width, height);
    if (!same) return monitors::BadMode("its mirror's source " + owner.name + " lists no mode of that size");
    ownerMode = *same;
    configuration.mirrors.push_back({anchor, ownerMode});
  }

  // Only devices that show a mode take part in the layout, KWin's mirrors
  // not at all; the owner's mirrors take its size and stay on its place,
  // which does not move.
  const monitors::Box before = LogicalBox(owner, owner.modes[*owner.currentMode]);
  std::vector<monitors::Box> boxes;
  std::vector<std::size_t> owners;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < devices.size(); ++i) {
    const OutputDevice& d = devices[i];
    if (!Shows(d) || (i == index && i != anchor)) continue;
    const std::optional<std::size_t> source = SourceOf(devices, i);
    const monitors::Box box = LogicalBox(d, d.modes[*d.currentMode]);
    if (i != anchor && (source ? *source == anchor : box == before)) {
      const std::optional<std::size_t> same = MirrorMode(device, d, width, height);
      if (!same) return monitors::MirrorLacks(d.name);
      configuration.mirrors.push_back({i, *same});
      continue;
    }
    if (source) continue;  // mirrors another device: only that one has a place
    if (i == anchor) changed = boxes.size();
    boxes.push_back(box);
    owners.push_back(i);
  }
  const monitors::Box next = LogicalBox(owner, owner.modes[ownerMode]);
  const std::vector<monitors::Box> placed = monitors::Relayout(boxes, changed, next.width, next.height);
  for (std::size_t b = 0; b < placed.size(); ++b)
    if (b != changed && (placed[b].x != boxes[b].x || placed[b].y != boxes[b].y))
      configuration.moves.push_back({owners[b], placed[b].x, placed[b].y});
  return configuration;
}

}  // namespace vantrel::kde
