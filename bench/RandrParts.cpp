/*
 * Times the steps of a mode switch one by one, straight on the X connection. Each round opens its
 * own connection, reads a snapshot, runs the read-only checks and a grab, then switches the output
 * to the small and the large size and closes. Times gather in one list of parts that all rounds
 * share, indexed by Index. The first failure ends the run and drops every time taken so far.
 */
#include "RandrParts.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include "Measure.h"
#include "PlanMode.h"
#include "PlanSwitch.h"
#include "XConnection.h"
#include "XOwners.h"
#include "XSnapshot.h"
#include "XSteps.h"

namespace vantrel::bench {
namespace {

using x11::ModeLayout;
using x11::ModePlan;
using x11::RandrSnapshot;

// Where each part goes in the list Labelled() gives.
enum Index : std::size_t { kConnect, kRead, kCurrent, kProbed, kHolds, kGrab, kCrtc, kSize, kConfirm, kClose };

// The order must match Index, since times are stored by position: a label out of place would head
// another part's figures.
std::vector<Part> Labelled() {
  return {{"connect (XOpenDisplay, RandR 1.2 asked for)", {}},
          {"read the configuration (ReadRandrSnapshot)", {}},
          {"  its resources (GetScreenResourcesCurrent)", {}},
          {"  probed instead (GetScreenResources, unused)", {}},
          {"check it still holds (StillHolds)", {}},
          {"grab and ungrab the server, synced", {}},
          {"set the CRTC's mode (the floor's request)", {}},
          {"set the screen's size", {}},
          {"confirm what the server shows", {}},
          {"close", {}}};
}

// One switch of the planned CRTC: to `plan`, with the screen grown first
// or shrunk after, as SwitchMode orders it, each step timed.
bool Switch(x11::RandrSteps& steps, const ModePlan& plan, x11::ScreenSize now, std::vector<Part>& parts) {
  // Growth in either dimension counts. From 1024x768 to 800x600 the CRTC is set first and the
  // screen shrunk after, so the CRTC never reaches outside the screen; going back, the screen
  // grows first.
  const bool grows = plan.screen.width > now.width || plan.screen.height > now.height;
  bool ok = true;
  // Once ok is false, later steps are skipped but still add a near-zero time; the caller discards
  // the lists then.
  const auto size = [&] {
    parts[kSize].times.push_back(MillisecondsOf([&] { ok = ok && steps.SetScreenSize(plan.screen); }));
  };
  if (grows) size();
  parts[kCrtc].times.push_back(MillisecondsOf([&] { ok = ok && steps.SetCrtc(plan.device); }));
  if (!grows) size();
  const ModeLayout layout{{plan.device}, plan.screen};
  parts[kConfirm].times.push_back(MillisecondsOf([&] { ok = ok && steps.Confirm(layout); }));
  return ok;
}

// One round on a connection of its own; false, with `why`, when a part fails.
bool Round(const std::string& display, const std::u16string& output, const std::array<PartSize, 2>& sizes,
           std::vector<Part>& parts, std::string& why) {
  const auto fail = [&why](std::string reason) {
    why = std::move(reason);
    return false;
  };
  std::unique_ptr<x11::XConnection> connection;
  parts[kConnect].times.push_back(MillisecondsOf([&] { connection = x11::XConnection::Open(display.c_str()); }));
  if (!connection) return fail("no connection");
  Display* x = connection->Get();
  std::optional<RandrSnapshot> snapshot;
  parts[kRead].times.push_back(MillisecondsOf([&] { snapshot = x11::ReadRandrSnapshot(x, connection->Trap()); }));
  // The resources alone, as the reading asks for them and as it could.
  xcb_connection_t* c = XGetXCBConnection(x);
  const auto root = static_cast<xcb_window_t>(XDefaultRootWindow(x));
  x11::XcbReplyPtr<xcb_randr_get_screen_resources_current_reply_t> current;
  parts[kCurrent].times.push_back(MillisecondsOf([&] {
    current = x11::Take(c, xcb_randr_get_screen_resources_current(c, root),
                        &xcb_randr_get_screen_resources_current_reply);
  }));
  x11::XcbReplyPtr<xcb_randr_get_screen_resources_reply_t> probed;
  parts[kProbed].times.push_back(MillisecondsOf(
      [&] { probed = x11::Take(c, xcb_randr_get_screen_resources(c, root), &xcb_randr_get_screen_resources_reply); }));
  bool holds = false;
  // The results so far are judged together further down, so a missing snapshot has to be guarded
  // against here.
  parts[kHolds].times.push_back(MillisecondsOf([&] { holds = snapshot && x11::StillHolds(x, *snapshot); }));
  bool synced = false;
  // The inner block ends the grab before the sync, so the round trip covers the ungrab too.
  parts[kGrab].times.push_back(MillisecondsOf([&] {
    { const x11::ServerGrab grab(x); }
    synced = connection->Trap().Sync();
  }));
  if (!snapshot || !current || !probed || !holds || !synced) return fail("a reading failed");
  const std::optional<std::size_t> device = x11::FindDevice(snapshot->screen, output);
  if (!device) return fail("no such output");
  x11::RandrSteps steps(x, *snapshot);
  // Both plans come from the snapshot read at the start, which is not read again; only this size
  // follows the switches, and it decides whether the next one grows.
  x11::ScreenSize now = snapshot->screen.size;
  for (const PartSize size : sizes) {
    const monitors::Planned<ModePlan> plan = x11::PlanModeChange(snapshot->screen, *device, size.width, size.height);
    if (!plan) return fail(plan.Refusal().reason);
    if (!Switch(steps, *plan, now, parts)) return fail("a step of the switch failed");
    now = plan->screen;
  }
  // Reset by hand so that closing is timed; an early return leaves it to the destructor, untimed.
  parts[kClose].times.push_back(MillisecondsOf([&] { connection.reset(); }));
  return true;
}

}  // namespace

// An empty list means failure, with the reason in `why`. With 20 rounds the CRTC, size and confirm
// parts hold 40 times each, the others 20.
std::vector<Part> TimeRandrParts(const std::string& display, const std::u16string& output, PartSize small,
                                 PartSize large, int rounds, std::string& why) {
  std::vector<Part> parts = Labelled();
  for (int round = 0; round < rounds; ++round)
    if (!Round(display, output, {small, large}, parts, why)) return {};
  return parts;
}

}  // namespace vantrel::bench
