#include "KdeOutputs.h"

#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "KdeDevice.h"
#include "WaylandConnection.h"
#include "WaylandGlobals.h"
#include "kde-output-device-v2-client-protocol.h"
#include "kde-output-management-v2-client-protocol.h"

namespace vantrel::kde {
namespace {

using wayland::MakeListener;
using wayland::Owned;

// The manager's version bound at most: from 12 a failed configuration says
// why. Its configurations take the same version.
constexpr std::uint32_t kManagementVersion = KDE_OUTPUT_CONFIGURATION_V2_FAILURE_REASON_SINCE_VERSION;
// How long a closing connection waits for the registry's `finished`.
constexpr std::chrono::milliseconds kFarewell{1000};

struct Offered {
  std::uint32_t name = 0;
  std::uint32_t version = 0;
};

// --- kde_output_configuration_v2
struct Outcome {
  enum { kPending, kApplied, kFailed } state = kPending;
  std::string reason;
};
constexpr auto kConfigurationListener = MakeListener<kde_output_configuration_v2_listener>([](auto& l) {
  l.applied = [](void* data, kde_output_configuration_v2*) { static_cast<Outcome*>(data)->state = Outcome::kApplied; };
  l.failed = [](void* data, kde_output_configuration_v2*) { static_cast<Outcome*>(data)->state = Outcome::kFailed; };
  l.failure_reason = [](void* data, kde_output_configuration_v2*, const char* reason) {
    static_cast<Outcome*>(data)->reason = reason != nullptr ? reason : "";
  };
});

}  // namespace

// Members go in reverse order: every object before the one it came from,
// the connection last. The destructor first gives the registry and the
// devices back to the compositor.
struct KdeOutputs::State {
  std::unique_ptr<wayland::WaylandConnection> call;
  Owned<wl_registry, wl_registry_destroy> registry;
  Owned<kde_output_management_v2, kde_output_management_v2_destroy> management;
  // KWin 6.7 and later: the devices come from its `output` events.
  Owned<kde_output_device_registry_v2, kde_output_device_registry_v2_destroy> deviceRegistry;
  std::vector<std::unique_ptr<DeviceState>> devices;  // in the order announced
  std::optional<Offered> managementGlobal, registryGlobal;
  std::vector<Offered> deviceGlobals;  // KWin up to 6.6: one global each
  bool bound = false;                  // which of the two was chosen
  std::vector<OutputDevice> described;
  std::vector<DeviceState*> shown;                                   // as described
  std::vector<std::vector<kde_output_device_mode_v2*>> modeProxies;  // as described's modes, not owned
  std::vector<int> dones;                                            // as described, when described
  std::size_t devicesRead = 0;

  ~State() {
    if (call == nullptr || call->Broken()) return;
    // After `stop` the registry may still announce devices, until `finished`
    // (whose handler destroys the proxy); those are released with the rest.
    if (deviceRegistry != nullptr) {
      kde_output_device_registry_v2_stop(deviceRegistry.get());
      call->DispatchUntil([this] { return deviceRegistry == nullptr; }, kFarewell);
    }
    devices.clear();
    // The connection closes next either way: a failed flush loses nothing.
    wl_display_flush(call->Get());
  }

  // Whether a device came, went or was described anew since Describe().
  bool ChangedSinceDescribed() const {
    if (devices.size() != devicesRead) return true;
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (shown[i]->removed || shown[i]->dones != dones[i]) return true;
    return false;
  }

