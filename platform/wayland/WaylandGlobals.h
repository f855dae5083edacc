#pragma once
// How every Wayland listener here is filled, every global bound and every
// proxy owned: a protocol's newer XML (more events, so a longer generated
// listener struct) still compiles cleanly, the compositor never calls an
// empty slot, and no proxy outlives its owner or is destroyed twice.

#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace vantrel::wayland {

// A listener value-initialised, then given its handlers by name: events a
// newer XML adds stay null, and the struct may grow without a warning.
template <typename Listener, typename Fill>
constexpr Listener MakeListener(Fill fill) {
  Listener listener{};
  fill(listener);
  return listener;
}

// Binds global `name` at the lowest of the version the compositor advertises,
// `handled` (the newest whose events the caller's listeners handle) and the
// generated code's own: no event without a handler is ever sent.
template <typename Proxy>
Proxy* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
            std::uint32_t advertised, std::uint32_t handled) {
  const std::uint32_t version =
      std::min({advertised, handled, static_cast<std::uint32_t>(interface.version)});
  return static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, version));
}

// A proxy with its owner: `Destroy` is the generated destructor request
// (wl_output_destroy, …), sent when the owner goes.
template <auto Destroy>
struct Destroyer {
  template <typename Proxy>
  void operator()(Proxy* proxy) const {
    Destroy(proxy);
  }
};
template <typename Proxy, auto Destroy>
using Owned = std::unique_ptr<Proxy, Destroyer<Destroy>>;

// What every object a compositor announces gets: a new record (a struct
// with an Owned `proxy`) that owns `proxy`, hears its events through
// `listener` (added by the generated `AddListener`, xxx_add_listener), and
// is kept in `records`. Null, and nothing kept, when `proxy` is null.
template <auto AddListener, typename Record, typename Proxy, typename Listener>
Record* Keep(std::vector<std::unique_ptr<Record>>& records, Proxy* proxy, const Listener& listener) {
  if (proxy == nullptr) return nullptr;
  auto record = std::make_unique<Record>();
  record->proxy.reset(proxy);
  AddListener(proxy, &listener, record.get());
  return records.emplace_back(std::move(record)).get();
}

}  // namespace vantrel::wayland
