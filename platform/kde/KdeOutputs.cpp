#include "KdeOutputs.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "WaylandConnection.h"
#include "WaylandGlobals.h"
#include "kde-output-device-v2-client-protocol.h"
#include "kde-output-management-v2-client-protocol.h"

namespace vantrel::kde {
namespace {

using wayland::MakeListener;
using wayland::Owned;

// The protocol versions whose events and requests this file knows, bound at
// most; the device's `name` came with version 2. The device's modes and the
// configurations take their version from their device and manager.
constexpr std::uint32_t kDeviceVersion = 2;
constexpr std::uint32_t kManagementVersion = 1;

struct ModeState {
  Owned<kde_output_device_mode_v2, kde_output_device_mode_v2_destroy> proxy;
  monitors::ListedMode mode;
  bool removed = false;
};

struct DeviceState {
  Owned<kde_output_device_v2, kde_output_device_v2_destroy> proxy;
  std::vector<std::unique_ptr<ModeState>> modes;
  kde_output_device_mode_v2* current = nullptr;
  OutputDevice described;  // every field but the modes
  std::uint32_t global = 0;   // its name in the registry
  int dones = 0;              // each done closes a description, a new one too
  bool removed = false;       // its global went away
};

enum class Outcome { kPending, kApplied, kFailed };

// --- kde_output_device_mode_v2
void ModeSize(void* data, kde_output_device_mode_v2*, std::int32_t width, std::int32_t height) {
  static_cast<ModeState*>(data)->mode.width = width;
  static_cast<ModeState*>(data)->mode.height = height;
}
void ModeRefresh(void* data, kde_output_device_mode_v2*, std::int32_t milliHz) {
  static_cast<ModeState*>(data)->mode.refreshHz = milliHz / 1000.0;
}
void ModePreferred(void* data, kde_output_device_mode_v2*) {
  static_cast<ModeState*>(data)->mode.preferred = true;
}
void ModeRemoved(void* data, kde_output_device_mode_v2*) {
  static_cast<ModeState*>(data)->removed = true;
}
constexpr auto kModeListener = MakeListener<kde_output_device_mode_v2_listener>([](auto& l) {
  l.size = ModeSize;
  l.refresh = ModeRefresh;
  l.preferred = ModePreferred;
  l.removed = ModeRemoved;
});

// --- kde_output_device_v2
DeviceState& DeviceOf(void* data) { return *static_cast<DeviceState*>(data); }
void Geometry(void* data, kde_output_device_v2*, std::int32_t x, std::int32_t y, std::int32_t,
              std::int32_t, std::int32_t, const char*, const char*, std::int32_t transform) {
  DeviceOf(data).described.x = x;
  DeviceOf(data).described.y = y;
  DeviceOf(data).described.transform = transform;
}
void CurrentMode(void* data, kde_output_device_v2*, kde_output_device_mode_v2* mode) {
  DeviceOf(data).current = mode;
}
void Mode(void* data, kde_output_device_v2*, kde_output_device_mode_v2* mode) {
  wayland::Keep<kde_output_device_mode_v2_add_listener>(DeviceOf(data).modes, mode, kModeListener);
}
void Done(void* data, kde_output_device_v2*) { ++DeviceOf(data).dones; }
void Scale(void* data, kde_output_device_v2*, wl_fixed_t factor) {
  DeviceOf(data).described.scale = wl_fixed_to_double(factor);
}
void Enabled(void* data, kde_output_device_v2*, std::int32_t enabled) {
  DeviceOf(data).described.enabled = enabled != 0;
}
void Name(void* data, kde_output_device_v2*, const char* name) {
  DeviceOf(data).described.name = name != nullptr ? name : "";
}
void IgnoreText(void*, kde_output_device_v2*, const char*) {}
void IgnoreNumber(void*, kde_output_device_v2*, std::uint32_t) {}
// Every event up to kDeviceVersion has a handler, the ignored ones too.
constexpr auto kDeviceListener = MakeListener<kde_output_device_v2_listener>([](auto& l) {
  l.geometry = Geometry;
  l.current_mode = CurrentMode;
  l.mode = Mode;
  l.done = Done;
  l.scale = Scale;
  l.edid = IgnoreText;
  l.enabled = Enabled;
  l.uuid = IgnoreText;
  l.serial_number = IgnoreText;
  l.eisa_id = IgnoreText;
  l.capabilities = IgnoreNumber;
  l.overscan = IgnoreNumber;
  l.vrr_policy = IgnoreNumber;
  l.rgb_range = IgnoreNumber;
  l.name = Name;
});

// --- kde_output_configuration_v2
void Applied(void* data, kde_output_configuration_v2*) {
  *static_cast<Outcome*>(data) = Outcome::kApplied;
}
void Failed(void* data, kde_output_configuration_v2*) {
  *static_cast<Outcome*>(data) = Outcome::kFailed;
}
constexpr auto kConfigurationListener = MakeListener<kde_output_configuration_v2_listener>([](auto& l) {
  l.applied = Applied;
  l.failed = Failed;
});

}  // namespace

// Members go in reverse order: every object before the one it came from,
// the connection last.
struct KdeOutputs::State {
  std::unique_ptr<wayland::WaylandConnection> call;
  Owned<wl_registry, wl_registry_destroy> registry;
  Owned<kde_output_management_v2, kde_output_management_v2_destroy> management;
  std::vector<std::unique_ptr<DeviceState>> devices;  // in the registry's order
  std::vector<OutputDevice> described;
  std::vector<std::vector<kde_output_device_mode_v2*>> modeProxies;  // as described's modes, not owned
  std::vector<int> dones;  // each device's when described

