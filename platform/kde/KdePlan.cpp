#include "KdePlan.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "DisplayRecords.h"
#include "Utf.h"

namespace vantrel::kde {
namespace {

constexpr std::uint32_t kMaxProtocolInt = std::numeric_limits<std::int32_t>::max();

std::int32_t Logical(std::int32_t pixels, double scale) {
  if (!(scale > 0)) return pixels;
  return static_cast<std::int32_t>(std::lround(pixels / scale));
}

}  // namespace

std::u16string DeviceName(std::span<const OutputDevice> devices, std::size_t index) {
  return DeviceNameOf(devices[index].name.empty() ? ToUtf16("OUTPUT-" + std::to_string(index))
                                                   : ToUtf16(devices[index].name));
}

monitors::Box LogicalBox(const OutputDevice& device, const monitors::ListedMode& size) {
  std::int32_t width = Logical(size.width, device.scale);
  std::int32_t height = Logical(size.height, device.scale);
  if (device.transform % 2 != 0) std::swap(width, height);
  return {device.x, device.y, width, height};
}

std::optional<std::string> Inconsistent(std::span<const OutputDevice> devices) {
  for (const OutputDevice& d : devices)
    if (d.enabled && (!monitors::IsScale(d.scale) || !monitors::IsTransform(d.transform)))
      return "the compositor's state does not hold together: " + d.name + " has no valid scale or transform";
  return std::nullopt;
}

namespace {

std::optional<double> CurrentHz(const OutputDevice& d) {
  if (d.currentMode && *d.currentMode < d.modes.size()) return d.modes[*d.currentMode].refreshHz;
  return std::nullopt;
}

bool Shows(const OutputDevice& d) { return d.enabled && d.currentMode && *d.currentMode < d.modes.size(); }

}  // namespace

std::optional<Configuration> PlanConfiguration(std::span<const OutputDevice> devices,
                                               std::size_t index, std::uint32_t width,
                                               std::uint32_t height, std::string* why) {
  const auto refuse = [why](std::string reason) -> std::optional<Configuration> {
    if (why != nullptr) *why = std::move(reason);
    return std::nullopt;
  };
  if (width == 0 || height == 0 || width > kMaxProtocolInt || height > kMaxProtocolInt)
    return refuse("a size the protocol cannot carry");
  if (index >= devices.size() || !devices[index].enabled) return refuse("the device is disabled");
  const OutputDevice& device = devices[index];
  const std::optional<std::size_t> mode = monitors::PickMode(device.modes, width, height, CurrentHz(device));
  if (!mode) return refuse("the device lists no mode of that size");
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
      if (!same) return refuse("its mirror " + d.name + " lists no mode of that size");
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
