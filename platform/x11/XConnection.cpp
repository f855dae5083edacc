#include "XConnection.h"

#include <X11/extensions/Xrandr.h>

namespace vantrel::x11 {
namespace {

// Xlib ends the process after a fatal I/O error unless the connection's exit
// handler returns; then the connection stays dead and every call on it fails.
void KeepRunning(Display*, void*) noexcept {}

bool HasRandr12(Display* display, XErrorTrap& trap) {
  // The core request first: libXrandr, once asked, keeps a record for the
  // connection that it frees at closing only if the server has RandR.
  int opcode = 0;
  int eventBase = 0;
  int errorBase = 0;
  if (!XQueryExtension(display, RANDR_NAME, &opcode, &eventBase, &errorBase)) return false;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) return false;
  int major = 0;
  int minor = 0;
  if (!XRRQueryVersion(display, &major, &minor)) return false;
  // The version came in a reply: any error before it has arrived too.
  return !trap.Failed() && (major > 1 || (major == 1 && minor >= 2));
}

}  // namespace

std::unique_ptr<XConnection> XConnection::Open(const char* name) {
  Display* display = XOpenDisplay(name);
  if (display == nullptr) return nullptr;
  std::unique_ptr<XConnection> connection(new XConnection(display));
  if (!HasRandr12(display, connection->trap_)) return nullptr;
  return connection;
}

XConnection::XConnection(Display* display) : display_(display), trap_(display) {
  XSetIOErrorExitHandler(display_, &KeepRunning, nullptr);
}

XConnection::~XConnection() { XCloseDisplay(display_); }

}  // namespace vantrel::x11
