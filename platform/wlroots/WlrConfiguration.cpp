/*
 * Turns a set of planned head settings into one protocol configuration, submits it as a trial or
 * for real, and reports how the compositor judged it. Set queues the requests for each head, and
 * only when all heads are described does SendConfiguration submit the whole. The listener
 * callbacks write the verdict into an Outcome on SendConfiguration's stack, which DispatchUntil
 * watches while it runs them.
 */
#include "WlrConfiguration.h"

#include <wayland-client.h>

#include "WaylandConnection.h"
#include "WaylandGlobals.h"
#include "wlr-output-management-unstable-v1-client-protocol.h"

namespace vantrel::wlroots {
namespace {

using Configured = wayland::Owned<zwlr_output_configuration_v1, zwlr_output_configuration_v1_destroy>;
using ConfiguredHead = wayland::Owned<zwlr_output_configuration_head_v1, zwlr_output_configuration_head_v1_destroy>;

// No event writes kWaiting, so any other value means the compositor has answered.
enum class Outcome { kWaiting, kSucceeded, kFailed, kCancelled };

constexpr auto kListener = wayland::MakeListener<zwlr_output_configuration_v1_listener>([](auto& l) {
  l.succeeded = [](void* data, zwlr_output_configuration_v1*) { *static_cast<Outcome*>(data) = Outcome::kSucceeded; };
  l.failed = [](void* data, zwlr_output_configuration_v1*) { *static_cast<Outcome*>(data) = Outcome::kFailed; };
  l.cancelled = [](void* data, zwlr_output_configuration_v1*) { *static_cast<Outcome*>(data) = Outcome::kCancelled; };
});

// One head's requests; false when the compositor gave no head object.
bool Set(zwlr_output_configuration_v1* configuration, const HeadProxies& proxies, const HeadSetting& setting,
         std::vector<ConfiguredHead>& kept) {
  if (!setting.enabled) {
    zwlr_output_configuration_v1_disable_head(configuration, proxies.head);
    return true;
  }
  // The reference stays good because nothing more is added to the vector during this call.
  ConfiguredHead& head = kept.emplace_back(zwlr_output_configuration_v1_enable_head(configuration, proxies.head));
  if (head == nullptr) return false;
  // A listed mode wins over a custom one. An index past the announced modes falls through to
  // customMode, and with neither no mode request is sent, though position and transform still are.
  if (setting.mode && *setting.mode < proxies.modes.size())
    zwlr_output_configuration_head_v1_set_mode(head.get(), proxies.modes[*setting.mode]);
  else if (setting.customMode)
    zwlr_output_configuration_head_v1_set_custom_mode(head.get(), setting.customMode->width,
                                                      setting.customMode->height, setting.customMode->refreshMhz);
  zwlr_output_configuration_head_v1_set_position(head.get(), setting.x, setting.y);
  zwlr_output_configuration_head_v1_set_transform(head.get(), setting.transform);
  // The wire format counts in 1/256 steps, so 1.5 travels as 384. An unset scale sends no request
  // at all.
  if (setting.scale) zwlr_output_configuration_head_v1_set_scale(head.get(), wl_fixed_from_double(*setting.scale));
  return true;
}

}  // namespace

monitors::Answer SendConfiguration(wayland::WaylandConnection& connection, zwlr_output_manager_v1* manager,
                                   std::uint32_t serial, std::span<const HeadProxies> heads,
                                   const Configuration& configuration, bool test, monitors::Deadline deadline) {
  const Configured made(zwlr_output_manager_v1_create_configuration(manager, serial));
  // Heads and settings are paired by index below, so unequal counts are refused before anything is
  // indexed.
  if (made == nullptr || heads.size() != configuration.size()) return monitors::Failed("no configuration could be made");
  std::vector<ConfiguredHead> kept;  // destroyed with the configuration, after the answer
  for (std::size_t i = 0; i < heads.size(); ++i)
    if (!Set(made.get(), heads[i], configuration[i], kept)) return monitors::Failed("no configuration could be made");
  // Every return destroys the configuration proxy too, so an answer that comes after a time-out
  // cannot write to this dead variable.
  Outcome outcome = Outcome::kWaiting;
  zwlr_output_configuration_v1_add_listener(made.get(), &kListener, &outcome);
  if (test)
    zwlr_output_configuration_v1_test(made.get());
  else
    zwlr_output_configuration_v1_apply(made.get());
  if (!connection.DispatchUntil([&outcome] { return outcome != Outcome::kWaiting; }, monitors::TimeLeft(deadline)))
    return monitors::Failed(connection.Broken() ? "the connection was lost" : "no answer in time");
  switch (outcome) {
    case Outcome::kSucceeded: return monitors::Succeeded();
    case Outcome::kCancelled: return monitors::Failed("cancelled: the outputs changed since they were read");
    default: return monitors::Failed(test ? "the compositor's test refused it" : "the compositor failed to apply it");
  }
}

}  // namespace vantrel::wlroots
