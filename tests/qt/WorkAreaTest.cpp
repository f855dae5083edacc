// The real program on an Xorg dummy server whose desktop reserves strips (a
// panel along the top, a dock on the left, a bar along the bottom), as a
// window manager announces them on the root window (_NET_SUPPORTING_WM_CHECK,
// _NET_SUPPORTED naming _NET_WORKAREA, and _NET_WORKAREA itself): the window
// opens centred on the work area, as Windows centres it on its monitor's.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Process.h"
#include "ServerState.h"
#include "WindowTitle.h"
#include "XWindows.h"
#include "XorgServer.h"

// After GoogleTest, whose own names Xlib's macros (None) would clash with.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vantrel::test {
namespace {

using namespace std::chrono_literals;

bool failed = false;
int RecordError(Display*, XErrorEvent*) {
  failed = true;
  return 0;
}

struct Area {
  long x, y, width, height;
};

// Announces `area` as the work area the way a window manager does; the
// supporting window is the root itself, which carries the same property.
// An empty string when it was set, else what went wrong.
std::string AnnounceWorkArea(const std::string& name, Area area) {
  const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(name.c_str()), XCloseDisplay);
  if (!display) return "cannot open " + name;
  const Window root = DefaultRootWindow(display.get());
  const Atom check = XInternAtom(display.get(), "_NET_SUPPORTING_WM_CHECK", False);
  const Atom supported = XInternAtom(display.get(), "_NET_SUPPORTED", False);
  const Atom workArea = XInternAtom(display.get(), "_NET_WORKAREA", False);
  if (check == None || supported == None || workArea == None) return "no atoms";
  failed = false;
  const auto previous = XSetErrorHandler(RecordError);
  const long wm[] = {static_cast<long>(root)};
  const long atoms[] = {static_cast<long>(workArea)};
  const long values[] = {area.x, area.y, area.width, area.height};
  XChangeProperty(display.get(), root, check, XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(wm), 1);
  XChangeProperty(display.get(), root, supported, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(atoms), 1);
  XChangeProperty(display.get(), root, workArea, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values), 4);
  XSync(display.get(), False);
  XSetErrorHandler(previous);
  return failed ? "the server refused a property" : "";
}

TEST(WorkArea, WindowOpensCentredOnTheWorkArea) {
  std::string error;
  const std::unique_ptr<x11::test::XorgServer> server = x11::test::XorgServer::StartDummy(error);
  ASSERT_NE(server, nullptr) << error;
  const std::string& name = server->DisplayName();
  const x11::test::ScreenLayout screen = x11::test::ReadScreen(name);
  const long width = screen.width, height = screen.height;
  const Area area{64, 40, width - 64, height - 40 - 48};
  ASSERT_EQ(AnnounceWorkArea(name, area), "");

  const pid_t program = Spawn({VANTREL_PROGRAM}, {"DISPLAY=" + name, "QT_QPA_PLATFORM=xcb",
                                                  "LSAN_OPTIONS=suppressions=" VANTREL_LSAN_SUPPRESSIONS});
  ASSERT_GT(program, 0) << "cannot start " VANTREL_PROGRAM;
  const KilledAtEnd ender(program);

  std::vector<ShownWindow> found;
  ASSERT_TRUE(WaitFor([&] { return !(found = WindowsTitled(name, kWindowTitle)).empty(); }, 30s))
      << "no window titled " << kWindowTitle;
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].width, 476);
  EXPECT_EQ(found[0].height, 270);
  EXPECT_EQ(found[0].x, area.x + (area.width - 476) / 2);
  EXPECT_EQ(found[0].y, area.y + (area.height - 270) / 2);
}

}  // namespace
}  // namespace vantrel::test
