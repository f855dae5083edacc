/*
 * Drives a virtual pointer over its own Wayland connection, separate from that of the client being
 * clicked. Creation binds the seat and the pointer manager as the registry announces them, then
 * makes the pointer from the two. Each gesture sends its requests, closes each group with a frame
 * and makes a roundtrip, so a true result means the compositor has processed them. Short pauses
 * between the steps give the client time to react.
 */
#include "VirtualPointer.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "WaylandConnection.h"
#include "WaylandGlobals.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace vantrel::wlroots::test {

// Holds what Create has built so far, so an early return there cleans up a partial set through the
// null checks in the destructor.
struct VirtualPointer::Objects {
  std::unique_ptr<wayland::WaylandConnection> connection;
  wl_registry* registry = nullptr;
  wl_seat* seat = nullptr;
  zwlr_virtual_pointer_manager_v1* manager = nullptr;
  zwlr_virtual_pointer_v1* pointer = nullptr;

  // Destroys the proxies while the connection is still open, the pointer before the manager and
  // seat it was made from. The connection itself closes afterwards, as a member.
  ~Objects() {
    if (pointer) zwlr_virtual_pointer_v1_destroy(pointer);
    if (manager) zwlr_virtual_pointer_manager_v1_destroy(manager);
    if (seat) wl_seat_destroy(seat);
    if (registry) wl_registry_destroy(registry);
    // Sends the destroy requests and waits until the compositor has handled them, so the device is
    // gone there before the connection closes.
    if (connection) connection->Roundtrip();
  }
};

namespace {

// Version 1 of both is all a click needs; the seat gets no listener, so its
// events are dropped whatever its version.
constexpr std::uint32_t kSeatVersion = 1;
constexpr std::uint32_t kPointerManagerVersion = 1;

// Called for each global during Create's first roundtrip. It binds the first seat and the first
// manager announced and passes over later ones.
void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  auto* objects = static_cast<VirtualPointer::Objects*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !objects->seat)
    objects->seat = wayland::Bind<wl_seat>(registry, name, wl_seat_interface, version, kSeatVersion);
  if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0 && !objects->manager)
    objects->manager = wayland::Bind<zwlr_virtual_pointer_manager_v1>(
        registry, name, zwlr_virtual_pointer_manager_v1_interface, version, kPointerManagerVersion);
}

// libwayland keeps the pointer to the listener, so the table must outlive the registry; at
// namespace scope it does. The removal handler is empty but must exist, because libwayland aborts
// on an event whose handler is null.
constexpr auto kRegistry = wayland::MakeListener<wl_registry_listener>([](auto& l) {
  l.global = Global;
  l.global_remove = [](void*, wl_registry*, std::uint32_t) {};
});

// Milliseconds on a clock that doesn't go backwards, cut to the 32 bits the protocol carries. The
// value wraps about every 49.7 days, so only differences between nearby times mean anything.
std::uint32_t Now() {
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

std::unique_ptr<VirtualPointer> VirtualPointer::Create(const std::string& socket) {
  auto objects = std::make_unique<Objects>();
  objects->connection = wayland::WaylandConnection::Open(socket.c_str());
  if (!objects->connection) return nullptr;
  objects->registry = wl_display_get_registry(objects->connection->Get());
  // The roundtrip delivers the registry's globals, so the seat and manager can be checked only
  // after it. The listener gets the address of the heap object, which stays the same when
  // ownership later moves into the VirtualPointer.
  if (!objects->registry || wl_registry_add_listener(objects->registry, &kRegistry, objects.get()) != 0 ||
      !objects->connection->Roundtrip() || !objects->seat || !objects->manager)
    return nullptr;
  objects->pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(objects->manager, objects->seat);
  // A non-null proxy only shows that the client side made it; the roundtrip shows that the
  // compositor took the request without a protocol error.
  if (!objects->pointer || !objects->connection->Roundtrip()) return nullptr;
  // The constructor is private, so std::make_unique couldn't call it.
  return std::unique_ptr<VirtualPointer>(new VirtualPointer(std::move(objects)));
}

VirtualPointer::VirtualPointer(std::unique_ptr<Objects> objects) : objects_(std::move(objects)) {}

// Defined here because destroying the unique_ptr needs the complete Objects type, which the header
// only declares.
VirtualPointer::~VirtualPointer() = default;

// The position is given as a share of the extent: x 640 with width 1280 is halfway across the
// layout. The extent must therefore be that of the whole layout, not of the window.
bool VirtualPointer::Click(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) {
  zwlr_virtual_pointer_v1* pointer = objects_->pointer;
  zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), x, y, width, height);
  zwlr_virtual_pointer_v1_frame(pointer);
  if (!objects_->connection->Roundtrip()) return false;
  // The client sees the pointer enter before the button goes down, as with a hand on a mouse.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  zwlr_virtual_pointer_v1_button(pointer, Now(), BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
  zwlr_virtual_pointer_v1_frame(pointer);
  if (!objects_->connection->Roundtrip()) return false;
  // Holds the button down for 50 ms, so press and release reach the client as separate moments.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  zwlr_virtual_pointer_v1_button(pointer, Now(), BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
  zwlr_virtual_pointer_v1_frame(pointer);
  return objects_->connection->Roundtrip();
}

// Returns as soon as the compositor has taken the motion, without a pause for the client to react.
bool VirtualPointer::MoveTo(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) {
  zwlr_virtual_pointer_v1_motion_absolute(objects_->pointer, Now(), x, y, width, height);
  zwlr_virtual_pointer_v1_frame(objects_->pointer);
  return objects_->connection->Roundtrip();
}

bool VirtualPointer::PressAndLetGoElsewhere(std::uint32_t x, std::uint32_t y, std::uint32_t toX, std::uint32_t toY,
                                            std::uint32_t width, std::uint32_t height) {
  zwlr_virtual_pointer_v1* pointer = objects_->pointer;
  // Sends one request with its frame, then waits 150 ms so the client can handle it before the
  // next. The pause follows a failed roundtrip too.
  const auto step = [&](const std::function<void()>& request) {
    request();
    zwlr_virtual_pointer_v1_frame(pointer);
    const bool taken = objects_->connection->Roundtrip();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return taken;
  };
  // The && chain fixes the order and stops at the first step that fails. A full run takes at least
  // 600 ms, four steps of 150 ms.
  return step([&] { zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), x, y, width, height); }) &&
         step([&] { zwlr_virtual_pointer_v1_button(pointer, Now(), BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED); }) &&
         step([&] { zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), toX, toY, width, height); }) &&
         step([&] { zwlr_virtual_pointer_v1_button(pointer, Now(), BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED); });
}

}  // namespace vantrel::wlroots::test
