// The error trap on a live server: errors of its connection become results,
// other connections keep their handlers, and the handlers come back after.
// GoogleTest first: Xlib's macros (None, Bool, Status) break its headers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "XorgServer.h"
#include "XErrorTrap.h"
#include "XOwners.h"
#include "XrandrOwners.h"

namespace vantrel::x11::test {
namespace {

int errorsSeen = 0;
int CountError(Display*, XErrorEvent*) {
  ++errorsSeen;
  return 0;
}
int CountIoError(Display*) { return 0; }

// A connection of the test's own, without the trap XConnection brings.
struct RawConnection {
  explicit RawConnection(const std::string& name) : display(XOpenDisplay(name.c_str())) {}
  ~RawConnection() {
    if (display != nullptr) XCloseDisplay(display);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  Display* display;
};

// A request the server answers with an error (BadRRCrtc).
bool AskForAMissingCrtc(Display* display) {
  const ScreenResourcesPtr resources(
      XRRGetScreenResourcesCurrent(display, XDefaultRootWindow(display)));
  const CrtcInfoPtr info(XRRGetCrtcInfo(display, resources.get(), 0x1FFFFFFF));
  return info != nullptr;
}

class XErrorTrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_FALSE(SharedDummyDisplay(&why).empty()) << why;
    errorsSeen = 0;
    previous_ = XSetErrorHandler(&CountError);
    previousIo_ = XSetIOErrorHandler(&CountIoError);
  }
  void TearDown() override {
    XSetErrorHandler(previous_);
    XSetIOErrorHandler(previousIo_);
  }
  XErrorHandler previous_ = nullptr;
  XIOErrorHandler previousIo_ = nullptr;
};

TEST_F(XErrorTrapTest, RecordsErrorsOfItsConnectionAndRestoresTheHandlers) {
  const RawConnection connection(SharedDummyDisplay());
  Display* display = connection.display;
  ASSERT_NE(display, nullptr);
  {
    XErrorTrap trap(display);
    EXPECT_FALSE(AskForAMissingCrtc(display));
    EXPECT_TRUE(trap.Failed());
    EXPECT_NE(trap.ErrorCode(), 0);
    EXPECT_FALSE(trap.Lost());
    trap.Clear();
    EXPECT_TRUE(trap.Sync());
  }
  EXPECT_EQ(errorsSeen, 0);
  EXPECT_EQ(XSetErrorHandler(&CountError), &CountError);
  EXPECT_EQ(XSetIOErrorHandler(&CountIoError), &CountIoError);
}

TEST_F(XErrorTrapTest, OtherConnectionsKeepTheHandlerTheyHad) {
  const RawConnection trappedConnection(SharedDummyDisplay());
  const RawConnection otherConnection(SharedDummyDisplay());
  Display* trapped = trappedConnection.display;
  Display* other = otherConnection.display;
  ASSERT_NE(trapped, nullptr);
  ASSERT_NE(other, nullptr);
  {
    XErrorTrap outer(trapped);
    XErrorTrap inner(trapped);  // nested, as a helper inside a call may do
    EXPECT_FALSE(AskForAMissingCrtc(other));
    EXPECT_EQ(errorsSeen, 1);
    EXPECT_TRUE(inner.Sync());
    EXPECT_TRUE(outer.Sync());
    EXPECT_FALSE(AskForAMissingCrtc(trapped));
    EXPECT_TRUE(inner.Failed());
    EXPECT_FALSE(outer.Failed());  // the innermost trap of a connection takes it
  }
  EXPECT_EQ(errorsSeen, 1);
}

}  // namespace
}  // namespace vantrel::x11::test
