/*
 * Reads the compositor's heads into plain values and later sends a mode change against that same
 * reading. Bind collects the globals, the listeners fill the records in Proxies as events are
 * dispatched, and Read waits for the manager's done before ToHead copies each record into heads_.
 * From then on there are two views: Proxies keeps following events whenever the connection is
 * dispatched, while heads_ and serial_ stay as they were read. Configure compares the two and
 * plans only when they still agree.
 */
#include "WlrOutputs.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <optional>
#include <string>

#include "DisplayRecords.h"
#include "WaylandConnection.h"
#include "WlrConfiguration.h"
#include "WaylandGlobals.h"
#include "wlr-output-management-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace vantrel::wlroots {
namespace {

using wayland::MakeListener;
using wayland::Owned;

constexpr const char* kManager = "zwlr_output_manager_v1";
// The versions whose events this file handles, bound at most: the manager's
// heads, modes and configurations take its version. wl_output's name event
// came with version 4, so older outputs are not bound; xdg_output's place is
// in version 1.
constexpr std::uint32_t kManagerVersion = 2;
constexpr std::uint32_t kOutputNameVersion = 4;
constexpr std::uint32_t kXdgOutputVersion = 1;

struct ModeRecord {
  Owned<zwlr_output_mode_v1, zwlr_output_mode_v1_destroy> proxy;
  monitors::ListedMode mode;
};

// Filled piece by piece by kHeadListener. The records sit behind unique_ptr because the listeners
// hold their addresses, which must not move when the vector grows.
struct HeadRecord {
  Owned<zwlr_output_head_v1, zwlr_output_head_v1_destroy> proxy;
  Head head;
  std::vector<std::unique_ptr<ModeRecord>> modes;
  // Not owned, and only compared with the proxies in modes: ToHead turns it into an index.
  zwlr_output_mode_v1* current = nullptr;
  bool finished = false;  // the monitor went away
};

// What a wl_output says about itself, for heads the manager leaves unsaid.
// Its place comes from its xdg_output where there is one: wlroots gives
// every wl_output's geometry as 0,0. Its scale is a whole number (the
// fraction rounded up); the xdg_output's logical size tells the fraction.
struct OutputRecord {
  Owned<wl_output, wl_output_destroy> proxy;
  // Declared after the wl_output proxy, so it is destroyed before the object it was made from.
  Owned<zxdg_output_v1, zxdg_output_v1_destroy> xdg;
  std::string name;
  std::optional<CustomMode> mode;
  std::int32_t x = 0;
  std::int32_t y = 0;
  // Once set, later geometry events no longer touch x and y, so the xdg_output's place wins
  // whichever event comes first.
  bool placedByXdg = false;
  std::int32_t logicalWidth = 0;  // 0 until the xdg_output says
  std::int32_t logicalHeight = 0;
  std::int32_t transform = 0;
  std::int32_t scale = 1;
};

}  // namespace

// Members go in reverse order: every object before the one it came from.
struct WlrOutputs::Proxies {
  Owned<wl_registry, wl_registry_destroy> registry;
  Owned<zwlr_output_manager_v1, zwlr_output_manager_v1_destroy> manager;
  Owned<zxdg_output_manager_v1, zxdg_output_manager_v1_destroy> xdgManager;
  std::vector<std::unique_ptr<HeadRecord>> heads;
  std::vector<std::unique_ptr<OutputRecord>> outputs;
  // Empty until the first done, which is how Read knows that the heads are complete. Each later
  // done overwrites it, which is how Configure notices a change.
  std::optional<std::uint32_t> serial;  // the last done
  bool finished = false;
};

