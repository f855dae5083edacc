/*
 * Switches one output's mode over a bare wlr-output-management connection, with as few requests as
 * the protocol allows. The constructor does the slow part once: it connects, binds the output
 * manager and reads the heads until the first done event supplies a serial. Each Apply then builds
 * one configuration on the serial held and dispatches events until the compositor answers. The
 * listeners write into the shared Client whenever events are dispatched, so Apply and Settle also
 * refresh the serial and position that the next Apply uses. Check Ready before calling either of
 * them.
 */
#include "WlrApplyFloor.h"

#include <wayland-client.h>

#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "WaylandGlobals.h"
#include "wlr-output-management-unstable-v1-client-protocol.h"

namespace vantrel::bench {
namespace {

using wayland::MakeListener;
using wayland::Owned;

struct DisplayCloser {
  void operator()(wl_display* display) const { wl_display_disconnect(display); }
};

// What the compositor has announced about one head. The listener holds this record's address, so
// it must not move once the listener is attached.
struct HeadRecord {
  Owned<zwlr_output_head_v1, zwlr_output_head_v1_destroy> proxy;
  // Every mode announced, owned only so that none is left behind.
  std::vector<Owned<zwlr_output_mode_v1, zwlr_output_mode_v1_destroy>> modes;
  std::string name;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// The answer to one configuration; kRefused stands for both failed and cancelled.
enum class Outcome { kWaiting, kSucceeded, kRefused };

}  // namespace

// Members go in reverse order: every object before the one it came from.
struct WlrApplyFloor::Client {
  std::unique_ptr<wl_display, DisplayCloser> display;
  Owned<wl_registry, wl_registry_destroy> registry;
  Owned<zwlr_output_manager_v1, zwlr_output_manager_v1_destroy> manager;
  // Held by pointer, so that growth of the vector leaves the addresses given to the head listeners
  // valid.
  std::vector<std::unique_ptr<HeadRecord>> heads;
  // Empty until the manager's first done, then replaced by each later one; a value here implies
  // that manager is bound.
  std::optional<std::uint32_t> serial;
};

namespace {

using Client = WlrApplyFloor::Client;

// Events of no interest get empty handlers too, since libwayland aborts on an event whose handler
// is null.
constexpr auto kHeadListener = MakeListener<zwlr_output_head_v1_listener>([](auto& l) {
  l.name = [](void* data, zwlr_output_head_v1*, const char* name) { static_cast<HeadRecord*>(data)->name = name; };
  l.description = [](void*, zwlr_output_head_v1*, const char*) {};
  l.physical_size = [](void*, zwlr_output_head_v1*, std::int32_t, std::int32_t) {};
  l.mode = [](void* data, zwlr_output_head_v1*, zwlr_output_mode_v1* mode) {
    static_cast<HeadRecord*>(data)->modes.emplace_back(mode);
  };
  l.enabled = [](void*, zwlr_output_head_v1*, std::int32_t) {};
  l.current_mode = [](void*, zwlr_output_head_v1*, zwlr_output_mode_v1*) {};
  l.position = [](void* data, zwlr_output_head_v1*, std::int32_t x, std::int32_t y) {
    static_cast<HeadRecord*>(data)->x = x;
    static_cast<HeadRecord*>(data)->y = y;
  };
  l.transform = [](void*, zwlr_output_head_v1*, std::int32_t) {};
  l.scale = [](void*, zwlr_output_head_v1*, wl_fixed_t) {};
  l.finished = [](void*, zwlr_output_head_v1*) {};
});

constexpr auto kManagerListener = MakeListener<zwlr_output_manager_v1_listener>([](auto& l) {
  l.head = [](void* data, zwlr_output_manager_v1*, zwlr_output_head_v1* proxy) {
    auto head = std::make_unique<HeadRecord>();
    head->proxy.reset(proxy);
    // Attached inside the head event itself, before the events describing the head are dispatched;
    // later they would be lost.
    zwlr_output_head_v1_add_listener(proxy, &kHeadListener, head.get());
    static_cast<Client*>(data)->heads.push_back(std::move(head));
  };
  l.done = [](void* data, zwlr_output_manager_v1*, std::uint32_t serial) {
    static_cast<Client*>(data)->serial = serial;
  };
  l.finished = [](void*, zwlr_output_manager_v1*) {};
});

constexpr auto kRegistryListener = MakeListener<wl_registry_listener>([](auto& l) {
  l.global = [](void* data, wl_registry* registry, std::uint32_t id, const char* interface, std::uint32_t version) {
    auto* client = static_cast<Client*>(data);
    // Only the first output manager is bound; other globals are passed over.
    if (std::strcmp(interface, zwlr_output_manager_v1_interface.name) != 0 || client->manager) return;
    client->manager.reset(
        wayland::Bind<zwlr_output_manager_v1>(registry, id, zwlr_output_manager_v1_interface, version, 1));
    if (client->manager) zwlr_output_manager_v1_add_listener(client->manager.get(), &kManagerListener, client);
  };
  l.global_remove = [](void*, wl_registry*, std::uint32_t) {};
});

constexpr auto kConfigurationListener = MakeListener<zwlr_output_configuration_v1_listener>([](auto& l) {
  l.succeeded = [](void* data, zwlr_output_configuration_v1*) { *static_cast<Outcome*>(data) = Outcome::kSucceeded; };
  l.failed = [](void* data, zwlr_output_configuration_v1*) { *static_cast<Outcome*>(data) = Outcome::kRefused; };
  // The compositor cancels a configuration whose serial is out of date, so nothing was applied.
  l.cancelled = [](void* data, zwlr_output_configuration_v1*) { *static_cast<Outcome*>(data) = Outcome::kRefused; };
});

}  // namespace

WlrApplyFloor::WlrApplyFloor(const std::string& socket, std::string head)
    : client_(std::make_unique<Client>()), head_(std::move(head)) {
  Client& c = *client_;
  c.display.reset(wl_display_connect(socket.c_str()));
  if (!c.display) return;
  c.registry.reset(wl_display_get_registry(c.display.get()));
  if (!c.registry) return;
  wl_registry_add_listener(c.registry.get(), &kRegistryListener, &c);
  // The globals, then the manager's heads up to its first done.
  if (wl_display_roundtrip(c.display.get()) < 0 || !c.manager) return;
  // The manager is bound during the roundtrip, so its heads may arrive only after it; this waits,
  // without a time limit, for done.
  while (!c.serial)
    if (wl_display_dispatch(c.display.get()) < 0) return;
}

// Defined here, where Client is complete, as unique_ptr needs to delete it.
WlrApplyFloor::~WlrApplyFloor() = default;

bool WlrApplyFloor::Ready() const {
  if (!client_->display || !client_->serial) return false;
  for (const auto& head : client_->heads)
    if (head->name == head_) return true;
  return false;
}

bool WlrApplyFloor::Apply(std::int32_t width, std::int32_t height) {
  Client& c = *client_;
  HeadRecord* head = nullptr;
  for (const auto& h : c.heads)
    if (h->name == head_) head = h.get();
  if (!head || !c.serial) return false;
  const Owned<zwlr_output_configuration_v1, zwlr_output_configuration_v1_destroy> configuration(
      zwlr_output_manager_v1_create_configuration(c.manager.get(), *c.serial));
  const Owned<zwlr_output_configuration_head_v1, zwlr_output_configuration_head_v1_destroy> configured(
      zwlr_output_configuration_v1_enable_head(configuration.get(), head->proxy.get()));
  // A refresh of 0 leaves the rate to the compositor.
  zwlr_output_configuration_head_v1_set_custom_mode(configured.get(), width, height, 0);
  // The last announced position is sent back, so that only the mode changes.
  zwlr_output_configuration_head_v1_set_position(configured.get(), head->x, head->y);
  Outcome outcome = Outcome::kWaiting;
  zwlr_output_configuration_v1_add_listener(configuration.get(), &kConfigurationListener, &outcome);
  zwlr_output_configuration_v1_apply(configuration.get());
  // Other events are handled here as well: if a done with serial 8 arrives while a configuration
  // on 7 is pending, the next Apply uses 8.
  while (outcome == Outcome::kWaiting)
    if (wl_display_dispatch(c.display.get()) < 0) return false;
  return outcome == Outcome::kSucceeded;
}

// The roundtrip handles whatever the compositor sent before its reply, including a new serial
// after a switch. It needs an open display.
bool WlrApplyFloor::Settle() { return wl_display_roundtrip(client_->display.get()) >= 0; }

}  // namespace vantrel::bench
