#include "XSnapshot.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "PlanMode.h"

namespace vantrel::x11 {
namespace {

static_assert(std::is_same_v<RandrId, XID>, "RandrId must hold any XID");

template <class T>
std::span<T> Items(T* data, int count) {
  if (data == nullptr || count <= 0) return {};
  return {data, static_cast<std::size_t>(count)};
}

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

// A reply, or null when the request failed (its error is dropped).
template <class Reply, class Cookie>
XcbReplyPtr<Reply> Take(xcb_connection_t* connection, Cookie cookie,
                        Reply* (*take)(xcb_connection_t*, Cookie, xcb_generic_error_t**)) {
  xcb_generic_error_t* error = nullptr;
  XcbReplyPtr<Reply> reply(take(connection, cookie, &error));
  std::free(error);
  return reply;
}

// Everything but the resources is asked for at once and the replies are
// gathered after: one round trip, where asking one thing at a time, as Xlib
// does, took one per CRTC and per output, most of each call's time on a
// screen of 16 of each.
struct Requests {
  std::vector<xcb_randr_get_crtc_info_cookie_t> crtcs;
  std::vector<xcb_randr_get_output_info_cookie_t> outputs;
  xcb_randr_get_output_primary_cookie_t primary;
  xcb_randr_get_screen_size_range_cookie_t sizeRange;
  xcb_get_geometry_cookie_t geometry;
  xcb_intern_atom_cookie_t emulation;
  xcb_query_extension_cookie_t xwayland;
};

Requests Send(xcb_connection_t* c, xcb_window_t root, const XRRScreenResources& resources) {
  const auto time = static_cast<xcb_timestamp_t>(resources.configTimestamp);
  Requests r{};
  for (const RRCrtc id : Items(resources.crtcs, resources.ncrtc))
    r.crtcs.push_back(xcb_randr_get_crtc_info(c, static_cast<xcb_randr_crtc_t>(id), time));
  for (const RROutput id : Items(resources.outputs, resources.noutput))
    r.outputs.push_back(xcb_randr_get_output_info(c, static_cast<xcb_randr_output_t>(id), time));
  r.primary = xcb_randr_get_output_primary(c, root);
  r.sizeRange = xcb_randr_get_screen_size_range(c, root);
  r.geometry = xcb_get_geometry(c, root);
  // Xwayland marks the outputs whose modes it only pretends to change.
  constexpr std::string_view kEmulation = "RANDR Emulation";
  r.emulation = xcb_intern_atom(c, 1, static_cast<std::uint16_t>(kEmulation.size()), kEmulation.data());
  constexpr std::string_view kXwayland = "XWAYLAND";
  r.xwayland = xcb_query_extension(c, static_cast<std::uint16_t>(kXwayland.size()), kXwayland.data());
  return r;
}

bool ReadCrtcs(xcb_connection_t* c, const std::vector<xcb_randr_get_crtc_info_cookie_t>& cookies,
               const XRRScreenResources& resources, std::vector<RandrCrtc>& listed) {
  bool ok = true;
  for (std::size_t i = 0; i < cookies.size(); ++i) {
    // Every reply is taken, even after a failure, so that none is left queued.
    const auto info = Take(c, cookies[i], &xcb_randr_get_crtc_info_reply);
    if (!info) ok = false;
    if (!ok) continue;
    RandrCrtc& crtc = listed.emplace_back();
    crtc = {resources.crtcs[i], info->x, info->y, {info->width, info->height}, info->mode,
            info->rotation, {}};
    for (const xcb_randr_output_t output : Items(xcb_randr_get_crtc_info_outputs(info.get()),
                                                 xcb_randr_get_crtc_info_outputs_length(info.get())))
      crtc.outputs.push_back(output);
  }
  return ok;
}

bool HasProperty(Display* display, RROutput output, Atom property) {
  int count = 0;
  const XMemoryPtr<Atom> atoms(XRRListOutputProperties(display, output, &count));
  for (const Atom atom : Items(atoms.get(), count))
    if (atom == property) return true;
  return false;
}

bool ReadOutputs(xcb_connection_t* c, const std::vector<xcb_randr_get_output_info_cookie_t>& cookies,
                 const XRRScreenResources& resources, RandrScreen& screen) {
  bool ok = true;
  for (std::size_t i = 0; i < cookies.size(); ++i) {
    const auto info = Take(c, cookies[i], &xcb_randr_get_output_info_reply);
    if (!info) ok = false;
    if (!ok) continue;
    RandrOutput& output = screen.outputs.emplace_back();
    output.id = resources.outputs[i];
    const auto name = Items(xcb_randr_get_output_info_name(info.get()),
                            xcb_randr_get_output_info_name_length(info.get()));
    output.name.assign(reinterpret_cast<const char*>(name.data()), name.size());
    for (const xcb_randr_mode_t mode : Items(xcb_randr_get_output_info_modes(info.get()),
                                             xcb_randr_get_output_info_modes_length(info.get())))
      output.modes.push_back(mode);
    output.preferred = info->num_preferred;
  }
  return ok;
}

bool ReadSizes(xcb_connection_t* c, const Requests& r, RandrScreen& screen) {
  const auto range = Take(c, r.sizeRange, &xcb_randr_get_screen_size_range_reply);
  const auto geometry = Take(c, r.geometry, &xcb_get_geometry_reply);
  if (!range || !geometry || range->max_width < range->min_width ||
      range->max_height < range->min_height)
    return false;
  screen.minSize = {range->min_width, range->min_height};
  screen.maxSize = {range->max_width, range->max_height};
  screen.size = {geometry->width, geometry->height};
  return true;
}

}  // namespace

std::optional<RandrSnapshot> ReadRandrSnapshot(Display* display, XErrorTrap& trap) {
  trap.Clear();
  const Window root = XDefaultRootWindow(display);
  RandrSnapshot snapshot{ScreenResourcesPtr(XRRGetScreenResourcesCurrent(display, root)), {}};
  const XRRScreenResources* resources = snapshot.resources.get();
  if (resources == nullptr) return std::nullopt;
  RandrScreen& screen = snapshot.screen;
  ReadModes(*resources, screen);

  xcb_connection_t* c = XGetXCBConnection(display);
  const Requests r = Send(c, static_cast<xcb_window_t>(root), *resources);
  std::vector<RandrCrtc> listed;
  const bool crtcs = ReadCrtcs(c, r.crtcs, *resources, listed);
  const bool outputs = ReadOutputs(c, r.outputs, *resources, screen);
  // None when the server has no primary output (or only RandR 1.2).
  const auto primary = Take(c, r.primary, &xcb_randr_get_output_primary_reply);
  const bool sizes = ReadSizes(c, r, screen);
  const auto emulation = Take(c, r.emulation, &xcb_intern_atom_reply);
  const auto xwayland = Take(c, r.xwayland, &xcb_query_extension_reply);
  if (!crtcs || !outputs || !sizes) return std::nullopt;
  screen.crtcs = InServerOrder(std::move(listed), primary ? primary->output : None);

  if (xwayland && xwayland->present) screen.emulated = true;
  for (const RandrOutput& output : screen.outputs)
    if (std::string_view(output.name).starts_with("XWAYLAND") ||
        (emulation && emulation->atom != XCB_ATOM_NONE &&
         HasProperty(display, output.id, emulation->atom)))
      screen.emulated = true;
  // Every request above has had its reply, so every error has arrived: no
  // further round trip is needed to know.
  if (trap.Failed()) return std::nullopt;
  return snapshot;
}

}  // namespace vantrel::x11