namespace {

using Proxies = WlrOutputs::Proxies;

constexpr auto kModeListener = MakeListener<zwlr_output_mode_v1_listener>([](auto& l) {
  l.size = [](void* data, zwlr_output_mode_v1*, std::int32_t width, std::int32_t height) {
    auto* mode = static_cast<ModeRecord*>(data);
    mode->mode.width = width;
    mode->mode.height = height;
  };
  l.refresh = [](void* data, zwlr_output_mode_v1*, std::int32_t mhz) {
    // The protocol counts in mHz: 59951 becomes 59.951 Hz.
    static_cast<ModeRecord*>(data)->mode.refreshHz = mhz / 1000.0;
  };
  l.preferred = [](void* data, zwlr_output_mode_v1*) { static_cast<ModeRecord*>(data)->mode.preferred = true; };
  l.finished = [](void*, zwlr_output_mode_v1*) {};
});

constexpr auto kHeadListener = MakeListener<zwlr_output_head_v1_listener>([](auto& l) {
  l.name = [](void* data, zwlr_output_head_v1*, const char* name) {
    static_cast<HeadRecord*>(data)->head.name = name;
  };
  l.description = [](void*, zwlr_output_head_v1*, const char*) {};
  l.physical_size = [](void*, zwlr_output_head_v1*, std::int32_t, std::int32_t) {};
  l.mode = [](void* data, zwlr_output_head_v1*, zwlr_output_mode_v1* proxy) {
    // The mode's size and refresh come as events on its own proxy, so that proxy gets its listener
    // here, before they are dispatched.
    wayland::Keep<zwlr_output_mode_v1_add_listener>(static_cast<HeadRecord*>(data)->modes, proxy, kModeListener);
  };
  l.enabled = [](void* data, zwlr_output_head_v1*, std::int32_t enabled) {
    static_cast<HeadRecord*>(data)->head.enabled = enabled != 0;
  };
  l.current_mode = [](void* data, zwlr_output_head_v1*, zwlr_output_mode_v1* mode) {
    static_cast<HeadRecord*>(data)->current = mode;
  };
  l.position = [](void* data, zwlr_output_head_v1*, std::int32_t x, std::int32_t y) {
    auto* head = static_cast<HeadRecord*>(data);
    head->head.x = x;
    head->head.y = y;
  };
  l.transform = [](void* data, zwlr_output_head_v1*, std::int32_t transform) {
    static_cast<HeadRecord*>(data)->head.transform = transform;
  };
  l.scale = [](void* data, zwlr_output_head_v1*, wl_fixed_t scale) {
    // Fixed point with 8 fractional bits: a raw 384 becomes 1.5.
    static_cast<HeadRecord*>(data)->head.scale = wl_fixed_to_double(scale);
  };
  l.finished = [](void* data, zwlr_output_head_v1*) { static_cast<HeadRecord*>(data)->finished = true; };
  l.make = [](void*, zwlr_output_head_v1*, const char*) {};
  l.model = [](void*, zwlr_output_head_v1*, const char*) {};
  l.serial_number = [](void*, zwlr_output_head_v1*, const char*) {};
});

constexpr auto kManagerListener = MakeListener<zwlr_output_manager_v1_listener>([](auto& l) {
  l.head = [](void* data, zwlr_output_manager_v1*, zwlr_output_head_v1* proxy) {
    wayland::Keep<zwlr_output_head_v1_add_listener>(static_cast<Proxies*>(data)->heads, proxy, kHeadListener);
  };
  l.done = [](void* data, zwlr_output_manager_v1*, std::uint32_t serial) {
    // Only the number is stored. The head events that came before it have already changed the
    // records.
    static_cast<Proxies*>(data)->serial = serial;
  };
  l.finished = [](void* data, zwlr_output_manager_v1*) { static_cast<Proxies*>(data)->finished = true; };
});

constexpr auto kOutputListener = MakeListener<wl_output_listener>([](auto& l) {
  l.geometry = [](void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t,
                  std::int32_t, const char*, const char*, std::int32_t transform) {
    auto* output = static_cast<OutputRecord*>(data);
    if (!output->placedByXdg) {
      output->x = x;
      output->y = y;
    }
    output->transform = transform;
  };
  l.mode = [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
              std::int32_t refresh) {
    // Modes that are not current are skipped. The refresh stays in mHz, the unit CustomMode uses,
    // unlike the Hz in ModeRecord.
    if ((flags & WL_OUTPUT_MODE_CURRENT) != 0)
      static_cast<OutputRecord*>(data)->mode = CustomMode{width, height, refresh};
  };
  l.done = [](void*, wl_output*) {};
  l.scale = [](void* data, wl_output*, std::int32_t factor) { static_cast<OutputRecord*>(data)->scale = factor; };
  l.name = [](void* data, wl_output*, const char* name) { static_cast<OutputRecord*>(data)->name = name; };
  l.description = [](void*, wl_output*, const char*) {};
});

constexpr auto kXdgOutputListener = MakeListener<zxdg_output_v1_listener>([](auto& l) {
  l.logical_position = [](void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
    auto* output = static_cast<OutputRecord*>(data);
    output->x = x;
    output->y = y;
    output->placedByXdg = true;
  };
  l.logical_size = [](void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
    auto* output = static_cast<OutputRecord*>(data);
    output->logicalWidth = width;
    output->logicalHeight = height;
  };
  l.done = [](void*, zxdg_output_v1*) {};
});

// Runs once for each global announced, during Bind's round trip or any later dispatch. The first
// output manager and the first xdg_output manager are kept and repeats are ignored, while every
// wl_output that is new enough gets a record of its own.
void Global(void* data, wl_registry* registry, std::uint32_t id, const char* interface, std::uint32_t version) {
  auto* bound = static_cast<Proxies*>(data);
  if (std::strcmp(interface, kManager) == 0 && bound->manager == nullptr) {
    bound->manager.reset(wayland::Bind<zwlr_output_manager_v1>(registry, id, zwlr_output_manager_v1_interface,
                                                                  version, kManagerVersion));
    if (bound->manager != nullptr)
      zwlr_output_manager_v1_add_listener(bound->manager.get(), &kManagerListener, bound);
  } else if (std::strcmp(interface, wl_output_interface.name) == 0 && version >= kOutputNameVersion) {
    wayland::Keep<wl_output_add_listener>(
        bound->outputs, wayland::Bind<wl_output>(registry, id, wl_output_interface, version, kOutputNameVersion),
        kOutputListener);
  } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 &&
             bound->xdgManager == nullptr) {
    bound->xdgManager.reset(wayland::Bind<zxdg_output_manager_v1>(
        registry, id, zxdg_output_manager_v1_interface, version, kXdgOutputVersion));
  }
}