  // --- wl_registry: globals are noted, and bound once all are known.
  void BindDeviceGlobal(const Offered& offered) {
    DeviceState* device = KeepDevice(
        devices, wayland::Bind<kde_output_device_v2>(registry.get(), offered.name, kde_output_device_v2_interface,
                                                     offered.version, kDeviceGlobalVersion));
    if (device != nullptr) device->global = offered.name;
  }
  static void Global(void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t version) {
    State& self = *static_cast<State*>(data);
    const Offered offered{name, version};
    if (std::strcmp(interface, kde_output_device_v2_interface.name) == 0) {
      if (!self.bound) self.deviceGlobals.push_back(offered);
      else if (self.deviceRegistry == nullptr) self.BindDeviceGlobal(offered);  // one came since
    } else if (std::strcmp(interface, kde_output_device_registry_v2_interface.name) == 0) {
      if (!self.registryGlobal) self.registryGlobal = offered;
    } else if (std::strcmp(interface, kde_output_management_v2_interface.name) == 0) {
      if (!self.managementGlobal) self.managementGlobal = offered;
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

  // --- kde_output_device_registry_v2
  static void Output(void* data, kde_output_device_registry_v2*, kde_output_device_v2* device) {
    KeepDevice(static_cast<State*>(data)->devices, device);
  }
  static void Finished(void* data, kde_output_device_registry_v2*) {
    static_cast<State*>(data)->deviceRegistry.reset();  // the compositor has destroyed it
  }
  static constexpr auto kDeviceRegistryListener = MakeListener<kde_output_device_registry_v2_listener>([](auto& l) {
    l.finished = Finished;
    l.output = Output;
  });

  // Binds the manager and the devices' source: the registry where it is
  // offered at a version that has one (below 21 binding it is an error),
  // else every device global. False when there is none.
  bool Bind() {
    bound = true;
    if (!managementGlobal) return false;
    management.reset(wayland::Bind<kde_output_management_v2>(registry.get(), managementGlobal->name,
                                                             kde_output_management_v2_interface,
                                                             managementGlobal->version, kManagementVersion));
    if (registryGlobal && registryGlobal->version >= kRegistryVersion) {
      deviceRegistry.reset(wayland::Bind<kde_output_device_registry_v2>(
          registry.get(), registryGlobal->name, kde_output_device_registry_v2_interface, registryGlobal->version,
          kRegistryVersion));
      if (deviceRegistry == nullptr) return false;
      kde_output_device_registry_v2_add_listener(deviceRegistry.get(), &kDeviceRegistryListener, this);
    } else {
      for (const Offered& offered : deviceGlobals) BindDeviceGlobal(offered);
    }
    return management != nullptr && (deviceRegistry != nullptr || !devices.empty());
  }

  // The pure picture of what the events said, devices that went left out.
  void Describe() {
    devicesRead = devices.size();
    for (const auto& device : devices) {
      if (device->removed) continue;
      described.push_back(kde::Describe(*device, modeProxies.emplace_back()));
      shown.push_back(device.get());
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
  if (!state->Bind()) {
    why = "the compositor offers no kde_output_management_v2 with kde_output_device_registry_v2 or "
          "kde_output_device_v2";
    return nullptr;
  }
  // The registry announces its devices once bound.
  if (state->deviceRegistry != nullptr && !state->call->Roundtrip(monitors::ReadTimeLeft(deadline))) {
    why = "the compositor did not answer";
    return nullptr;
  }
  const auto allDone = [&] {
    return std::all_of(state->devices.begin(), state->devices.end(),
                       [](const auto& device) { return device->removed || device->dones > 0; });
  };
  if (!state->call->DispatchUntil(allDone, monitors::ReadTimeLeft(deadline))) {
    why = "the output devices were not described in time";
    return nullptr;
  }
  state->Describe();
  if (state->described.empty()) {
    why = "KWin announced no output device";
    return nullptr;
  }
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
    if (move.device >= s.shown.size()) return monitors::Failed("the configuration names no such device");
  // KWin has no serial to refuse a stale configuration by: what it announced
  // since the reading is read first, and a device that came, went or changed
  // stops the change before anything is sent.
  if (!s.call->Roundtrip(monitors::TimeLeft(deadline)))
    return monitors::Failed(s.call->Broken() ? "the connection was lost" : "no answer in time");
  if (s.ChangedSinceDescribed()) return monitors::Failed("the output devices changed since they were read");

  const Owned<kde_output_configuration_v2, kde_output_configuration_v2_destroy> sent(
      kde_output_management_v2_create_configuration(s.management.get()));
  if (sent == nullptr) return monitors::Failed("no configuration could be made");
  Outcome outcome;
  kde_output_configuration_v2_add_listener(sent.get(), &kConfigurationListener, &outcome);
  for (const ModeSet& set : modes)
    kde_output_configuration_v2_mode(sent.get(), s.shown[set.device]->proxy.get(), s.modeProxies[set.device][set.mode]);
  for (const Placement& move : configuration.moves)
    kde_output_configuration_v2_position(sent.get(), s.shown[move.device]->proxy.get(), move.x, move.y);
  kde_output_configuration_v2_apply(sent.get());
  if (!s.call->DispatchUntil([&] { return outcome.state != Outcome::kPending; }, monitors::TimeLeft(deadline)))
    return monitors::Failed(s.call->Broken() ? "the connection was lost" : "no answer in time");
  if (outcome.state != Outcome::kApplied)
    return monitors::Failed("KWin failed to apply it" + (outcome.reason.empty() ? "" : ": " + outcome.reason));
  return monitors::Succeeded();
}

}  // namespace vantrel::kde
