/*
 * Acts as a separate X client, so a test sees a program's windows through the server rather than
 * through the program itself. Each call opens its own connection and closes it on return; window
 * ids can be carried from call to call because the server, not the connection, gives them meaning.
 * An id found by title can thus be used to read pixels or hints, move the window or ask it to
 * close. Memory handed back by Xlib goes into owners whose deleters match how it must be freed.
 */
#include "XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <stdexcept>

namespace vantrel::test {
namespace {

struct CloseDisplay {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, CloseDisplay>;

struct FreeX {
  void operator()(void* p) const { XFree(p); }
};

// An XImage needs its own deleter: XDestroyImage frees the pixel data along with the structure,
// where XFree would release just the structure.
struct DestroyImage {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

DisplayPtr Connect(const std::string& name) {
  DisplayPtr display(XOpenDisplay(name.c_str()));
  if (!display) throw std::runtime_error("cannot connect to " + name);
  return display;
}

// Prefers the UTF-8 _NET_WM_NAME and falls back to WM_NAME when that is missing or of another type
// or format. A window with neither gives an empty string.
std::string TitleOf(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so 1024 reads at most 4096 bytes of title.
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    // Owned before the type is checked, since Xlib can return a buffer even when the property's
    // type does not match.
    std::unique_ptr<unsigned char, FreeX> owned(data);
    if (type == utf8 && format == 8) return {reinterpret_cast<const char*>(data), count};
  }
  char* name = nullptr;
  if (XFetchName(display, window, &name) && name) {
    std::unique_ptr<char, FreeX> owned(name);
    return name;
  }
  return {};
}

}  // namespace

std::vector<ShownWindow> WindowsTitled(const std::string& displayName, const std::string& title) {
  DisplayPtr display = Connect(displayName);
  Window root = DefaultRootWindow(display.get()), parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display.get(), root, &root, &parent, &children, &count)) return {};
  std::unique_ptr<Window, FreeX> owned(children);
  std::vector<ShownWindow> found;
  // The children come bottom to top in stacking order, so the topmost match is last in the result.
  // Being direct children of the root, their x and y are root coordinates.
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display.get(), children[i], &a) || a.map_state != IsViewable) continue;
    if (TitleOf(display.get(), children[i]) != title) continue;
    found.push_back({children[i], a.x, a.y, a.width, a.height});
  }
  return found;
}

WindowPixels ReadPixels(const std::string& displayName, unsigned long window) {
  DisplayPtr display = Connect(displayName);
  XWindowAttributes a;
  if (!XGetWindowAttributes(display.get(), window, &a)) throw std::runtime_error("no such window");
  // XGetImage needs the window to be viewable and, without its border, fully on the screen;
  // otherwise the server answers with an error.
  std::unique_ptr<XImage, DestroyImage> image(XGetImage(display.get(), window, 0, 0,
                                                        static_cast<unsigned>(a.width),
                                                        static_cast<unsigned>(a.height), AllPlanes, ZPixmap));
  if (!image) throw std::runtime_error("cannot read the window's pixels");
  WindowPixels pixels{a.width, a.height, {}};
  pixels.rgb.reserve(static_cast<std::size_t>(a.width * a.height));
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      pixels.rgb.push_back(static_cast<std::uint32_t>(XGetPixel(image.get(), x, y) & 0xFFFFFFu));
  return pixels;
}

ManagerHints ReadManagerHints(const std::string& displayName, unsigned long window) {
  DisplayPtr display = Connect(displayName);
  ManagerHints hints;
  const Atom motif = XInternAtom(display.get(), "_MOTIF_WM_HINTS", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display.get(), window, motif, 0, 5, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success &&
      data) {
    std::unique_ptr<unsigned char, FreeX> owned(data);
    if (format == 32 && count >= 3) {
      // Format-32 properties come as longs.
      const auto* values = reinterpret_cast<const unsigned long*>(static_cast<void*>(data));
      hints.motifSet = true;
      // The flags in values[0] say which fields count: with flags 2 and decorations 1, functions
      // stays 0 and decorations becomes 1, while motifSet is true either way.
      hints.functions = values[0] & 1 ? values[1] : 0;  // MWM_HINTS_FUNCTIONS
      hints.decorations = values[0] & 2 ? values[2] : 0;  // MWM_HINTS_DECORATIONS
    }
  }
  XSizeHints size{};
  long supplied = 0;
  // Fixed means that both limits are given and agree in each direction; a lone minimum or maximum,
  // or no hints, leaves it false.
  if (XGetWMNormalHints(display.get(), window, &size, &supplied))
    hints.fixedSize = (size.flags & PMinSize) && (size.flags & PMaxSize) && size.min_width == size.max_width &&
                      size.min_height == size.max_height;
  return hints;
}

void MoveWindow(const std::string& displayName, unsigned long window, int x, int y) {
  DisplayPtr display = Connect(displayName);
  XMoveWindow(display.get(), window, x, y);
  // Waits until the server has handled the move, so a read over another connection afterwards
  // finds the request processed.
  XSync(display.get(), False);
}

void RequestClose(const std::string& displayName, unsigned long window) {
  DisplayPtr display = Connect(displayName);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server sends the event to the client that created the window,
  // whatever events that client selected.
  XSendEvent(display.get(), window, False, NoEventMask, &event);
  XSync(display.get(), False);
}

unsigned long FocusedWindow(const std::string& displayName) {
  DisplayPtr display = Connect(displayName);
  Window focus = None;
  int revertTo = 0;
  XGetInputFocus(display.get(), &focus, &revertTo);  // always succeeds
  return focus;
}

}  // namespace vantrel::test
