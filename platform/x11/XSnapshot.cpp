#include "XSnapshot.h"

#include <algorithm>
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

using Resources = xcb_randr_get_screen_resources_current_reply_t;

template <class T>
std::span<T> Items(T* data, int count) {
  if (data == nullptr || count <= 0) return {};
  return {data, static_cast<std::size_t>(count)};
}

double RateOf(const xcb_randr_mode_info_t& mode) {
  if (mode.htotal == 0 || mode.vtotal == 0) return 0;
  return static_cast<double>(mode.dot_clock) / (static_cast<double>(mode.htotal) * static_cast<double>(mode.vtotal));
}

void ReadModes(const Resources& resources, RandrScreen& screen) {
  constexpr std::uint32_t kNotProgressive = XCB_RANDR_MODE_FLAG_INTERLACE | XCB_RANDR_MODE_FLAG_DOUBLE_SCAN;
  for (const xcb_randr_mode_info_t& mode : Items(xcb_randr_get_screen_resources_current_modes(&resources),
                                                 xcb_randr_get_screen_resources_current_modes_length(&resources)))
    screen.modes.push_back({mode.id, mode.width, mode.height, RateOf(mode), (mode.mode_flags & kNotProgressive) != 0});
}

// Asked for at once, and the replies gathered after: one round trip for
// all of it, and one more for the outputs the CRTCs drive, where asking one
// thing at a time took one per CRTC and per output, most of each call's time
// on a screen of 16 of each.
struct Requests {
  std::vector<xcb_randr_get_crtc_info_cookie_t> crtcs;
  xcb_randr_get_output_primary_cookie_t primary;
  xcb_randr_get_screen_size_range_cookie_t sizeRange;
  xcb_get_geometry_cookie_t geometry;
  xcb_intern_atom_cookie_t emulation;
  xcb_query_extension_cookie_t xwayland;
};

