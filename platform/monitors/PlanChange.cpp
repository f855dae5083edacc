#include "PlanChange.h"

#include <utility>

namespace vantrel::monitors {
namespace {

// Monitor `m`'s setting for a mode of `size`, or nothing when it lists a real
// choice of modes without that size.
std::optional<Setting> Take(const Monitor& m, ModeSize size) {
  const std::optional<std::size_t> mode = PickMode(m.modes, size.width, size.height, m.currentHz);
  if (!mode && !m.anySize) return std::nullopt;
  return Setting{true, mode, size, m.box.value_or(Box{})};
}

}  // namespace

Box Resized(const Monitor& m, ModeSize size, double scale, LayoutUnits units) {
  const Box at = m.box.value_or(Box{});
  return BoxAt(at.x, at.y, static_cast<std::int32_t>(size.width), static_cast<std::int32_t>(size.height), scale,
               m.sideways ? 1 : 0, units);
}

Planned<std::vector<Setting>> PlanChange(std::span<const Monitor> monitors, std::size_t device,
                                         std::uint32_t width, std::uint32_t height,
                                         const std::optional<std::string>& inconsistent, LayoutUnits units,
                                         const Measure& measure) {
  if (std::optional<Answer> refusal =
          RefuseFirst(inconsistent, width, height, device < monitors.size() && monitors[device].on))
    return std::move(*refusal);
  const Monitor& target = monitors[device];
  std::vector<Setting> settings;
  for (const Monitor& m : monitors) settings.push_back({false, std::nullopt, {}, m.box.value_or(Box{})});
  const std::optional<Setting> own = Take(target, {width, height});
  if (!own) return BadMode(std::string(kNoSuchMode));
  settings[device] = *own;
  if (!target.box) return settings;  // no place to keep: the service places it

  // The picture's owner holds the place: the device, or the monitor it
  // mirrors by the service's own mirroring, which then changes with it.
  const std::size_t root = target.mirrorOf && *target.mirrorOf < monitors.size() && monitors[*target.mirrorOf].box
                               ? *target.mirrorOf
                               : device;
  const Box before = *monitors[root].box;
  const auto inGroup = [&](std::size_t i) {
    const Monitor& m = monitors[i];
    return i == root || (m.box && (m.mirrorOf ? *m.mirrorOf == root : *m.box == before));
  };
  // The root first, then its mirrors in order, each as it shows the device's picture.
  std::vector<std::size_t> group{root};
  for (std::size_t i = 0; i < monitors.size(); ++i)
    if (i != root && inGroup(i)) group.push_back(i);
  for (const std::size_t i : group) {
    if (i == device) continue;
    const std::optional<Setting> same =
        Take(monitors[i], MirrorModeSize(width, height, target.sideways, monitors[i].sideways));
    if (!same) return MirrorLacks(monitors[i].name);
    settings[i] = *same;
  }

  // Only monitors with a place of their own take part in the re-flow.
  std::vector<Box> boxes;
  std::vector<std::size_t> laidOut;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const Monitor& m = monitors[i];
    if (!m.box || (i != root && (inGroup(i) || m.mirrorOf))) continue;
    if (i == root) changed = boxes.size();
    laidOut.push_back(i);
    boxes.push_back(*m.box);
  }
  const Planned<Box> grown = measure ? measure(settings, root)
                                     : Resized(monitors[root], settings[root].size, monitors[root].scale, units);
  if (!grown) return grown.Refusal();
  const std::vector<Box> placed = Relayout(boxes, changed, grown->width, grown->height);
  for (std::size_t k = 0; k < laidOut.size(); ++k) {
    Box& box = settings[laidOut[k]].box;
    box.x = placed[k].x;
    box.y = placed[k].y;
  }
  settings[root].box = placed[changed];
  // Mirrors go where their source goes: the root's take its new box.
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const std::optional<std::size_t> source = monitors[i].mirrorOf;
    if (i == root || !monitors[i].box) continue;
    if (inGroup(i)) {
      settings[i].box = placed[changed];
    } else if (source && *source < monitors.size()) {
      settings[i].box.x = settings[*source].box.x;
      settings[i].box.y = settings[*source].box.y;
    }
  }
  return settings;
}

}  // namespace vantrel::monitors
