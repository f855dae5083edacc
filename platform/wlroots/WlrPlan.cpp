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
  auto w = static_cast<std::int32_t>(width / head.scale);
  auto h = static_cast<std::int32_t>(height / head.scale);
  if (monitors::IsSideways(head.transform)) std::swap(w, h);
  return {head.x, head.y, w, h};
}

monitors::Box CurrentBox(const Head& head) {
  const auto [w, h] = CurrentSize(head);
  return LogicalBox(head, w, h);
}

// The mode a head gets: a listed one, or a custom one.
struct NewMode {
  std::optional<std::size_t> listed;
  CustomMode custom;
};

// Head `head`'s mode of width x height (refresh closest to its current one),
// or nothing when it lists a real choice of modes without that size.
std::optional<NewMode> ModeOfSize(const Head& head, std::int32_t width, std::int32_t height) {
  NewMode mode{monitors::PickMode(head.modes, static_cast<std::uint32_t>(width),
                                  static_cast<std::uint32_t>(height), CurrentHz(head)),
               {width, height, 0}};
  // Listing only its current mode (headless, virtual, remote, many panels) is no real list: test() decides.
  if (!mode.listed && ListsOtherModes(head)) return std::nullopt;
  return mode;
}

// A head's mode as it is now.
void KeepMode(std::size_t i, const Head& head, ConfigurationSteps& steps) {
  if (head.currentMode && *head.currentMode < head.modes.size() && HasSize(head.modes[*head.currentMode]))
    steps.SetMode(i, *head.currentMode);
  else if (head.customMode)
    steps.SetCustomMode(i, head.customMode->width, head.customMode->height, head.customMode->refreshMhz);
}

}  // namespace

bool IsOn(const Head& head) { return head.enabled || head.customMode.has_value(); }

std::optional<double> ScaleOfLogicalSize(std::int32_t width, std::int32_t height, std::int32_t transform,
                                         std::int32_t logicalWidth, std::int32_t logicalHeight) {
  if (monitors::IsSideways(transform)) std::swap(width, height);
  if (width <= 0 || height <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return std::nullopt;
  // k/d gives logical size l of size p when l <= p*d/k < l+1, that is
  // k*l <= p*d < k*(l+1): in whole numbers, so no rounding decides.
  const auto gives = [](std::int64_t k, std::int64_t d, std::int64_t p, std::int64_t l) {
    return k * l <= p * d && p * d < k * (l + 1);
  };
  for (std::int64_t d = 1; d <= 120; ++d) {
    const std::int64_t k = std::min(width * d / logicalWidth, height * d / logicalHeight);
    if (k > 0 && gives(k, d, width, logicalWidth) && gives(k, d, height, logicalHeight))
      return static_cast<double>(k) / static_cast<double>(d);
  }
  return std::nullopt;
}

std::int32_t BuildConfiguration(std::span<const Head> heads, std::size_t device,
                                std::uint32_t width, std::uint32_t height,
                                ConfigurationSteps& steps, std::string* why) {
  const auto refuse = [why](std::int32_t result, std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return result;
  };
  // A 0 size is a protocol error; more than 31 bits is not representable.
  if (width == 0 || height == 0 || width > kLargest || height > kLargest)
    return refuse(kDispChangeBadMode, "a size the protocol cannot carry");
  if (device >= heads.size() || !IsOn(heads[device])) return refuse(kDispChangeBadMode, "the head is off");
  for (const Head& head : heads)
    if (IsOn(head) && (!monitors::IsScale(head.scale) || !monitors::IsTransform(head.transform)))
      return refuse(kDispChangeFailed, "the compositor's state does not hold together: " + head.name +
                                           " has no valid scale or transform");
  const Head& target = heads[device];
  const auto w = static_cast<std::int32_t>(width), h = static_cast<std::int32_t>(height);

  // The heads laid out, the device's mirrors apart: they take its new place.
  std::vector<std::optional<NewMode>> modes(heads.size());
  std::vector<std::size_t> laidOut;
  std::vector<monitors::Box> boxes;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < heads.size(); ++i) {
    if (!IsOn(heads[i])) continue;
    const bool mirror = i != device && CurrentBox(heads[i]) == CurrentBox(target);
    if (i == device || mirror) {
      const monitors::ModeSize size = monitors::MirrorModeSize(
          width, height, monitors::IsSideways(target.transform), monitors::IsSideways(heads[i].transform));
      modes[i] = ModeOfSize(heads[i], static_cast<std::int32_t>(size.width), static_cast<std::int32_t>(size.height));
      if (!modes[i])
        return refuse(kDispChangeBadMode, i == device ? "the head lists no mode of that size"
                                                      : "its mirror " + heads[i].name + " lists no mode of that size");
      if (mirror) continue;
      changed = boxes.size();
    }
    laidOut.push_back(i);
    boxes.push_back(CurrentBox(heads[i]));
  }
  const monitors::Box grown = LogicalBox(target, w, h);
  const std::vector<monitors::Box> placed = monitors::Relayout(boxes, changed, grown.width, grown.height);

  for (std::size_t i = 0; i < heads.size(); ++i) {
    const Head& head = heads[i];
    if (!IsOn(head)) {
      steps.DisableHead(i);
      continue;
    }
    steps.EnableHead(i);
    if (modes[i] && modes[i]->listed)
      steps.SetMode(i, *modes[i]->listed);
    else if (modes[i])
      steps.SetCustomMode(i, modes[i]->custom.width, modes[i]->custom.height, 0);
    else
      KeepMode(i, head, steps);
    const auto at = std::find(laidOut.begin(), laidOut.end(), i);
    const monitors::Box& box = at != laidOut.end() ? placed[static_cast<std::size_t>(at - laidOut.begin())]
                                                   : placed[changed];
    steps.SetPosition(i, box.x, box.y);
    steps.SetTransform(i, head.transform);
    if (head.scaleKnown) steps.SetScale(i, head.scale);
  }
  return kDispChangeSuccessful;
}

}  // namespace vantrel::wlroots
