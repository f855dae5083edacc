// The program's own display service, from its platform: the server of
// $DISPLAY, found afresh on each call.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ChangeMonitorResolution.h"
#include "DummyServerTest.h"

namespace vantrel::x11::test {
namespace {

class SystemService : public DummyServerTest {
 protected:
  void SetUp() override {
    DummyServerTest::SetUp();
    if (const char* display = std::getenv("DISPLAY")) saved_ = display;
  }
  void TearDown() override {
    if (saved_)
      setenv("DISPLAY", saved_->c_str(), 1);
    else
      unsetenv("DISPLAY");
  }
  std::optional<std::string> saved_;
};

TEST_F(SystemService, FollowsDisplayVariable) {
  unsetenv("DISPLAY");
  DisplayDevice device{};
  EXPECT_FALSE(ThePlatform().Display().EnumDisplayDevices(0, device));
  EXPECT_FALSE(ChangeMonitorResolution(0, 1280, 720));

  setenv("DISPLAY", DisplayName().c_str(), 1);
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
