// Two outputs side by side: a device takes its new mode, whichever output
// is primary, and the other keeps its mode and re-flows beside it: pushed
// out when the device grows past it, pulled in when it shrinks, left alone
// on the device's left; the screen fits the new layout.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ChangeMonitorResolution.h"
#include "DummyServerTest.h"

namespace vantrel::x11::test {
namespace {

struct Layout {
  std::int32_t x;
  std::int32_t y;
  std::uint32_t width;
  std::uint32_t height;
};

struct TwoOutputCase {
  const char* name;
  std::uint32_t device;
  std::uint32_t width;
  std::uint32_t height;
  Layout dummy0;
  Layout dummy1;
  std::uint32_t screenWidth;
  std::uint32_t screenHeight;
};

void PrintTo(const TwoOutputCase& c, std::ostream* out) { *out << c.name; }

class SecondOutput : public DummyServerTest, public ::testing::WithParamInterface<TwoOutputCase> {
 protected:
  void SetUp() override {
    DummyServerTest::SetUp();
    // DUMMY1 is connected once it has a mode; primary, to show it is ignored.
    for (const char* mode : {"800x600", "1024x768", "2560x1440"})
      Xrandr(DisplayName(), {"--addmode", "DUMMY1", mode});
    Xrandr(DisplayName(),
           {"--output", "DUMMY1", "--mode", "1024x768", "--right-of", "DUMMY0", "--primary"});
  }
};

void ExpectAt(const std::optional<CrtcLayout>& crtc, const Layout& at) {
  ASSERT_TRUE(crtc.has_value());
  EXPECT_EQ(crtc->x, at.x);
  EXPECT_EQ(crtc->y, at.y);
  EXPECT_EQ(crtc->width, at.width);
  EXPECT_EQ(crtc->height, at.height);
}

TEST_P(SecondOutput, DeviceChangesAndTheOtherStaysBesideIt) {
  const TwoOutputCase& c = GetParam();
  const std::string own = c.device == 0 ? "DUMMY0" : "DUMMY1";
  const std::string other = c.device == 0 ? "DUMMY1" : "DUMMY0";
  const std::optional<CrtcLayout> otherBefore = ReadOutput(DisplayName(), other);
  DisplayDevice device{};
  ASSERT_TRUE(service_.EnumDisplayDevices(c.device, device));
  EXPECT_EQ(std::u16string(device.DeviceName), c.device == 0 ? u"DUMMY0" : u"DUMMY1");

  ASSERT_TRUE(ChangeMonitorResolution(service_, c.device, c.width, c.height));

  ExpectAt(ReadOutput(DisplayName(), "DUMMY0"), c.dummy0);
  ExpectAt(ReadOutput(DisplayName(), "DUMMY1"), c.dummy1);
  const std::optional<CrtcLayout> otherAfter = ReadOutput(DisplayName(), other);
  ASSERT_TRUE(otherBefore && otherAfter);
  EXPECT_EQ(otherAfter->mode, otherBefore->mode);
  const ScreenLayout screen = ReadScreen(DisplayName());
  EXPECT_EQ(screen.width, c.screenWidth);
  EXPECT_EQ(screen.height, c.screenHeight);
}

// Cases: the device, the size asked for, then where DUMMY0 and DUMMY1 are
// (x, y, width, height) and the screen size afterwards.
INSTANTIATE_TEST_SUITE_P(
    TwoOutputs, SecondOutput,
    ::testing::Values(
        TwoOutputCase{"first_grows_pushes_the_second", 0, 1920, 1080,
                      {0, 0, 1920, 1080}, {1920, 0, 1024, 768}, 2944, 1080},
        TwoOutputCase{"first_shrinks_pulls_the_second", 0, 800, 600,
                      {0, 0, 800, 600}, {800, 0, 1024, 768}, 1824, 768},
        TwoOutputCase{"second_shrinks", 1, 800, 600,
                      {0, 0, 1024, 768}, {1024, 0, 800, 600}, 1824, 768},
        TwoOutputCase{"second_grows", 1, 2560, 1440,
                      {0, 0, 1024, 768}, {1024, 0, 2560, 1440}, 3584, 1440}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel::x11::test
