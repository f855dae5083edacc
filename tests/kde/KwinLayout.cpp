#include "KwinLayout.h"

#include <wayland-client.h>

#include <cstring>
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

// A client for one call. Members go in reverse order: every object it made
// or was given before the one it came from, the connection last.
struct Client {
  std::unique_ptr<wl_display, Disconnect> display;
  Owned<wl_registry, wl_registry_destroy> registry;
  Owned<kde_output_management_v2, kde_output_management_v2_destroy> management;
  std::vector<Owned<kde_output_device_v2, kde_output_device_v2_destroy>> devices;
  std::vector<Owned<kde_output_device_mode_v2, kde_output_device_mode_v2_destroy>> modes;  // the devices'
  Owned<kde_output_configuration_v2, kde_output_configuration_v2_destroy> configuration;
  enum class Outcome { kPending, kApplied, kFailed } outcome = Outcome::kPending;
};

// Every event of the version bound (2) has a handler; only the modes are kept,
// to be destroyed.
constexpr auto kDevice = wayland::MakeListener<kde_output_device_v2_listener>([](auto& l) {
  l.geometry = [](void*, kde_output_device_v2*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                  const char*, const char*, std::int32_t) {};
  l.current_mode = [](void*, kde_output_device_v2*, kde_output_device_mode_v2*) {};
  l.mode = [](void* data, kde_output_device_v2*, kde_output_device_mode_v2* mode) {
    static_cast<Client*>(data)->modes.emplace_back(mode);
  };
  l.done = [](void*, kde_output_device_v2*) {};
  l.scale = [](void*, kde_output_device_v2*, wl_fixed_t) {};
  l.edid = [](void*, kde_output_device_v2*, const char*) {};
  l.enabled = [](void*, kde_output_device_v2*, std::int32_t) {};
  l.uuid = [](void*, kde_output_device_v2*, const char*) {};
  l.serial_number = [](void*, kde_output_device_v2*, const char*) {};
  l.eisa_id = [](void*, kde_output_device_v2*, const char*) {};
  l.capabilities = [](void*, kde_output_device_v2*, std::uint32_t) {};
  l.overscan = [](void*, kde_output_device_v2*, std::uint32_t) {};
  l.vrr_policy = [](void*, kde_output_device_v2*, std::uint32_t) {};
  l.rgb_range = [](void*, kde_output_device_v2*, std::uint32_t) {};
  l.name = [](void*, kde_output_device_v2*, const char*) {};
});

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  auto* client = static_cast<Client*>(data);
  if (std::strcmp(interface, kde_output_device_v2_interface.name) == 0) {
    auto* device = wayland::Bind<kde_output_device_v2>(registry, name, kde_output_device_v2_interface, version, 2);
    kde_output_device_v2_add_listener(device, &kDevice, client);
    client->devices.emplace_back(device);
  } else if (std::strcmp(interface, kde_output_management_v2_interface.name) == 0) {
    client->management.reset(
        wayland::Bind<kde_output_management_v2>(registry, name, kde_output_management_v2_interface, version, 1));
  }
}
constexpr auto kRegistry = wayland::MakeListener<wl_registry_listener>([](auto& l) {
  l.global = Global;
  l.global_remove = [](void*, wl_registry*, std::uint32_t) {};
});

constexpr auto kConfiguration = wayland::MakeListener<kde_output_configuration_v2_listener>([](auto& l) {
  l.applied = [](void* data, kde_output_configuration_v2*) {
    static_cast<Client*>(data)->outcome = Client::Outcome::kApplied;
  };
  l.failed = [](void* data, kde_output_configuration_v2*) {
    static_cast<Client*>(data)->outcome = Client::Outcome::kFailed;
  };
});

}  // namespace

bool Arrange(const std::vector<Arrangement>& devices, std::string& error) {
  Client client;
  client.display.reset(wl_display_connect(nullptr));
  if (client.display == nullptr) {
    error = "no compositor";
    return false;
  }
  client.registry.reset(wl_display_get_registry(client.display.get()));
  wl_registry_add_listener(client.registry.get(), &kRegistry, &client);
  if (wl_display_roundtrip(client.display.get()) < 0 || client.management == nullptr ||
      client.devices.size() < devices.size()) {
    error = "no output management with as many devices";
    return false;
  }
  client.configuration.reset(kde_output_management_v2_create_configuration(client.management.get()));
  kde_output_configuration_v2* const configuration = client.configuration.get();
  kde_output_configuration_v2_add_listener(configuration, &kConfiguration, &client);
  for (std::size_t i = 0; i < devices.size(); ++i) {
    kde_output_configuration_v2_position(configuration, client.devices[i].get(), devices[i].x, devices[i].y);
    kde_output_configuration_v2_scale(configuration, client.devices[i].get(), wl_fixed_from_double(devices[i].scale));
    kde_output_configuration_v2_transform(configuration, client.devices[i].get(), devices[i].transform);
  }
  kde_output_configuration_v2_apply(configuration);
  while (client.outcome == Client::Outcome::kPending)
    if (wl_display_dispatch(client.display.get()) < 0) {
      error = "the connection broke";
      return false;
    }
  if (client.outcome != Client::Outcome::kApplied) error = "KWin failed the arrangement";
  return client.outcome == Client::Outcome::kApplied;
}

}  // namespace vantrel::kde::test
