#include "PlanMode.h"

#include <climits>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MonitorPlan.h"
#include "Utf.h"

namespace vantrel::x11 {
namespace {

const RandrOutput* FindOutput(const RandrScreen& screen, RandrId id) {
  for (const RandrOutput& output : screen.outputs)
    if (output.id == id) return &output;
  return nullptr;
}

const RandrMode* FindMode(const RandrScreen& screen, RandrId id) {
  for (const RandrMode& mode : screen.modes)
    if (mode.id == id) return &mode;
  return nullptr;
}

bool Lists(const RandrOutput& output, RandrId mode) {
  return std::find(output.modes.begin(), output.modes.end(), mode) != output.modes.end();
}

// The outputs a CRTC drives; empty when it drives none or one is unknown.
std::vector<const RandrOutput*> DrivenOutputs(const RandrScreen& screen, const RandrCrtc& crtc) {
  std::vector<const RandrOutput*> outputs;
  for (const RandrId id : crtc.outputs) {
    const RandrOutput* output = FindOutput(screen, id);
    if (output == nullptr) return {};
    outputs.push_back(output);
  }
  return outputs;
}

// Progressive modes of exactly width x height that every output lists, in the
// first output's order: one CRTC mode has to suit all of them.
std::vector<const RandrMode*> Candidates(const RandrScreen& screen,
                                         const std::vector<const RandrOutput*>& outputs,
                                         std::uint32_t width, std::uint32_t height) {
  std::vector<const RandrMode*> found;
  for (const RandrId id : outputs.front()->modes) {
    const RandrMode* mode = FindMode(screen, id);
    if (mode == nullptr || mode->interlaced || mode->width != width || mode->height != height)
      continue;
    if (std::all_of(outputs.begin(), outputs.end(),
                    [id](const RandrOutput* output) { return Lists(*output, id); }))
      found.push_back(mode);
  }
  return found;
}

// The mode for a CRTC among those every output lists, chosen as every
// service chooses (monitors::PickMode): the first output's preferred modes
// are its first `preferred`.
const RandrMode* ChooseMode(const RandrScreen& screen, const RandrCrtc& crtc,
                            const std::vector<const RandrOutput*>& outputs, std::uint32_t width,
                            std::uint32_t height) {
  const std::vector<const RandrMode*> candidates = Candidates(screen, outputs, width, height);
  const RandrOutput& first = *outputs.front();
  const auto preferred = [&first](RandrId id) {
    const auto end = first.modes.begin() + static_cast<std::ptrdiff_t>(std::min(first.preferred, first.modes.size()));
    return std::find(first.modes.begin(), end, id) != end;
  };
  std::vector<monitors::ListedMode> listed;
  for (const RandrMode* mode : candidates)
    listed.push_back({static_cast<std::int32_t>(mode->width), static_cast<std::int32_t>(mode->height), mode->rate,
                      preferred(mode->id)});
  const RandrMode* current = FindMode(screen, crtc.mode);
  const std::optional<std::size_t> picked =
      monitors::PickMode(listed, width, height, current ? std::optional<double>(current->rate) : std::nullopt);
  return picked ? candidates[*picked] : nullptr;
}

bool Sideways(const RandrCrtc& crtc) { return (crtc.rotation & (kRotate90 | kRotate270)) != 0; }

}  // namespace

std::vector<RandrCrtc> InServerOrder(std::vector<RandrCrtc> listed, RandrId primaryOutput) {
  if (listed.empty() || primaryOutput == 0) return listed;
  const std::vector<RandrId>& first = listed.front().outputs;
  if (std::find(first.begin(), first.end(), primaryOutput) == first.end()) return listed;
  RandrCrtc primary = std::move(listed.front());
  listed.erase(listed.begin());
  const auto later = std::find_if(listed.begin(), listed.end(),
                                  [&primary](const RandrCrtc& c) { return c.id > primary.id; });
  listed.insert(later, std::move(primary));
  return listed;
}

std::u16string DeviceName(const RandrScreen& screen, std::size_t index) {
  const RandrCrtc& crtc = screen.crtcs.at(index);
  const RandrOutput* output =
      crtc.outputs.empty() ? nullptr : FindOutput(screen, crtc.outputs.front());
  std::u16string name;
  if (output != nullptr && !output->name.empty()) {
    name = ToUtf16(output->name);
  } else {
    char made[32];
    std::snprintf(made, sizeof made, "CRTC-0x%lx", crtc.id);
    name = ToUtf16(made);
  }
  return DeviceNameOf(name);
}

std::optional<std::size_t> FindDevice(const RandrScreen& screen, std::u16string_view name) {
  for (const bool driving : {true, false})
    for (std::size_t i = 0; i < screen.crtcs.size(); ++i)
      if (screen.crtcs[i].outputs.empty() != driving && DeviceName(screen, i) == name) return i;
  return std::nullopt;
}

std::vector<CrtcSetting> ModePlan::Settings() const {
  std::vector<CrtcSetting> settings{device};
  settings.insert(settings.end(), mirrors.begin(), mirrors.end());
  settings.insert(settings.end(), moved.begin(), moved.end());
  return settings;
}

monitors::Planned<ModePlan> PlanModeChange(const RandrScreen& screen, std::size_t index, std::uint32_t width,
                                           std::uint32_t height) {
  using monitors::BadMode;
  if (screen.emulated) return BadMode("Xwayland only pretends RandR changes");
  // A CRTC is on when it drives an output, whatever it shows now.
  const std::vector<const RandrOutput*> outputs =
      index < screen.crtcs.size() ? DrivenOutputs(screen, screen.crtcs[index]) : std::vector<const RandrOutput*>{};
  if (std::optional<monitors::Answer> refusal = monitors::RefuseFirst(std::nullopt, width, height, !outputs.empty()))
    return std::move(*refusal);
  const RandrCrtc& crtc = screen.crtcs[index];
  // One mode must suit every output the CRTC drives.
  const RandrMode* mode = ChooseMode(screen, crtc, outputs, width, height);
  if (mode == nullptr) return BadMode(std::string(monitors::kNoSuchMode));
  // A CRTC turned on its side shows its mode's height across the screen.
  const ScreenSize shown = Sideways(crtc) ? ScreenSize{height, width} : ScreenSize{width, height};

  ModePlan plan{{index, mode->id, crtc.x, crtc.y}, {}, {}, {}};
  // The CRTCs that are on, laid out, the device's mirrors apart: they keep
  // showing its picture at its place.
  std::vector<monitors::Box> boxes;
  std::vector<std::size_t> laidOut;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < screen.crtcs.size(); ++i) {
    const RandrCrtc& other = screen.crtcs[i];
    if (i != index && other.mode == kNoMode) continue;
    if (i != index && other.x == crtc.x && other.y == crtc.y && other.size == crtc.size) {
      const std::vector<const RandrOutput*> mirrored = DrivenOutputs(screen, other);
      const monitors::ModeSize size = monitors::MirrorModeSize(width, height, Sideways(crtc), Sideways(other));
      const RandrMode* same = mirrored.empty() ? nullptr : ChooseMode(screen, other, mirrored, size.width, size.height);
      if (same == nullptr)
        return monitors::MirrorLacks(ToUtf8(DeviceName(screen, i)));
      plan.mirrors.push_back({i, same->id, crtc.x, crtc.y});
      continue;
    }
    if (i == index) changed = boxes.size();
    laidOut.push_back(i);
    boxes.push_back({other.x, other.y, static_cast<std::int32_t>(other.size.width),
                     static_cast<std::int32_t>(other.size.height)});
  }
  const std::vector<monitors::Box> placed = monitors::Relayout(
      boxes, changed, static_cast<std::int32_t>(shown.width), static_cast<std::int32_t>(shown.height));
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
  for (const monitors::Box& b : placed) {
    left = std::min<std::int64_t>(left, b.x);
    top = std::min<std::int64_t>(top, b.y);
  }
  for (const monitors::Box& b : placed) {
    right = std::max(right, std::int64_t{b.x} - left + b.width);
    bottom = std::max(bottom, std::int64_t{b.y} - top + b.height);
  }
  if (right > screen.maxSize.width || bottom > screen.maxSize.height)
    return BadMode("the screen cannot grow that large");
  // Back to the screen's corner, where the re-flow went past it.
  const auto x = [left](std::int32_t at) { return static_cast<std::int32_t>(at - left); };
  const auto y = [top](std::int32_t at) { return static_cast<std::int32_t>(at - top); };
  for (std::size_t b = 0; b < placed.size(); ++b) {
    const RandrCrtc& c = screen.crtcs[laidOut[b]];
    if (b == changed) {
      plan.device.x = x(placed[b].x);
      plan.device.y = y(placed[b].y);
    } else if (x(placed[b].x) != c.x || y(placed[b].y) != c.y) {
      plan.moved.push_back({laidOut[b], c.mode, x(placed[b].x), y(placed[b].y)});
    }
  }
  for (CrtcSetting& mirror : plan.mirrors) {
    mirror.x = plan.device.x;
    mirror.y = plan.device.y;
  }
  plan.screen = {std::max(static_cast<std::uint32_t>(right), screen.minSize.width),
                 std::max(static_cast<std::uint32_t>(bottom), screen.minSize.height)};
  return plan;
}

int PhysicalSizeMm(std::uint32_t pixels, int referencePixels, int referenceMm) {
  std::uint64_t mm = 0;
  if (referencePixels > 0 && referenceMm > 0) {
    const auto ref = static_cast<std::uint64_t>(referencePixels);
    mm = (std::uint64_t{pixels} * static_cast<std::uint64_t>(referenceMm) + ref / 2) / ref;
  } else {
    mm = (std::uint64_t{pixels} * 254 + 480) / 960;  // 25.4 mm an inch, 96 pixels an inch
  }
  return static_cast<int>(std::clamp<std::uint64_t>(mm, 1, INT_MAX));
}

}  // namespace vantrel::x11
