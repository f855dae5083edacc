#pragma once
// One kde_output_device_v2 and its modes as the client keeps them: owned,
// heard, and described as the plain OutputDevice the planner reads. The
// same for a device bound as a global (KWin up to 6.6) and one announced by
// kde_output_device_registry_v2 (KWin 6.7 and later).

#include <cstdint>
#include <memory>
#include <vector>

#include "KdePlan.h"
#include "WaylandGlobals.h"
#include "kde-output-device-v2-client-protocol.h"

namespace vantrel::kde {

// The device version whose events this code handles, the most a device
// global is bound at; the device's `name` came with version 2.
inline constexpr std::uint32_t kDeviceGlobalVersion = 2;
// The registry version bound (the first there is): its devices take the same
// version, whose events up to `removed` all have handlers.
inline constexpr std::uint32_t kRegistryVersion = KDE_OUTPUT_DEVICE_V2_REMOVED_SINCE_VERSION;

// Gives a device back to the compositor: `release` where its version knows
// the request (a registry's devices), else the proxy is only destroyed.
void ReleaseDevice(kde_output_device_v2* device);
// Destroys a mode's proxy: its own `release` came with version 26, above
// what is bound. (The generated destructors are static: a type in a header
// cannot name them.)
void DestroyMode(kde_output_device_mode_v2* mode);

struct ModeState {
  wayland::Owned<kde_output_device_mode_v2, DestroyMode> proxy;
  monitors::ListedMode mode;
  bool removed = false;
};

struct DeviceState {
  wayland::Owned<kde_output_device_v2, ReleaseDevice> proxy;
  std::vector<std::unique_ptr<ModeState>> modes;
  kde_output_device_mode_v2* current = nullptr;
  OutputDevice described;    // every field but the modes
  std::uint32_t global = 0;  // its name in the registry, when bound as a global
  int dones = 0;             // each done closes a description, a new one too
  bool removed = false;      // its global went away, or it was `removed`
};

// A new record that owns and hears `device` (null: nothing kept).
DeviceState* KeepDevice(std::vector<std::unique_ptr<DeviceState>>& devices, kde_output_device_v2* device);

// The pure picture of what `device`'s events said, removed modes left out;
// `modes` gets the proxies of the modes described, in the same order.
OutputDevice Describe(const DeviceState& device, std::vector<kde_output_device_mode_v2*>& modes);

}  // namespace vantrel::kde
