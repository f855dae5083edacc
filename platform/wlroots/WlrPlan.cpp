#include "WlrPlan.h"

#include <algorithm>
#include <limits>

#include "DisplayRecords.h"

namespace vantrel::wlroots {
namespace {

constexpr std::uint32_t kLargest = std::numeric_limits<std::int32_t>::max();

bool HasSize(const monitors::ListedMode& mode) { return mode.width > 0 && mode.height > 0; }

// Whether the head lists a mode besides the one it shows now; sway 1.7 lists
// a 0x0 stand-in for a headless output's custom mode, which is not one.
bool ListsOtherModes(const Head& head) {
  for (std::size_t i = 0; i < head.modes.size(); ++i)
    if (HasSize(head.modes[i]) && i != head.currentMode) return true;
  return false;
}

std::optional<double> CurrentHz(const Head& head) {
  if (head.currentMode && *head.currentMode < head.modes.size())
    return head.modes[*head.currentMode].refreshHz;
  if (head.customMode && head.customMode->refreshMhz > 0) return head.customMode->refreshMhz / 1000.0;
  return std::nullopt;
}

// The size the head shows now, in pixels; 0x0 when unknown.
std::pair<std::int32_t, std::int32_t> CurrentSize(const Head& head) {
  if (head.currentMode && *head.currentMode < head.modes.size() &&
      HasSize(head.modes[*head.currentMode]))
    return {head.modes[*head.currentMode].width, head.modes[*head.currentMode].height};
  if (head.customMode) return {head.customMode->width, head.customMode->height};
  return {0, 0};
}

// The room a mode takes in the layout: wlroots lays heads out in logical
// pixels, the mode divided by the scale, the fraction dropped (as its
// effective resolution does), and turned with the head.
monitors::Box LogicalBox(const Head& head, std::int32_t width, std::int32_t height) {
  const double scale = head.scale > 0 ? head.scale : 1.0;
  auto w = static_cast<std::int32_t>(width / scale);
  auto h = static_cast<std::int32_t>(height / scale);
  if (head.transform % 2 == 1) std::swap(w, h);  // 90 and 270, flipped or not
  return {head.x, head.y, w, h};
}

// The mode the device gets: a listed one, or a custom one.
struct NewMode {
  std::optional<std::size_t> listed;
  CustomMode custom;
};

}  // namespace

bool IsOn(const Head& head) { return head.enabled || head.customMode.has_value(); }

std::int32_t BuildConfiguration(std::span<const Head> heads, std::size_t device,
                                std::uint32_t width, std::uint32_t height,
                                ConfigurationSteps& steps, std::string* why) {
  const auto refuse = [why](const char* reason) {
    if (why != nullptr) *why = reason;
    return kDispChangeBadMode;
  };
  // A 0 size is a protocol error; more than 31 bits is not representable.
  if (width == 0 || height == 0 || width > kLargest || height > kLargest)
    return refuse("a size the protocol cannot carry");
  if (device >= heads.size() || !IsOn(heads[device])) return refuse("the head is off");
  const Head& target = heads[device];
  NewMode mode;
  mode.custom = {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), 0};
  mode.listed = monitors::PickMode(target.modes, width, height, CurrentHz(target));
  // Listing only its current mode (headless, virtual, remote, many panels) is no real list: test() decides.
  if (!mode.listed && ListsOtherModes(target)) return refuse("the head lists no mode of that size");

  std::vector<std::size_t> on;  // the heads laid out, in order
  std::vector<monitors::Box> boxes;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < heads.size(); ++i) {
    if (!IsOn(heads[i])) continue;
    if (i == device) changed = on.size();
    const auto [w, h] = CurrentSize(heads[i]);
    on.push_back(i);
    boxes.push_back(LogicalBox(heads[i], w, h));
  }
  const monitors::Box grown = LogicalBox(target, mode.custom.width, mode.custom.height);
  const std::vector<monitors::Box> placed = monitors::Relayout(boxes, changed, grown.width, grown.height);

  for (std::size_t i = 0, k = 0; i < heads.size(); ++i) {
    const Head& head = heads[i];
    if (!IsOn(head)) {
      steps.DisableHead(i);
      continue;
    }
    steps.EnableHead(i);
    if (i == device && mode.listed) {
      steps.SetMode(i, *mode.listed);
    } else if (i == device) {
      steps.SetCustomMode(i, mode.custom.width, mode.custom.height, 0);
    } else if (head.currentMode && *head.currentMode < head.modes.size() &&
               HasSize(head.modes[*head.currentMode])) {
      steps.SetMode(i, *head.currentMode);
    } else if (head.customMode) {
      steps.SetCustomMode(i, head.customMode->width, head.customMode->height,
                          head.customMode->refreshMhz);
    }
    steps.SetPosition(i, placed[k].x, placed[k].y);
    steps.SetTransform(i, head.transform);
    steps.SetScale(i, head.scale);
    ++k;
  }
  return kDispChangeSuccessful;
}

}  // namespace vantrel::wlroots
