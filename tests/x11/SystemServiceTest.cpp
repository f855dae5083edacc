// The program's own display service, from its platform: the server of
// $DISPLAY, found afresh on each call.
#include <gtest/gtest.h>

#include "ChangeMonitorResolution.h"
#include "DummyServerTest.h"
#include "ScopedEnv.h"

namespace vantrel::x11::test {
namespace {

using SystemService = DummyServerTest;

TEST_F(SystemService, FollowsDisplayVariable) {
  DisplayDevice device{};
  {
    const vantrel::test::ScopedEnv noDisplay("DISPLAY", nullptr);
    EXPECT_FALSE(ThePlatform().Display().EnumDisplayDevices(0, device));
    EXPECT_FALSE(ChangeMonitorResolution(0, 1280, 720));
  }
  const vantrel::test::ScopedEnv display("DISPLAY", DisplayName().c_str());
  ASSERT_TRUE(ThePlatform().Display().EnumDisplayDevices(0, device));
  EXPECT_EQ(std::u16string(device.DeviceName), u"DUMMY0");
  ASSERT_TRUE(ChangeMonitorResolution(0, 1280, 720));
  const std::optional<CrtcLayout> crtc = ReadOutput(DisplayName(), "DUMMY0");
  ASSERT_TRUE(crtc.has_value());
  EXPECT_EQ(crtc->width, 1280u);
  EXPECT_EQ(crtc->height, 720u);
}

}  // namespace
}  // namespace vantrel::x11::test