constexpr auto kRegistryListener = MakeListener<wl_registry_listener>([](auto& l) {
  l.global = Global;
  // Records of removed outputs stay in place. Configure learns of a lost monitor from its head's
  // finished flag instead.
  l.global_remove = [](void*, wl_registry*, std::uint32_t) {};
});

// The registry with its listener, after one round trip.
std::unique_ptr<Proxies> Bind(wayland::WaylandConnection& connection, std::chrono::milliseconds timeout) {
  // On the heap because its address is the listeners' data: Read later moves the pointer into
  // WlrOutputs, and the object itself must stay where it is.
  auto bound = std::make_unique<Proxies>();
  bound->registry.reset(wl_display_get_registry(connection.Get()));
  if (bound->registry == nullptr) return nullptr;
  wl_registry_add_listener(bound->registry.get(), &kRegistryListener, bound.get());
  // This brings in the globals, and so the bound objects. Events of those objects may still be on
  // their way, which is why Read waits again.
  if (!connection.Roundtrip(timeout)) return nullptr;
  // The registry may name the xdg_output manager after the outputs.
  if (bound->xdgManager != nullptr)
    for (auto& output : bound->outputs) {
      // The answers to this request arrive only in a later dispatch, which Read's second round
      // trip provides.
      output->xdg.reset(zxdg_output_manager_v1_get_xdg_output(bound->xdgManager.get(), output->proxy.get()));
      if (output->xdg != nullptr) zxdg_output_v1_add_listener(output->xdg.get(), &kXdgOutputListener, output.get());
    }
  return bound;
}

// A head in plain values; one the manager calls disabled with no mode but
// whose wl_output shows a picture (sway's headless outputs) takes its
// size, place, transform and scale from that wl_output.
Head ToHead(const HeadRecord& record, const std::vector<std::unique_ptr<OutputRecord>>& outputs) {
  Head head = record.head;
  for (std::size_t i = 0; i < record.modes.size(); ++i) {
    head.modes.push_back(record.modes[i]->mode);
    // Modes are copied in announced order, so the index found here fits the proxy list that
    // Configure builds as well. Without a match currentMode stays unset.
    if (record.modes[i]->proxy.get() == record.current) head.currentMode = i;
  }
  // What the manager says is final for a head that is enabled or has a current mode. Only the
  // others are looked up among the wl_outputs.
  if (head.enabled || head.currentMode) return head;
  for (const auto& output : outputs) {
    // The connector name is the only link between the two protocols' objects. An output that
    // announced no current mode has nothing to lend.
    if (output->name != head.name || !output->mode) continue;
    head.customMode = output->mode;
    head.x = output->x;
    head.y = output->y;
    head.transform = output->transform;
    // A 1920x1080 mode with a logical size of 1280x720 gives 3/2, so 1.5, where the wl_output's
    // own whole number would be 2. Logical sizes still at 0 give no result.
    const std::optional<double> exact = ScaleOfLogicalSize(output->mode->width, output->mode->height,
                                                           output->transform, output->logicalWidth,
                                                           output->logicalHeight);
    head.scale = exact.value_or(output->scale);
    // When only the rounded scale is at hand, the plan still works with it, but PlanModeChange
    // leaves the setting's scale empty and no scale request is sent.
    head.scaleKnown = exact.has_value();
  }
  return head;
}

}  // namespace

