#include "WlrPlan.h"

#include <algorithm>

#include "PlanChange.h"

namespace vantrel::wlroots {
namespace {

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

monitors::Box CurrentBox(const Head& head) {
  const auto [w, h] = CurrentSize(head);
  return monitors::BoxAt(head.x, head.y, w, h, head.scale, head.transform, kLayoutUnits);
}

// A head's mode as it is now.
void KeepMode(const Head& head, HeadSetting& setting) {
  if (head.currentMode && *head.currentMode < head.modes.size() && HasSize(head.modes[*head.currentMode]))
    setting.mode = head.currentMode;
  else
    setting.customMode = head.customMode;
}

// Why the heads that are on cannot be planned on, or nothing when they can.
std::optional<std::string> Inconsistent(std::span<const Head> heads) {
  for (const Head& head : heads)
    if (IsOn(head) && (!monitors::IsScale(head.scale) || !monitors::IsTransform(head.transform)))
      return head.name + " has no valid scale or transform";
  return std::nullopt;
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

monitors::Planned<Configuration> PlanModeChange(std::span<const Head> heads, std::size_t device,
                                                std::uint32_t width, std::uint32_t height) {
  std::vector<monitors::Monitor> monitors;
  for (const Head& head : heads)
    monitors.push_back({head.name, IsOn(head), head.modes, CurrentHz(head),
                        IsOn(head) ? std::optional(CurrentBox(head)) : std::nullopt, head.scale,
                        monitors::IsSideways(head.transform), std::nullopt, !ListsOtherModes(head)});
  const monitors::Planned<std::vector<monitors::Setting>> planned =
      monitors::PlanChange(monitors, device, width, height, Inconsistent(heads), kLayoutUnits);
  if (!planned) return planned.Refusal();

  Configuration configuration(heads.size());
  for (std::size_t i = 0; i < heads.size(); ++i) {
    const Head& head = heads[i];
    const monitors::Setting& chosen = (*planned)[i];
    HeadSetting& setting = configuration[i];
    if (!IsOn(head)) continue;
    setting.enabled = true;
    if (chosen.changes && chosen.mode)
      setting.mode = chosen.mode;
    else if (chosen.changes)
      setting.customMode = CustomMode{static_cast<std::int32_t>(chosen.size.width),
                                      static_cast<std::int32_t>(chosen.size.height), 0};
    else
      KeepMode(head, setting);
    setting.x = chosen.box.x;
    setting.y = chosen.box.y;
    setting.transform = head.transform;
    if (head.scaleKnown) setting.scale = head.scale;
  }
  return configuration;
}

}  // namespace vantrel::wlroots
