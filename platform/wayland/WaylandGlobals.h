#pragma once
// How every Wayland listener here is filled and every global bound, so that a
// protocol's newer XML (more events, so a longer generated listener struct)
// still compiles cleanly and the compositor never calls an empty slot.

#include <wayland-client.h>

#include <algorithm>
#include <cstdint>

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

}  // namespace vantrel::wayland
