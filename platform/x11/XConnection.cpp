#include "XConnection.h"

#include <X11/XKBlib.h>

#include "XOwners.h"

namespace vantrel::x11 {
namespace {

// Xlib ends the process after a fatal I/O error unless the connection's exit
// handler returns; then the connection stays dead and every call on it fails.
void KeepRunning(Display*, void*) noexcept {}

bool HasRandr12(Display* display, XErrorTrap& trap) {
  // XCB keeps the extension's answer for the connection's later requests.
  xcb_connection_t* connection = XGetXCBConnection(display);
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection, &xcb_randr_id);
  if (randr == nullptr || randr->present == 0) return false;
  const auto version =
      Take(connection, xcb_randr_query_version(connection, XCB_RANDR_MAJOR_VERSION, XCB_RANDR_MINOR_VERSION),
           &xcb_randr_query_version_reply);
  if (!version || trap.Failed()) return false;
  return version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2);
}

// Opens a display without setting up XKB, which our connection never
// reads a key through: two round trips less. Xlib's switch is global, so
// it is set for the opening only.
Display* OpenWithoutXkb(const char* name) {
  XkbIgnoreExtension(True);
  Display* display = XOpenDisplay(name);
  XkbIgnoreExtension(False);
  return display;
}

}  // namespace

std::unique_ptr<XConnection> XConnection::Open(const char* name, std::optional<Deadline> deadline) {
  // Xlib waits for a server's set-up answer without end.
  if (deadline && !Answers(name, *deadline)) return nullptr;
  Display* display = OpenWithoutXkb(name);
  if (display == nullptr) return nullptr;
  std::unique_ptr<XConnection> connection(new XConnection(display, deadline));
  if (!HasRandr12(display, connection->trap_)) return nullptr;
  return connection;
}

XConnection::XConnection(Display* display, std::optional<Deadline> deadline) : display_(display), trap_(display) {
  XSetIOErrorExitHandler(display_, &KeepRunning, nullptr);
  if (deadline) deadline_.emplace(XGetXCBConnection(display_), *deadline);
}

void XConnection::WaitUntil(Deadline deadline) {
  if (deadline_) {
    deadline_.reset();
    deadline_.emplace(XGetXCBConnection(display_), deadline);
  }
}

XConnection::~XConnection() { XCloseDisplay(display_); }

}  // namespace vantrel::x11
