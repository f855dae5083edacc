/*
 * Drives KWin's output management over a plain Wayland client connection, so that tests can place,
 * scale, turn and mirror outputs or give them modes. Connect opens the connection, collects the
 * globals and fills a Client with devices and modes through event callbacks; Apply then sends one
 * configuration and dispatches events until the answer is recorded in that Client. The free
 * functions make a Client per call and drop it on return, while ModeSetter keeps one open across
 * calls. Callbacks hold raw pointers to Client, Device and Mode objects, so these must stay at one
 * address while their proxies live.
 */
#include "KwinLayout.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "WaylandGlobals.h"
#include "kde-output-device-v2-client-protocol.h"
#include "kde-output-management-v2-client-protocol.h"

namespace vantrel::kde::test {
namespace {

using wayland::Owned;

struct Disconnect {
  void operator()(wl_display* display) const { wl_display_disconnect(display); }
};

// A global as the registry announced it. Zeros mean it was not announced: Connect fails on a zero
// manager name, and a zero registry version sends it to the device globals.
struct Offered {
  std::uint32_t name = 0;
  std::uint32_t version = 0;
};

// The devices are heard through one dispatcher, not a listener: whatever
// the version, no event finds an empty slot.
struct Device;

// A client for one call. Members go in reverse order: every object it made
// or was given before the one it came from, the connection last.
struct Mode;

struct Client {
  std::unique_ptr<wl_display, Disconnect> display;
  Owned<wl_registry, wl_registry_destroy> registry;
  Offered managementGlobal, registryGlobal;
  std::vector<Offered> deviceGlobals;
  Owned<kde_output_management_v2, kde_output_management_v2_destroy> management;
  Owned<kde_output_device_registry_v2, kde_output_device_registry_v2_destroy> deviceRegistry;
  // Held by pointer because each dispatcher keeps its Device's address: growth of the vector moves
  // the pointers, not the devices. The same goes for `modes`.
  std::vector<std::unique_ptr<Device>> devices;
  std::vector<std::unique_ptr<Mode>> modes;  // the devices'
  Owned<kde_output_configuration_v2, kde_output_configuration_v2_destroy> configuration;
  enum class Outcome { kPending, kApplied, kFailed } outcome = Outcome::kPending;
  std::string reason;
};

struct Device {
  Owned<kde_output_device_v2, kde_output_device_v2_destroy> proxy;
  // Lets a mode event, which arrives with only the Device, add to the Client's `modes`.
  Client* client = nullptr;
  std::string uuid;
  std::string name;
};

// A device's mode: its size, until KWin removes it.
struct Mode {
  Owned<kde_output_device_mode_v2, kde_output_device_mode_v2_destroy> proxy;
  const Device* device = nullptr;
  std::int32_t width = 0, height = 0;
  bool removed = false;
};

int ModeEvent(const void*, void* target, std::uint32_t, const wl_message* message, wl_argument* args) {
  auto* mode = static_cast<Mode*>(wl_proxy_get_user_data(static_cast<wl_proxy*>(target)));
  if (std::strcmp(message->name, "size") == 0) {
    mode->width = args[0].i;
    mode->height = args[1].i;
  }
  // Only marked, not erased: the Mode stays as its dispatcher's target, and ModeSetter::Set passes
  // over it.
  if (std::strcmp(message->name, "removed") == 0) mode->removed = true;
  return 0;
}

int DeviceEvent(const void*, void* target, std::uint32_t, const wl_message* message, wl_argument* args) {
  auto* device = static_cast<Device*>(wl_proxy_get_user_data(static_cast<wl_proxy*>(target)));
  if (std::strcmp(message->name, "uuid") == 0 && args[0].s != nullptr) device->uuid = args[0].s;
  if (std::strcmp(message->name, "name") == 0 && args[0].s != nullptr) device->name = args[0].s;
  // The event creates the mode object, and libwayland hands over its new proxy as the argument.
  // The dispatcher is attached at once, since events for a proxy without a handler are dropped and
  // the size would be lost.
  if (std::strcmp(message->name, "mode") == 0 && args[0].o != nullptr) {
    auto mode = std::make_unique<Mode>();
    mode->proxy.reset(static_cast<kde_output_device_mode_v2*>(static_cast<void*>(args[0].o)));
    mode->device = device;
    wl_proxy_add_dispatcher(reinterpret_cast<wl_proxy*>(mode->proxy.get()), ModeEvent, nullptr, mode.get());
    device->client->modes.push_back(std::move(mode));
  }
  return 0;
}

// Takes ownership of the proxy and ignores null. The order of calls becomes the order of
// `client.devices`, which is what the device indices of the public functions count in.
void Hear(Client& client, kde_output_device_v2* proxy) {
  if (proxy == nullptr) return;
  auto device = std::make_unique<Device>();
  device->proxy.reset(proxy);
  device->client = &client;
  wl_proxy_add_dispatcher(reinterpret_cast<wl_proxy*>(proxy), DeviceEvent, nullptr, device.get());
  client.devices.push_back(std::move(device));
}

void Global(void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t version) {
  auto* client = static_cast<Client*>(data);
  if (std::strcmp(interface, kde_output_device_v2_interface.name) == 0)
    client->deviceGlobals.push_back({name, version});
  else if (std::strcmp(interface, kde_output_device_registry_v2_interface.name) == 0)
    client->registryGlobal = {name, version};
  else if (std::strcmp(interface, kde_output_management_v2_interface.name) == 0)
    client->managementGlobal = {name, version};
}
constexpr auto kRegistry = wayland::MakeListener<wl_registry_listener>([](auto& l) {
  l.global = Global;
  // Does nothing, but the slot must be filled: libwayland aborts when an event meets a null
  // listener function.
  l.global_remove = [](void*, wl_registry*, std::uint32_t) {};
});

constexpr auto kDeviceRegistry = wayland::MakeListener<kde_output_device_registry_v2_listener>([](auto& l) {
  // Destroys only the registry's proxy; the devices it announced have proxies of their own and
  // stay in the list.
  l.finished = [](void* data, kde_output_device_registry_v2*) { static_cast<Client*>(data)->deviceRegistry.reset(); };
  l.output = [](void* data, kde_output_device_registry_v2*, kde_output_device_v2* device) {
    Hear(*static_cast<Client*>(data), device);
  };
});

constexpr auto kConfiguration = wayland::MakeListener<kde_output_configuration_v2_listener>([](auto& l) {
  l.applied = [](void* data, kde_output_configuration_v2*) {
    static_cast<Client*>(data)->outcome = Client::Outcome::kApplied;
  };
  l.failed = [](void* data, kde_output_configuration_v2*) {
    static_cast<Client*>(data)->outcome = Client::Outcome::kFailed;
  };
  // Null becomes an empty string, because assigning a null pointer to std::string is undefined.
  l.failure_reason = [](void* data, kde_output_configuration_v2*, const char* reason) {
    static_cast<Client*>(data)->reason = reason != nullptr ? reason : "";
  };
});

// Connects and reads the manager and every device: from KWin 6.7's device
// registry where it is offered, else from the device globals.
bool Connect(Client& client, std::string& error) {
  client.display.reset(wl_display_connect(nullptr));
  if (client.display == nullptr) {
    error = "no compositor";
    return false;
  }
  client.registry.reset(wl_display_get_registry(client.display.get()));
  wl_registry_add_listener(client.registry.get(), &kRegistry, &client);
  // The round trip returns once the globals announced at connection have been handled, so a
  // manager name still zero here means KWin has not offered it yet or does not have it.
  if (wl_display_roundtrip(client.display.get()) < 0 || client.managementGlobal.name == 0) {
    error = "no output management";
    return false;
  }
  client.management.reset(wayland::Bind<kde_output_management_v2>(
      client.registry.get(), client.managementGlobal.name, kde_output_management_v2_interface,
      client.managementGlobal.version, static_cast<std::uint32_t>(kde_output_management_v2_interface.version)));
  if (client.registryGlobal.version >= KDE_OUTPUT_DEVICE_REGISTRY_V2_OUTPUT_SINCE_VERSION) {
    client.deviceRegistry.reset(wayland::Bind<kde_output_device_registry_v2>(
        client.registry.get(), client.registryGlobal.name, kde_output_device_registry_v2_interface,
        client.registryGlobal.version, KDE_OUTPUT_DEVICE_REGISTRY_V2_OUTPUT_SINCE_VERSION));
    kde_output_device_registry_v2_add_listener(client.deviceRegistry.get(), &kDeviceRegistry, &client);
  } else {
    // Binding in the order announced keeps the indices in that order on this path too.
    for (const Offered& offered : client.deviceGlobals)
      Hear(client, wayland::Bind<kde_output_device_v2>(client.registry.get(), offered.name,
                                                       kde_output_device_v2_interface, offered.version, 2));
  }
  // The registry's devices come after its bind, their descriptions after them.
  for (int i = 0; i < 2; ++i)
    if (wl_display_roundtrip(client.display.get()) < 0) {
      error = "the connection broke";
      return false;
    }
  return true;
}

// Sends one configuration that `fill` fills, and waits for KWin's answer.
bool Apply(Client& client, const std::function<void(kde_output_configuration_v2*)>& fill, std::string& error) {
  // Must be reset before each wait: ModeSetter reuses its Client, and a kApplied left from the
  // previous Set would end the loop below before KWin answered.
  client.outcome = Client::Outcome::kPending;
  client.configuration.reset(kde_output_management_v2_create_configuration(client.management.get()));
  kde_output_configuration_v2* const configuration = client.configuration.get();
  kde_output_configuration_v2_add_listener(configuration, &kConfiguration, &client);
  fill(configuration);
  kde_output_configuration_v2_apply(configuration);
  // Dispatching also flushes the requests queued above. The wait has no time limit of its own: it
  // ends on an answer or a broken connection.
  while (client.outcome == Client::Outcome::kPending)
    if (wl_display_dispatch(client.display.get()) < 0) {
      error = "the connection broke";
      return false;
    }
  if (client.outcome != Client::Outcome::kApplied) error = "KWin failed it: " + client.reason;
  return client.outcome == Client::Outcome::kApplied;
}

// The version actually bound, not the one announced. Objects made from the manager inherit it, so
// it also decides which configuration requests may be sent; one newer than the bound version is a
// protocol error that ends the connection.
std::uint32_t ManagementVersion(const Client& client) {
  return wl_proxy_get_version(reinterpret_cast<wl_proxy*>(client.management.get()));
}

}  // namespace

bool Arrange(const std::vector<Arrangement>& devices, std::string& error) {
  Client client;
  if (!Connect(client, error)) return false;
  // Fewer arrangements than devices is accepted: with two devices and one arrangement, only device
  // 0 is configured.
  if (client.devices.size() < devices.size()) {
    error = "fewer devices than arranged";
    return false;
  }
  const bool mirrors = ManagementVersion(client) >= KDE_OUTPUT_CONFIGURATION_V2_SET_REPLICATION_SOURCE_SINCE_VERSION;
  // Tests whether an index is present, not its value, so mirroring device 0 counts as asked.
  const bool mirrorAsked = std::any_of(devices.begin(), devices.end(), [](const auto& d) { return d.mirrorOf; });
  if (mirrorAsked && !mirrors) {
    error = "this KWin has no mirroring of its own";
    return false;
  }
  return Apply(
      client,
      [&](kde_output_configuration_v2* configuration) {
        for (std::size_t i = 0; i < devices.size(); ++i) {
          kde_output_device_v2* const device = client.devices[i]->proxy.get();
          kde_output_configuration_v2_position(configuration, device, devices[i].x, devices[i].y);
          // Wayland's fixed-point numbers have 8 fraction bits: a scale of 1.5 is sent as 384, and
          // 1.25 as 320.
          kde_output_configuration_v2_scale(configuration, device, wl_fixed_from_double(devices[i].scale));
          kde_output_configuration_v2_transform(configuration, device, devices[i].transform);
          // The source is named by the uuid read during Connect. An index past the announced
          // devices makes at() throw std::out_of_range.
          if (mirrors)
            kde_output_configuration_v2_set_replication_source(
                configuration, device,
                devices[i].mirrorOf ? client.devices.at(*devices[i].mirrorOf)->uuid.c_str() : "");
        }
      },
      error);
}

bool SetCustomModes(std::size_t device, const std::vector<CustomMode>& modes, std::string& error) {
  Client client;
  if (!Connect(client, error)) return false;
  if (ManagementVersion(client) < KDE_OUTPUT_CONFIGURATION_V2_SET_CUSTOM_MODES_SINCE_VERSION ||
      device >= client.devices.size()) {
    error = "no custom modes here, or no such device";
    return false;
  }
  // Declared after `client`, so it is destroyed before the connection closes, and it outlives the
  // Apply that refers to it.
  const Owned<kde_mode_list_v2, kde_mode_list_v2_destroy> list(
      kde_output_management_v2_create_mode_list(client.management.get()));
  // The three setters describe one pending mode and add_mode appends it, so add_mode comes last:
  // {800, 600, 60000} goes out as 800x600, 60000 mHz, no reduced blanking, then add.
  for (const CustomMode& mode : modes) {
    kde_mode_list_v2_set_resolution(list.get(), mode.width, mode.height);
    kde_mode_list_v2_set_refresh_rate(list.get(), mode.milliHz);
    kde_mode_list_v2_set_reduced_blanking(list.get(), 0);
    kde_mode_list_v2_add_mode(list.get());
  }
  return Apply(
      client,
      [&](kde_output_configuration_v2* configuration) {
        kde_output_configuration_v2_set_custom_modes(configuration, client.devices[device]->proxy.get(), list.get());
      },
      error);
}

// A failed connection gives an empty list and the reason is dropped, so callers check the size.
std::vector<std::string> AnnouncedNames() {
  Client client;
  std::string error;
  std::vector<std::string> names;
  if (Connect(client, error))
    for (const auto& device : client.devices) names.push_back(device->name);
  return names;
}

// Also false when the connection fails, which lets it serve as a readiness check polled while KWin
// starts. Each call connects anew.
bool ManagementHas(std::uint32_t version) {
  Client client;
  std::string error;
  return Connect(client, error) && ManagementVersion(client) >= version;
}

// Completes the type the header only declares, so that Client can stay private to this file.
struct ModeSetter::Connection : Client {};

std::unique_ptr<ModeSetter> ModeSetter::Open(std::size_t device, std::string& error) {
  auto connection = std::make_unique<Connection>();
  if (!Connect(*connection, error)) return nullptr;
  if (device >= connection->devices.size()) {
    error = "no such device";
    return nullptr;
  }
  // Plain `new`, because std::make_unique cannot reach the private constructor. The index was
  // checked above, so Set can use it unchecked.
  return std::unique_ptr<ModeSetter>(new ModeSetter(std::move(connection), device));
}

ModeSetter::ModeSetter(std::unique_ptr<Connection> connection, std::size_t device)
    : connection_(std::move(connection)), device_(device) {}

// Defined here because destroying `connection_` needs the complete Connection, which the header
// lacks.
ModeSetter::~ModeSetter() = default;

// KWin's events sent before its reply are dispatched within this round trip, which updates
// `modes`. False means the connection broke.
bool ModeSetter::Settle() { return wl_display_roundtrip(connection_->display.get()) >= 0; }

// Takes the first live mode of that size in the order announced, whatever its refresh rate, which
// is not compared. Modes added after Open are found only once their events have been dispatched,
// as Settle does; without a match nothing is sent.
bool ModeSetter::Set(std::int32_t width, std::int32_t height, std::string& error) {
  const Device* device = connection_->devices[device_].get();
  for (const auto& mode : connection_->modes)
    if (mode->device == device && !mode->removed && mode->width == width && mode->height == height)
      return Apply(
          *connection_,
          [&](kde_output_configuration_v2* configuration) {
            // `mode` refers to an element of a vector that new mode events can reallocate. Apply
            // calls this before it dispatches anything, so the reference still holds here.
            kde_output_configuration_v2_mode(configuration, device->proxy.get(), mode->proxy.get());
          },
          error);
  error = "the device lists no such mode";
  return false;
}

}  // namespace vantrel::kde::test
