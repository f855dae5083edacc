#include "KwinLayout.h"

#include <wayland-client.h>

#include <cstring>
#include <memory>

#include "WaylandGlobals.h"
#include "kde-output-device-v2-client-protocol.h"
#include "kde-output-management-v2-client-protocol.h"

namespace vantrel::kde::test {
namespace {

// Every proxy goes with the connection: this client lives for one call.
struct Client {
  wl_display* display = nullptr;
  kde_output_management_v2* management = nullptr;
  std::vector<kde_output_device_v2*> devices;
  enum class Outcome { kPending, kApplied, kFailed } outcome = Outcome::kPending;
  ~Client() {
    if (display != nullptr) wl_display_disconnect(display);
  }
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* client = static_cast<Client*>(data);
  if (std::strcmp(interface, kde_output_device_v2_interface.name) == 0)
    client->devices.push_back(
        static_cast<kde_output_device_v2*>(wl_registry_bind(registry, name, &kde_output_device_v2_interface, 2)));
  else if (std::strcmp(interface, kde_output_management_v2_interface.name) == 0)
    client->management = static_cast<kde_output_management_v2*>(
        wl_registry_bind(registry, name, &kde_output_management_v2_interface, 1));
}
constexpr auto kRegistry = wayland::MakeListener<wl_registry_listener>([](auto& l) {
  l.global = Global;
  l.global_remove = [](void*, wl_registry*, std::uint32_t) {};
});

// The devices get no listener: their events are dropped.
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
  client.display = wl_display_connect(nullptr);
  if (client.display == nullptr) {
    error = "no compositor";
    return false;
  }
  wl_registry_add_listener(wl_display_get_registry(client.display), &kRegistry, &client);
  if (wl_display_roundtrip(client.display) < 0 || client.management == nullptr ||
      client.devices.size() < devices.size()) {
    error = "no output management with as many devices";
    return false;
  }
  kde_output_configuration_v2* configuration = kde_output_management_v2_create_configuration(client.management);
  kde_output_configuration_v2_add_listener(configuration, &kConfiguration, &client);
  for (std::size_t i = 0; i < devices.size(); ++i) {
    kde_output_configuration_v2_position(configuration, client.devices[i], devices[i].x, devices[i].y);
    kde_output_configuration_v2_scale(configuration, client.devices[i], wl_fixed_from_double(devices[i].scale));
    kde_output_configuration_v2_transform(configuration, client.devices[i], devices[i].transform);
  }
  kde_output_configuration_v2_apply(configuration);
  while (client.outcome == Client::Outcome::kPending)
    if (wl_display_dispatch(client.display) < 0) {
      error = "the connection broke";
      return false;
    }
  if (client.outcome != Client::Outcome::kApplied) error = "KWin failed the arrangement";
  return client.outcome == Client::Outcome::kApplied;
}

}  // namespace vantrel::kde::test
