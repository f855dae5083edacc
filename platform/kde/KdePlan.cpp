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

std::optional<Configuration> PlanConfiguration(std::span<const OutputDevice> devices,
                                               std::size_t index, std::uint32_t width,
                                               std::uint32_t height, std::string* why) {
  const auto refuse = [why](const char* reason) -> std::optional<Configuration> {
    if (why != nullptr) *why = reason;
    return std::nullopt;
  };
  if (width == 0 || height == 0 || width > kMaxProtocolInt || height > kMaxProtocolInt)
    return refuse("a size the protocol cannot carry");
  if (index >= devices.size() || !devices[index].enabled) return refuse("the device is disabled");
  const OutputDevice& device = devices[index];
  std::optional<double> currentHz;
  if (device.currentMode && *device.currentMode < device.modes.size())
    currentHz = device.modes[*device.currentMode].refreshHz;
  const std::optional<std::size_t> mode = monitors::PickMode(device.modes, width, height, currentHz);
  if (!mode) return refuse("the device lists no mode of that size");

  // Only enabled devices take part in the layout; a device that shows no
  // current mode keeps its place.
  std::vector<monitors::Box> boxes;
  std::vector<std::size_t> owners;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < devices.size(); ++i) {
    const OutputDevice& d = devices[i];
    if (!d.enabled || !d.currentMode || *d.currentMode >= d.modes.size()) continue;
    if (i == index) changed = boxes.size();
    boxes.push_back(LogicalBox(d, d.modes[*d.currentMode]));
    owners.push_back(i);
  }
  Configuration configuration{index, *mode, {}};
  if (owners.empty() || owners[changed] != index) return configuration;
  const monitors::Box next = LogicalBox(device, device.modes[*mode]);
  const std::vector<monitors::Box> placed = monitors::Relayout(boxes, changed, next.width, next.height);
  for (std::size_t b = 0; b < placed.size(); ++b)
    if (b != changed && (placed[b].x != boxes[b].x || placed[b].y != boxes[b].y))
      configuration.moves.push_back({owners[b], placed[b].x, placed[b].y});
  return configuration;
}

}  // namespace vantrel::kde
