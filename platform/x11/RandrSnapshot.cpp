/*
 * Reads the default screen's RandR configuration through Xlib into plain values that can be
 * reasoned about without the server. The modes come out of one resources reply, which is then
 * passed along to ask for every CRTC and output in turn; the screen's sizes and the signs of
 * Xwayland follow. Any failed step drops the whole reading, and a final sync lets late X errors do
 * the same.
 */
#include "RandrSnapshot.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "RandrPlan.h"

namespace vantrel::x11 {
namespace {

// RandrScreen.h spells the type without X headers, so the match is checked here, where both are
// visible.
static_assert(std::is_same_v<RandrId, XID>, "RandrId must hold any XID");

// Views an Xlib array without owning it, so the reply must outlive the span. Null or a count below
// 1 gives an empty span; cast unchecked, -1 would become a huge size.
template <class T>
std::span<T> Items(T* data, int count) {
  if (data == nullptr || count <= 0) return {};
  return {data, static_cast<std::size_t>(count)};
}

// Pixels per second over pixels per frame, blanking included: 148500000 / (2200 * 1125) = 60 Hz.
// Doubles keep fractions such as 59.94; a zero total gives 0 instead of a division by zero.
double RateOf(const XRRModeInfo& mode) {
  if (mode.hTotal == 0 || mode.vTotal == 0) return 0;
  return static_cast<double>(mode.dotClock) /
         (static_cast<double>(mode.hTotal) * static_cast<double>(mode.vTotal));
}

void ReadModes(const XRRScreenResources& resources, RandrScreen& screen) {
  for (const XRRModeInfo& mode : Items(resources.modes, resources.nmode))
    screen.modes.push_back({mode.id, mode.width, mode.height, RateOf(mode),
                            (mode.modeFlags & (RR_Interlace | RR_DoubleScan)) != 0});
}

bool ReadCrtcs(Display* display, Window root, XRRScreenResources* resources, RandrScreen& screen) {
  std::vector<RandrCrtc> listed;
  for (const RRCrtc id : Items(resources->crtcs, resources->ncrtc)) {
    const CrtcInfoPtr info(XRRGetCrtcInfo(display, resources, id));
    // Device N is crtcs[N], so leaving one CRTC out could renumber others: the reading fails
    // instead.
    if (!info) return false;
    RandrCrtc& crtc = listed.emplace_back();
    crtc = {id, info->x, info->y, {info->width, info->height}, info->mode, info->rotation, {}};
    for (const RROutput output : Items(info->outputs, info->noutput))
      crtc.outputs.push_back(output);
  }
  // None when the server has no primary output (or only RandR 1.2).
  screen.crtcs = InServerOrder(std::move(listed), XRRGetOutputPrimary(display, root));
  return true;
}

// Xwayland marks the outputs whose modes it only pretends to change.
bool HasProperty(Display* display, RROutput output, Atom property) {
  int count = 0;
  const XMemoryPtr<Atom> atoms(XRRListOutputProperties(display, output, &count));
  for (const Atom atom : Items(atoms.get(), count))
    if (atom == property) return true;
  return false;
}

bool ReadOutputs(Display* display, XRRScreenResources* resources, RandrScreen& screen) {
  // True asks only for an atom that already exists. None means that no output can carry the
  // property, which saves a request per output below.
  const Atom emulation = XInternAtom(display, "RANDR Emulation", True);
  for (const RROutput id : Items(resources->outputs, resources->noutput)) {
    const OutputInfoPtr info(XRRGetOutputInfo(display, resources, id));
    if (!info) return false;
    RandrOutput& output = screen.outputs.emplace_back();
    output.id = id;
    if (info->name != nullptr && info->nameLen > 0)
      output.name.assign(info->name, static_cast<std::size_t>(info->nameLen));
    for (const RRMode mode : Items(info->modes, info->nmode)) output.modes.push_back(mode);
    // A negative count would wrap to a huge one in the cast.
    output.preferred = info->npreferred > 0 ? static_cast<std::size_t>(info->npreferred) : 0;
    if (std::string_view(output.name).starts_with("XWAYLAND") ||
        (emulation != None && HasProperty(display, id, emulation)))
      screen.emulated = true;
  }
  return true;
}

bool ReadSizes(Display* display, Window root, RandrScreen& screen) {
  int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
  if (!XRRGetScreenSizeRange(display, root, &minWidth, &minHeight, &maxWidth, &maxHeight))
    return false;
  // With both minimums at least 0 and each maximum no smaller, all four casts below keep their
  // values.
  if (minWidth < 0 || minHeight < 0 || maxWidth < minWidth || maxHeight < minHeight) return false;
  screen.minSize = {static_cast<std::uint32_t>(minWidth), static_cast<std::uint32_t>(minHeight)};
  screen.maxSize = {static_cast<std::uint32_t>(maxWidth), static_cast<std::uint32_t>(maxHeight)};

  // The root window's own geometry gives the current size; the other results are required by the
  // call and dropped.
  Window rootOfRoot = None;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(display, root, &rootOfRoot, &x, &y, &width, &height, &border, &depth))
    return false;
  screen.size = {width, height};
  return true;
}

}  // namespace

std::optional<RandrSnapshot> ReadRandrSnapshot(Display* display, XErrorTrap& trap) {
  // Forgets earlier protocol errors, so that only this reading's count; a lost connection stays
  // recorded and still fails the sync at the end.
  trap.Clear();
  const Window root = XDefaultRootWindow(display);
  RandrSnapshot snapshot{ScreenResourcesPtr(XRRGetScreenResourcesCurrent(display, root)), {}};
  XRRScreenResources* resources = snapshot.resources.get();
  if (resources == nullptr) return std::nullopt;
  RandrScreen& screen = snapshot.screen;
  ReadModes(*resources, screen);
  if (!ReadCrtcs(display, root, resources, screen) || !ReadOutputs(display, resources, screen) ||
      !ReadSizes(display, root, screen))
    return std::nullopt;
  int opcode = 0, event = 0, error = 0;
  if (XQueryExtension(display, "XWAYLAND", &opcode, &event, &error)) screen.emulated = true;
  if (!trap.Sync()) return std::nullopt;
  return snapshot;
}

}  // namespace vantrel::x11