  // Whether a device came, went or was described anew since Describe().
  bool ChangedSinceDescribed() const {
    if (devices.size() != described.size()) return true;
    for (std::size_t i = 0; i < devices.size(); ++i)
      if (devices[i]->removed || devices[i]->dones != dones[i]) return true;
    return false;
  }

  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    State& self = *static_cast<State*>(data);
    if (std::strcmp(interface, kde_output_device_v2_interface.name) == 0) {
      DeviceState* device = wayland::Keep<kde_output_device_v2_add_listener>(
          self.devices,
          wayland::Bind<kde_output_device_v2>(registry, name, kde_output_device_v2_interface, version, kDeviceVersion),
          kDeviceListener);
      if (device != nullptr) device->global = name;
    } else if (std::strcmp(interface, kde_output_management_v2_interface.name) == 0 &&
               self.management == nullptr) {
      self.management.reset(wayland::Bind<kde_output_management_v2>(
          registry, name, kde_output_management_v2_interface, version, kManagementVersion));
    }
  }
  static void GlobalRemove(void* data, wl_registry*, std::uint32_t name) {
    for (auto& device : static_cast<State*>(data)->devices)
      if (device->global == name) device->removed = true;
  }
  static constexpr auto kRegistryListener = MakeListener<wl_registry_listener>([](auto& l) {
    l.global = Global;
    l.global_remove = GlobalRemove;
  });

  // The pure picture of what the events said; removed modes left out.
  void Describe() {
    for (const auto& device : devices) {
      OutputDevice out = device->described;
      std::vector<kde_output_device_mode_v2*> proxies;
      for (const auto& mode : device->modes) {
        if (mode->removed) continue;
        if (mode->proxy.get() == device->current) out.currentMode = out.modes.size();
        out.modes.push_back(mode->mode);
        proxies.push_back(mode->proxy.get());
      }
      described.push_back(std::move(out));
      modeProxies.push_back(std::move(proxies));
      dones.push_back(device->dones);
    }
  }
};

KdeOutputs::KdeOutputs(std::unique_ptr<State> state) : state_(std::move(state)) {}
KdeOutputs::~KdeOutputs() = default;

std::unique_ptr<KdeOutputs> KdeOutputs::Read(monitors::Deadline deadline, std::string& why) {
  auto state = std::make_unique<State>();
  state->call = wayland::WaylandConnection::Open();
  if (!state->call) {
    why = "no Wayland compositor at $WAYLAND_DISPLAY";
    return nullptr;
  }
  state->registry.reset(wl_display_get_registry(state->call->Get()));
  if (state->registry == nullptr) {
    why = "no registry";
    return nullptr;
  }
  wl_registry_add_listener(state->registry.get(), &State::kRegistryListener, state.get());
  if (!state->call->Roundtrip(monitors::ReadTimeLeft(deadline))) {
    why = "the compositor did not answer";
    return nullptr;
  }
  if (state->management == nullptr || state->devices.empty()) {
    why = "the compositor offers no kde_output_management_v2 with kde_output_device_v2";
    return nullptr;
  }
  const auto allDone = [&] {
    return std::all_of(state->devices.begin(), state->devices.end(),
                       [](const auto& device) { return device->dones > 0; });
  };
  if (!state->call->DispatchUntil(allDone, monitors::ReadTimeLeft(deadline))) {
    why = "the output devices were not described in time";
    return nullptr;
  }
  state->Describe();
  return std::unique_ptr<KdeOutputs>(new KdeOutputs(std::move(state)));
}

const std::vector<OutputDevice>& KdeOutputs::Devices() const { return state_->described; }

monitors::Answer KdeOutputs::Apply(const Configuration& configuration, monitors::Deadline deadline) {
  State& s = *state_;
  std::vector<ModeSet> modes = configuration.mirrors;
  modes.insert(modes.begin(), {configuration.device, configuration.mode});
  for (const ModeSet& set : modes)
    if (set.device >= s.modeProxies.size() || set.mode >= s.modeProxies[set.device].size())
      return monitors::Failed("the configuration names no such device or mode");
  for (const Placement& move : configuration.moves)
    if (move.device >= s.devices.size()) return monitors::Failed("the configuration names no such device");
  // KWin has no serial to refuse a stale configuration by: what it announced
  // since the reading is read first, and a device that came, went or changed
  // stops the change before anything is sent.
  if (!s.call->Roundtrip(monitors::TimeLeft(deadline)))
    return monitors::Failed(s.call->Broken() ? "the connection was lost" : "no answer in time");
  if (s.ChangedSinceDescribed()) return monitors::Failed("the output devices changed since they were read");

  const Owned<kde_output_configuration_v2, kde_output_configuration_v2_destroy> sent(
      kde_output_management_v2_create_configuration(s.management.get()));
  if (sent == nullptr) return monitors::Failed("no configuration could be made");
  Outcome outcome = Outcome::kPending;
  kde_output_configuration_v2_add_listener(sent.get(), &kConfigurationListener, &outcome);
  for (const ModeSet& set : modes)
    kde_output_configuration_v2_mode(sent.get(), s.devices[set.device]->proxy.get(),
                                     s.modeProxies[set.device][set.mode]);
  for (const Placement& move : configuration.moves)
    kde_output_configuration_v2_position(sent.get(), s.devices[move.device]->proxy.get(), move.x, move.y);
  kde_output_configuration_v2_apply(sent.get());
  if (!s.call->DispatchUntil([&] { return outcome != Outcome::kPending; }, monitors::TimeLeft(deadline)))
    return monitors::Failed(s.call->Broken() ? "the connection was lost" : "no answer in time");
  if (outcome != Outcome::kApplied) return monitors::Failed("KWin failed to apply it");
  return monitors::Succeeded();
}

}  // namespace vantrel::kde