// Leaves heads_ and serial_ unfilled. Read sets both before it hands the object out.
WlrOutputs::WlrOutputs(wayland::WaylandConnection& connection, std::unique_ptr<Proxies> bound)
    : connection_(connection), bound_(std::move(bound)) {}

// Defined here, where Proxies is a complete type, as destroying the unique_ptr to it requires.
WlrOutputs::~WlrOutputs() = default;

// Works in three waits that share one deadline: the globals, the manager's first done, then a
// round trip for the outputs. offered is settled after the first, so it stays true when a manager
// exists but the heads do not arrive in time.
std::unique_ptr<WlrOutputs> WlrOutputs::Read(wayland::WaylandConnection& connection, monitors::Deadline deadline,
                                             std::string& why, bool& offered) {
  std::unique_ptr<Proxies> bound = Bind(connection, monitors::ReadTimeLeft(deadline));
  offered = bound && bound->manager != nullptr;
  if (!bound) {
    why = "the compositor did not answer";
    return nullptr;
  }
  if (bound->manager == nullptr) {
    why = "the compositor offers no zwlr_output_manager_v1";
    return nullptr;
  }
  Proxies& p = *bound;
  // The manager's first done closes its heads; the round trip after it, the
  // wl_outputs' first events.
  if (!connection.DispatchUntil([&p] { return p.serial.has_value() || p.finished; }, monitors::ReadTimeLeft(deadline)) ||
      p.finished || !connection.Roundtrip(monitors::ReadTimeLeft(deadline)) || p.finished) {
    why = "the output manager did not describe its heads in time";
    return nullptr;
  }
  // The constructor is private, so make_unique cannot call it.
  auto outputs = std::unique_ptr<WlrOutputs>(new WlrOutputs(connection, std::move(bound)));
  for (const auto& head : outputs->bound_->heads)
    outputs->heads_.push_back(ToHead(*head, outputs->bound_->outputs));
  // The serial is present here: the wait above ends well only with a done or a finished manager,
  // and the latter has already returned.
  outputs->serial_ = *outputs->bound_->serial;
  return outputs;
}

// Every call plans afresh from heads_, so a test followed by an apply with the same arguments
// sends the same settings, provided no change was announced in between.
monitors::Answer WlrOutputs::Configure(std::size_t device, std::uint32_t width, std::uint32_t height, bool test,
                                       monitors::Deadline deadline) {
  // A monitor that came or went since the reading (announced while the test
  // was awaited) makes the heads read stale: nothing is sent on them.
  const bool gone = std::any_of(bound_->heads.begin(), bound_->heads.end(),
                                [](const auto& head) { return head->finished; });
  // Each check catches a different change: a new head makes the live list longer than heads_, a
  // removed one sets its finished flag but stays in the list, and a changed property brings a done
  // with another serial.
  if (bound_->finished || gone || bound_->heads.size() != heads_.size() || bound_->serial != serial_)
    return monitors::Failed("the outputs changed since they were read");
  const monitors::Planned<Configuration> configuration = PlanModeChange(heads_, device, width, height);
  if (!configuration) return configuration.Refusal();
  // Built in the order of bound_->heads, which is also the order of heads_ and so of the plan.
  // SendConfiguration pairs them by index, and a planned mode index picks from p.modes in the same
  // way.
  std::vector<HeadProxies> sendTo;
  for (const auto& head : bound_->heads) {
    HeadProxies& p = sendTo.emplace_back(HeadProxies{head->proxy.get(), {}});
    for (const auto& mode : head->modes) p.modes.push_back(mode->proxy.get());
  }
  return SendConfiguration(connection_, bound_->manager.get(), serial_, sendTo, *configuration, test, deadline);
}

}  // namespace vantrel::wlroots