Requests Send(xcb_connection_t* c, xcb_window_t root, const Resources& resources) {
  Requests r{};
  for (const xcb_randr_crtc_t id : Items(xcb_randr_get_screen_resources_current_crtcs(&resources),
                                         xcb_randr_get_screen_resources_current_crtcs_length(&resources)))
    r.crtcs.push_back(xcb_randr_get_crtc_info(c, id, resources.config_timestamp));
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

bool ReadCrtcs(xcb_connection_t* c, const Requests& r, const Resources& resources, std::vector<RandrCrtc>& listed) {
  const xcb_randr_crtc_t* ids = xcb_randr_get_screen_resources_current_crtcs(&resources);
  bool ok = true;
  for (std::size_t i = 0; i < r.crtcs.size(); ++i) {
    // Every reply is taken, even after a failure, so that none is left queued.
    const auto info = Take(c, r.crtcs[i], &xcb_randr_get_crtc_info_reply);
    if (!info) ok = false;
    if (!ok) continue;
    RandrCrtc& crtc = listed.emplace_back();
    crtc = {ids[i], info->x, info->y, {info->width, info->height}, info->mode, info->rotation, {}};
    for (const xcb_randr_output_t output : Items(xcb_randr_get_crtc_info_outputs(info.get()),
                                                 xcb_randr_get_crtc_info_outputs_length(info.get())))
      crtc.outputs.push_back(output);
  }
  return ok;
}

// The outputs the CRTCs drive, each once, in the server's order: the only
// ones a device is named after or a mode is chosen for.
std::vector<xcb_randr_output_t> Driven(const Resources& resources, const std::vector<RandrCrtc>& crtcs) {
  std::vector<xcb_randr_output_t> driven;
  for (const xcb_randr_output_t id : Items(xcb_randr_get_screen_resources_current_outputs(&resources),
                                           xcb_randr_get_screen_resources_current_outputs_length(&resources)))
    if (std::any_of(crtcs.begin(), crtcs.end(), [id](const RandrCrtc& crtc) {
          return std::find(crtc.outputs.begin(), crtc.outputs.end(), id) != crtc.outputs.end();
        }))
      driven.push_back(id);
  return driven;
}

bool ReadOutputs(xcb_connection_t* c, const std::vector<xcb_randr_output_t>& ids, xcb_timestamp_t time,
                 RandrScreen& screen) {
  std::vector<xcb_randr_get_output_info_cookie_t> cookies;
  for (const xcb_randr_output_t id : ids) cookies.push_back(xcb_randr_get_output_info(c, id, time));
  bool ok = true;
  for (std::size_t i = 0; i < cookies.size(); ++i) {
    const auto info = Take(c, cookies[i], &xcb_randr_get_output_info_reply);
    if (!info) ok = false;
    if (!ok) continue;
    RandrOutput& output = screen.outputs.emplace_back();
    output.id = ids[i];
    const auto name =
        Items(xcb_randr_get_output_info_name(info.get()), xcb_randr_get_output_info_name_length(info.get()));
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
  if (!range || !geometry || range->max_width < range->min_width || range->max_height < range->min_height)
    return false;
  screen.minSize = {range->min_width, range->min_height};
  screen.maxSize = {range->max_width, range->max_height};
  screen.size = {geometry->width, geometry->height};
  return true;
}

// Whether one of `outputs` has `property`: every output asked at once.
bool AnyHasProperty(xcb_connection_t* c, const std::vector<RandrOutput>& outputs, xcb_atom_t property) {
  std::vector<xcb_randr_list_output_properties_cookie_t> cookies;
  for (const RandrOutput& output : outputs)
    cookies.push_back(xcb_randr_list_output_properties(c, static_cast<xcb_randr_output_t>(output.id)));
  bool found = false;
  for (const auto cookie : cookies)
    if (const auto list = Take(c, cookie, &xcb_randr_list_output_properties_reply)) {
      const auto atoms = Items(xcb_randr_list_output_properties_atoms(list.get()),
                               xcb_randr_list_output_properties_atoms_length(list.get()));
      found = found || std::find(atoms.begin(), atoms.end(), property) != atoms.end();
    }
  return found;
}

// A failed reading; the sync lets Xlib, which XCB's replies bypass, see
// whether the connection was lost, so that the trap says so.
std::nullopt_t Unread(XErrorTrap& trap) {
  trap.Sync();
  return std::nullopt;
}

// Whether a CRTC shows what `crtc` says it did.
bool Shows(const RandrCrtc& crtc, const xcb_randr_get_crtc_info_reply_t& info) {
  const auto outputs = Items(xcb_randr_get_crtc_info_outputs(&info), xcb_randr_get_crtc_info_outputs_length(&info));
  return info.x == crtc.x && info.y == crtc.y && ScreenSize{info.width, info.height} == crtc.size &&
         info.mode == crtc.mode && info.rotation == crtc.rotation &&
         std::equal(outputs.begin(), outputs.end(), crtc.outputs.begin(), crtc.outputs.end());
}

xcb_window_t Root(Display* display) { return static_cast<xcb_window_t>(XDefaultRootWindow(display)); }

}  // namespace

std::optional<RandrSnapshot> ReadRandrSnapshot(Display* display, XErrorTrap& trap) {
  trap.Clear();
  xcb_connection_t* c = XGetXCBConnection(display);
  const auto resources =
      Take(c, xcb_randr_get_screen_resources_current(c, Root(display)), &xcb_randr_get_screen_resources_current_reply);
  if (!resources) return Unread(trap);
  RandrSnapshot snapshot{{resources->timestamp, resources->config_timestamp}, {}};
  RandrScreen& screen = snapshot.screen;
  ReadModes(*resources, screen);

  const Requests r = Send(c, Root(display), *resources);
  std::vector<RandrCrtc> listed;
  const bool crtcs = ReadCrtcs(c, r, *resources, listed);
  const bool outputs = crtcs && ReadOutputs(c, Driven(*resources, listed), resources->config_timestamp, screen);
  // None when the server has no primary output (or only RandR 1.2).
  const auto primary = Take(c, r.primary, &xcb_randr_get_output_primary_reply);
  const bool sizes = ReadSizes(c, r, screen);
  const auto emulation = Take(c, r.emulation, &xcb_intern_atom_reply);
  const auto xwayland = Take(c, r.xwayland, &xcb_query_extension_reply);
  if (!crtcs || !outputs || !sizes) return Unread(trap);
  screen.crtcs = InServerOrder(std::move(listed), primary ? primary->output : XCB_NONE);

  // Xwayland drives each of its outputs and marks them all alike, so the
  // driven ones tell; a screen that drives none has no device to change.
  if (xwayland && xwayland->present) screen.emulated = true;
  for (const RandrOutput& output : screen.outputs)
    if (std::string_view(output.name).starts_with("XWAYLAND")) screen.emulated = true;
  if (emulation && emulation->atom != XCB_ATOM_NONE && AnyHasProperty(c, screen.outputs, emulation->atom))
    screen.emulated = true;
  // Every request above has had its reply, so every error has arrived.
  if (trap.Failed()) return std::nullopt;
  return snapshot;
}

bool StillHolds(Display* display, const RandrSnapshot& snapshot) {
  xcb_connection_t* c = XGetXCBConnection(display);
  const auto resources = xcb_randr_get_screen_resources_current(c, Root(display));
  const auto geometry = xcb_get_geometry(c, Root(display));
  std::vector<std::pair<const RandrCrtc*, xcb_randr_get_crtc_info_cookie_t>> shown;
  for (const RandrCrtc& crtc : snapshot.screen.crtcs)
    if (crtc.mode != kNoMode) {
      const auto id = static_cast<xcb_randr_crtc_t>(crtc.id);
      shown.emplace_back(&crtc, xcb_randr_get_crtc_info(c, id, snapshot.times.config));
    }
  const auto now = Take(c, resources, &xcb_randr_get_screen_resources_current_reply);
  const auto size = Take(c, geometry, &xcb_get_geometry_reply);
  bool holds = now && size && RandrTimes{now->timestamp, now->config_timestamp} == snapshot.times &&
               ScreenSize{size->width, size->height} == snapshot.screen.size;
  for (const auto& [crtc, cookie] : shown) {
    const auto info = Take(c, cookie, &xcb_randr_get_crtc_info_reply);  // every reply taken, none left queued
    holds = holds && info && Shows(*crtc, *info);
  }
  return holds;
}

}  // namespace vantrel::x11
