/*
 * Carries out and checks a mode change over the XCB connection beneath the Xlib display, giving a
 * yes or no for each step. The two setting steps wait for the server's answer before they return;
 * the confirming step sends all its queries first, then reads the answers. CRTC indices are looked
 * up in the caller's snapshot, which also supplies the rotation, outputs and configuration time
 * and is never updated here.
 */
#include "XSteps.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "PlanMode.h"

namespace vantrel::x11 {
namespace {

// Screen sizes travel in 16 bits.
std::uint16_t ToCard16(std::uint32_t value) {
  // Clamped before the cast, which would wrap: 70000 becomes 65535, not 4464.
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(value, 0xFFFF));
}

}  // namespace

RandrSteps::RandrSteps(Display* display, const RandrSnapshot& snapshot)
    : connection_(XGetXCBConnection(display)),
      root_(static_cast<xcb_window_t>(XDefaultRootWindow(display))),
      snapshot_(snapshot),
      across_{XDisplayWidth(display, XDefaultScreen(display)), XDisplayWidthMM(display, XDefaultScreen(display))},
      down_{XDisplayHeight(display, XDefaultScreen(display)), XDisplayHeightMM(display, XDefaultScreen(display))} {}

bool RandrSteps::SetScreenSize(ScreenSize size) {
  // The checked form keeps a refusal for xcb_request_check; unchecked, it would arrive among the
  // events.
  const auto cookie = xcb_randr_set_screen_size_checked(
      connection_, root_, ToCard16(size.width), ToCard16(size.height),
      static_cast<std::uint32_t>(PhysicalSizeMm(size.width, across_.pixels, across_.mm)),
      static_cast<std::uint32_t>(PhysicalSizeMm(size.height, down_.pixels, down_.mm)));
  // Its answer, by the connection's deadline; then the check waits no more.
  if (!WaitForServer(connection_)) return false;
  xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
  std::free(error);
  // A lost connection answers no error either.
  return error == nullptr && xcb_connection_has_error(connection_) == 0;
}

bool RandrSteps::SetCrtc(const CrtcSetting& setting) {
  const RandrCrtc& c = snapshot_.screen.crtcs.at(setting.crtc);
  std::vector<xcb_randr_output_t> outputs;
  for (const RandrId output : c.outputs) outputs.push_back(static_cast<xcb_randr_output_t>(output));
  // Rotation and outputs stay: only the mode and the place change.
  const auto cookie = xcb_randr_set_crtc_config(
      connection_, static_cast<xcb_randr_crtc_t>(c.id), XCB_CURRENT_TIME, snapshot_.times.config,
      static_cast<std::int16_t>(setting.x), static_cast<std::int16_t>(setting.y),
      static_cast<xcb_randr_mode_t>(setting.mode), c.rotation,
      static_cast<std::uint32_t>(outputs.size()), outputs.data());
  // A request with an outdated configuration time is refused by the reply's status, not by an X
  // error, so a reply alone is no success.
  const auto reply = Take(connection_, cookie, &xcb_randr_set_crtc_config_reply);
  return reply && reply->status == XCB_RANDR_SET_CONFIG_SUCCESS;
}

// The CRTCs' states and the screen's size, asked at once.
bool RandrSteps::Confirm(const ModeLayout& layout) {
  std::vector<xcb_randr_get_crtc_info_cookie_t> cookies;
  for (const CrtcSetting& set : layout.crtcs)
    cookies.push_back(xcb_randr_get_crtc_info(
        connection_, static_cast<xcb_randr_crtc_t>(snapshot_.screen.crtcs.at(set.crtc).id), snapshot_.times.config));
  // Asked of the server because Xlib's own width and height are values cached on the client.
  const auto geometry = xcb_get_geometry(connection_, root_);
  bool shown = true;
  // No early exit on a mismatch: a reply left untaken would stay queued in the connection.
  for (std::size_t i = 0; i < cookies.size(); ++i) {
    const CrtcSetting& c = layout.crtcs[i];
    const auto info = Take(connection_, cookies[i], &xcb_randr_get_crtc_info_reply);  // every one taken
    shown = shown && info && info->mode == c.mode && info->x == c.x && info->y == c.y;
  }
  const auto size = Take(connection_, geometry, &xcb_get_geometry_reply);
  return shown && size && ScreenSize{size->width, size->height} == layout.screen;
}

}  // namespace vantrel::x11
