/*
 * Turns a RandR snapshot and a wanted size into the settings to send, without touching a server. A
 * device is an index into the snapshot's CRTCs: InServerOrder keeps that order steady, FindDevice
 * gets the index from a name, and PlanModeChange describes the CRTCs as monitors for the shared
 * planner, then translates its answer back into mode ids and shifted places. The CRTC, mode,
 * monitor and setting lists there share one index, so none may skip or reorder an entry.
 */
#include "PlanMode.h"

#include <climits>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MonitorPlan.h"
#include "PlanChange.h"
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
    // One unknown output empties the whole list, so PlanModeChange counts the CRTC as off instead
    // of offering modes that output may lack.
    if (output == nullptr) return {};
    outputs.push_back(output);
  }
  return outputs;
}

// A CRTC's choice of modes: the progressive ones every output it drives
// lists (one CRTC mode has to suit all of them), in the first output's order,
// the first output's preferred ones marked.
struct CrtcModes {
  std::vector<monitors::ListedMode> listed;
  std::vector<RandrId> ids;  // one for each listed mode
};

CrtcModes ModesOf(const RandrScreen& screen, const std::vector<const RandrOutput*>& outputs) {
  CrtcModes modes;
  if (outputs.empty()) return modes;
  const RandrOutput& first = *outputs.front();
  for (std::size_t k = 0; k < first.modes.size(); ++k) {
    const RandrId id = first.modes[k];
    const RandrMode* mode = FindMode(screen, id);
    // With outputs listing {A, B, C} and {C, A}, A and C remain, in that order; an id the screen
    // does not describe is dropped too.
    if (mode == nullptr || mode->interlaced ||
        !std::all_of(outputs.begin(), outputs.end(), [id](const RandrOutput* output) { return Lists(*output, id); }))
      continue;
    // `preferred` counts modes from the front of the output's list, so the test uses k, the place
    // there, not the place in the filtered list.
    modes.listed.push_back({static_cast<std::int32_t>(mode->width), static_cast<std::int32_t>(mode->height),
                            mode->rate, k < first.preferred});
    modes.ids.push_back(id);
  }
  return modes;
}

bool Sideways(const RandrCrtc& crtc) { return (crtc.rotation & (kRotate90 | kRotate270)) != 0; }

}  // namespace

std::vector<RandrCrtc> InServerOrder(std::vector<RandrCrtc> listed, RandrId primaryOutput) {
  if (listed.empty() || primaryOutput == 0) return listed;
  const std::vector<RandrId>& first = listed.front().outputs;
  if (std::find(first.begin(), first.end(), primaryOutput) == first.end()) return listed;
  // From here `first` refers to a moved-from list that is then erased, so it must not be read
  // again.
  RandrCrtc primary = std::move(listed.front());
  listed.erase(listed.begin());
  // Ids 65, 63, 64 with the primary on 65 become 63, 64, 65: no remaining id is greater, so it
  // goes to the end. This relies on the rest being in ascending order.
  const auto later = std::find_if(listed.begin(), listed.end(),
                                  [&primary](const RandrCrtc& c) { return c.id > primary.id; });
  listed.insert(later, std::move(primary));
  return listed;
}

std::u16string DeviceName(const RandrScreen& screen, std::size_t index) {
  // Throws std::out_of_range when `index` is past the last CRTC.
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
  // The first pass takes CRTCs with outputs, the second the idle ones; among equal names in a pass
  // the lowest index wins. Names compare as cut by DeviceNameOf, so `name` has to be cut the same
  // way.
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
  if (screen.emulated) return monitors::BadMode("Xwayland only pretends RandR changes");
  // A CRTC is on when it drives an output, whatever it shows now; it has a
  // place when it shows a mode, the device always.
  std::vector<monitors::Monitor> monitors;
  std::vector<CrtcModes> modes;
  for (std::size_t i = 0; i < screen.crtcs.size(); ++i) {
    const RandrCrtc& crtc = screen.crtcs[i];
    const std::vector<const RandrOutput*> outputs = DrivenOutputs(screen, crtc);
    modes.push_back(ModesOf(screen, outputs));
    const RandrMode* current = FindMode(screen, crtc.mode);
    monitors::Monitor m;
    m.name = ToUtf8(DeviceName(screen, i));
    m.on = !outputs.empty();
    m.modes = modes.back().listed;
    if (current) m.currentHz = current->rate;
    // The device gets a box even while showing no mode, since its new place has to count in the
    // bounds below.
    if (i == index || crtc.mode != kNoMode)
      m.box = monitors::Box{crtc.x, crtc.y, static_cast<std::int32_t>(crtc.size.width),
                            static_cast<std::int32_t>(crtc.size.height)};
    m.sideways = Sideways(crtc);
    monitors.push_back(std::move(m));
  }
  const monitors::Planned<std::vector<monitors::Setting>> planned =
      monitors::PlanChange(monitors, index, width, height, std::nullopt, monitors::LayoutUnits::kPhysical);
  if (!planned) return planned.Refusal();
  const std::vector<monitors::Setting>& settings = *planned;

  // X has no negative coordinates: where the re-flow went past the screen's
  // corner, the whole layout shifts back to it. The screen takes the
  // layout's bounding box.
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
  // Starting at 0 means the shift only goes right and down: a leftmost x of -640 moves the layout
  // by 640, one of 100 stays. `box` decides here, not `on`, because a CRTC that shows a mode takes
  // room even when counted as off.
  for (std::size_t i = 0; i < monitors.size(); ++i)
    if (monitors[i].box) {
      left = std::min<std::int64_t>(left, settings[i].box.x);
      top = std::min<std::int64_t>(top, settings[i].box.y);
    }
  // A second pass, as the edges need the final left and top; 64 bits keep the sums from
  // overflowing.
  for (std::size_t i = 0; i < monitors.size(); ++i)
    if (monitors[i].box) {
      const monitors::Box& b = settings[i].box;
      right = std::max(right, std::int64_t{b.x} - left + b.width);
      bottom = std::max(bottom, std::int64_t{b.y} - top + b.height);
    }
  if (right > screen.maxSize.width || bottom > screen.maxSize.height)
    return monitors::BadMode("the screen cannot grow that large");
  const auto setting = [&](std::size_t i, RandrId mode) {
    return CrtcSetting{i, mode, static_cast<std::int32_t>(settings[i].box.x - left),
                       static_cast<std::int32_t>(settings[i].box.y - top)};
  };
  // The planner's mode is a position in `listed`; `ids` has the RandR id at the same position.
  ModePlan plan{setting(index, modes[index].ids[*settings[index].mode]), {}, {}, {}};
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (i == index || !monitors[i].box) continue;
    const RandrCrtc& c = screen.crtcs[i];
    // The place is compared after the shift, so a CRTC the planner left alone is still set when
    // the whole layout moves.
    if (settings[i].changes)
      plan.mirrors.push_back(setting(i, modes[i].ids[*settings[i].mode]));
    else if (CrtcSetting moved = setting(i, c.mode); moved.x != c.x || moved.y != c.y)
      plan.moved.push_back(moved);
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
    // 1920 pixels give 488160 / 960, so 508 mm.
    mm = (std::uint64_t{pixels} * 254 + 480) / 960;  // 25.4 mm an inch, 96 pixels an inch
  }
  // Clamped before the cast: one pixel at 96 dpi comes to 0 and becomes 1.
  return static_cast<int>(std::clamp<std::uint64_t>(mm, 1, INT_MAX));
}

}  // namespace vantrel::x11
