/*
 * Collects what the compositor says about one output device and its modes, then condenses it into
 * an OutputDevice. KeepDevice attaches the device listener; each `mode` event attaches the mode
 * listener to a new ModeState in the same way. The handlers run while the connection is dispatched
 * and find their record through the `data` pointer. Values are written as they arrive, so a
 * description is complete only once `done` has been counted. Describe then reads the records
 * without changing them.
 */
#include "KdeDevice.h"

#include <wayland-client.h>

#include <cstdint>
#include <utility>

namespace vantrel::kde {
namespace {

using wayland::MakeListener;

// --- kde_output_device_mode_v2
ModeState& ModeOf(void* data) { return *static_cast<ModeState*>(data); }
void ModeSize(void* data, kde_output_device_mode_v2*, std::int32_t width, std::int32_t height) {
  ModeOf(data).mode.width = width;
  ModeOf(data).mode.height = height;
}
// The floating-point division keeps the fraction: 59940 gives 59.94.
void ModeRefresh(void* data, kde_output_device_mode_v2*, std::int32_t milliHz) {
  ModeOf(data).mode.refreshHz = milliHz / 1000.0;
}
void ModePreferred(void* data, kde_output_device_mode_v2*) { ModeOf(data).mode.preferred = true; }
// Only marks the record. The proxy stays owned by its ModeState, so pointers already handed out by
// Describe do not dangle.
void ModeRemoved(void* data, kde_output_device_mode_v2*) { ModeOf(data).removed = true; }
void ModeFlags(void*, kde_output_device_mode_v2*, std::uint32_t) {}
// Every event up to kRegistryVersion has a handler (`flags` came with 19).
constexpr auto kModeListener = MakeListener<kde_output_device_mode_v2_listener>([](auto& l) {
  l.size = ModeSize;
  l.refresh = ModeRefresh;
  l.preferred = ModePreferred;
  l.removed = ModeRemoved;
  l.flags = ModeFlags;
});

// --- kde_output_device_v2
DeviceState& DeviceOf(void* data) { return *static_cast<DeviceState*>(data); }
// Building a std::string from a null pointer is undefined, so null becomes an empty string.
std::string Text(const char* text) { return text != nullptr ? text : ""; }
void Geometry(void* data, kde_output_device_v2*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t,
              std::int32_t, const char*, const char*, std::int32_t transform) {
  DeviceOf(data).described.x = x;
  DeviceOf(data).described.y = y;
  DeviceOf(data).described.transform = transform;
}
// Kept as a bare, unowned pointer. Describe matches it by address later, so it does not matter
// whether the mode's own events have arrived yet.
void CurrentMode(void* data, kde_output_device_v2*, kde_output_device_mode_v2* mode) {
  DeviceOf(data).current = mode;
}
void Mode(void* data, kde_output_device_v2*, kde_output_device_mode_v2* mode) {
  wayland::Keep<kde_output_device_mode_v2_add_listener>(DeviceOf(data).modes, mode, kModeListener);
}
// A count, not a flag: if Describe was taken at 1 and the count is 2 when Apply checks, the device
// was described again and the change is refused.
void Done(void* data, kde_output_device_v2*) { ++DeviceOf(data).dones; }
// wl_fixed_t counts in 1/256 steps: 320 arrives as a scale of 1.25.
void Scale(void* data, kde_output_device_v2*, wl_fixed_t factor) {
  DeviceOf(data).described.scale = wl_fixed_to_double(factor);
}
void Enabled(void* data, kde_output_device_v2*, std::int32_t enabled) {
  DeviceOf(data).described.enabled = enabled != 0;
}
void Uuid(void* data, kde_output_device_v2*, const char* uuid) { DeviceOf(data).described.uuid = Text(uuid); }
void Name(void* data, kde_output_device_v2*, const char* name) { DeviceOf(data).described.name = Text(name); }
void ReplicationSource(void* data, kde_output_device_v2*, const char* source) {
  DeviceOf(data).described.replicationSource = Text(source);
}
// The record must outlive the event, because KdeOutputs::State keeps plain pointers to it in
// `shown`.
void Removed(void* data, kde_output_device_v2*) { DeviceOf(data).removed = true; }
// libwayland aborts the client when an event meets a null handler, so unused events need these
// stubs. Each stub's parameters must match the arguments of the events it is assigned to.
void IgnoreText(void*, kde_output_device_v2*, const char*) {}
void IgnoreNumber(void*, kde_output_device_v2*, std::uint32_t) {}
void IgnoreTwo(void*, kde_output_device_v2*, std::uint32_t, std::uint32_t) {}
void IgnoreThree(void*, kde_output_device_v2*, std::uint32_t, std::uint32_t, std::uint32_t) {}
void IgnoreThreeSigned(void*, kde_output_device_v2*, std::int32_t, std::int32_t, std::int32_t) {}
// Every event up to kRegistryVersion has a handler, the ignored ones too: a
// device bound as a global at version 2 is sent only the first fifteen.
constexpr auto kDeviceListener = MakeListener<kde_output_device_v2_listener>([](auto& l) {
  l.geometry = Geometry;
  l.current_mode = CurrentMode;
  l.mode = Mode;
  l.done = Done;
  l.scale = Scale;
  l.edid = IgnoreText;
  l.enabled = Enabled;
  l.uuid = Uuid;
  l.serial_number = IgnoreText;
  l.eisa_id = IgnoreText;
  l.capabilities = IgnoreNumber;
  l.overscan = IgnoreNumber;
  l.vrr_policy = IgnoreNumber;
  l.rgb_range = IgnoreNumber;
  l.name = Name;
  l.high_dynamic_range = IgnoreNumber;
  l.sdr_brightness = IgnoreNumber;
  l.wide_color_gamut = IgnoreNumber;
  l.auto_rotate_policy = IgnoreNumber;
  l.icc_profile_path = IgnoreText;
  l.brightness_metadata = IgnoreThree;
  l.brightness_overrides = IgnoreThreeSigned;
  l.sdr_gamut_wideness = IgnoreNumber;
  l.color_profile_source = IgnoreNumber;
  l.brightness = IgnoreNumber;
  l.color_power_tradeoff = IgnoreNumber;
  l.dimming = IgnoreNumber;
  l.replication_source = ReplicationSource;
  l.ddc_ci_allowed = IgnoreNumber;
  l.max_bits_per_color = IgnoreNumber;
  l.max_bits_per_color_range = IgnoreTwo;
  l.automatic_max_bits_per_color_limit = IgnoreNumber;
  l.edr_policy = IgnoreNumber;
  l.sharpness = IgnoreNumber;
  l.priority = IgnoreNumber;
  l.auto_brightness = IgnoreNumber;
  l.removed = Removed;
});

}  // namespace

// Sending a request that the bound version lacks is a protocol error, which ends the whole
// connection; hence the check on the proxy's own version.
void ReleaseDevice(kde_output_device_v2* device) {
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(device)) >= KDE_OUTPUT_DEVICE_V2_RELEASE_SINCE_VERSION)
    kde_output_device_v2_release(device);
  else
    kde_output_device_v2_destroy(device);
}

void DestroyMode(kde_output_device_mode_v2* mode) { kde_output_device_mode_v2_destroy(mode); }

// Records are held by unique_ptr, so the returned pointer stays valid when the vector grows.
DeviceState* KeepDevice(std::vector<std::unique_ptr<DeviceState>>& devices, kde_output_device_v2* device) {
  return wayland::Keep<kde_output_device_v2_add_listener>(devices, device, kDeviceListener);
}

// Apply looks proxies up by the index of a described mode, so both lists must skip the same
// entries. The proxies remain owned by `device`.
OutputDevice Describe(const DeviceState& device, std::vector<kde_output_device_mode_v2*>& modes) {
  OutputDevice out = device.described;
  modes.clear();
  for (const auto& mode : device.modes) {
    if (mode->removed) continue;
    // The size before the push is this mode's index among those kept: with A removed and C current
    // in A, B, C, the result is 1. If the current mode is null or removed, currentMode keeps its
    // initial value.
    if (mode->proxy.get() == device.current) out.currentMode = out.modes.size();
    out.modes.push_back(mode->mode);
    modes.push_back(mode->proxy.get());
  }
  return out;
}

}  // namespace vantrel::kde
