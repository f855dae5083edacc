// Changes the service refuses, on a live server: each leaves the server as
// it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "ChangeMonitorResolution.h"
#include "DisplayTrace.h"
#include "DummyServerTest.h"

namespace vantrel::x11::test {
namespace {

class Refusals : public DummyServerTest {
 protected:
  void ExpectUnchanged() {
    EXPECT_EQ(ReadOutput(DisplayName(), "DUMMY0"), before_);
    EXPECT_EQ(ReadScreen(DisplayName()), screen_);
  }
  void Remember() {
    before_ = ReadOutput(DisplayName(), "DUMMY0");
    screen_ = ReadScreen(DisplayName());
    ASSERT_TRUE(before_.has_value());
  }
  std::optional<CrtcLayout> before_;
  ScreenLayout screen_{};
};

TEST_F(Refusals, ChangeMonitorResolutionFailsAndChangesNothing) {
  Remember();
  const auto crtcs = static_cast<std::uint32_t>(CountCrtcs(DisplayName()));
  struct Case {
    const char* name;
    std::uint32_t index;
    std::uint32_t width;
    std::uint32_t height;
  };
  for (const Case& c : {Case{"size_the_output_lacks", 0, 1234, 567},
                        Case{"zero_size", 0, 0, 0},
                        Case{"largest_size", 0, 0xFFFFFFFF, 0xFFFFFFFF},
                        Case{"crtc_driving_no_output", 1, 1024, 768},
                        Case{"past_the_last_crtc", crtcs, 1024, 768},
                        Case{"far_past_the_last_crtc", 0xFFFFFFFF, 1024, 768}}) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ChangeMonitorResolution(service_, c.index, c.width, c.height));
    ExpectUnchanged();
  }
}

TEST_F(Refusals, ModeCallsAnswerWithTheirCodesAndChangeNothing) {
  Remember();
  DisplayDevice idle{};
  ASSERT_TRUE(service_.EnumDisplayDevices(1, idle));
  constexpr std::uint32_t kBoth = kDmPelsWidth | kDmPelsHeight;
  struct Case {
    const char* name;
    std::u16string device;
    std::uint32_t fields;
    std::uint32_t flags;
    std::uint32_t width;
    std::uint32_t height;
    std::int32_t result;
  };
  for (const Case& c : {
           Case{"test_only", u"DUMMY0", kBoth, kCdsTest, 1920, 1080, kDispChangeSuccessful},
           Case{"test_only_of_a_missing_size", u"DUMMY0", kBoth, kCdsTest, 1234, 567,
                kDispChangeBadMode},
           Case{"test_with_other_fields_ignored", u"DUMMY0", kBoth | kDmDisplayFrequency,
                kCdsTest, 800, 600, kDispChangeSuccessful},
           Case{"stored_change", u"DUMMY0", kBoth, 0x1, 1920, 1080, kDispChangeBadFlags},
           Case{"test_and_store", u"DUMMY0", kBoth, kCdsTest | 0x1, 1920, 1080,
                kDispChangeBadFlags},
           Case{"full_screen_flag", u"DUMMY0", kBoth, 0x4, 1920, 1080, kDispChangeBadFlags},
           Case{"no_height_field", u"DUMMY0", kDmPelsWidth, 0, 1920, 1080, kDispChangeBadMode},
           Case{"no_fields", u"DUMMY0", 0, kCdsTest, 1920, 1080, kDispChangeBadMode},
           Case{"output_on_no_crtc", u"DUMMY9", kBoth, 0, 1920, 1080, kDispChangeBadParam},
           Case{"unknown_name", u"\\\\.\\DISPLAY1", kBoth, 0, 1920, 1080, kDispChangeBadParam},
           Case{"empty_name", u"", kBoth, kCdsTest, 1920, 1080, kDispChangeBadParam},
           Case{"idle_crtc_test", idle.DeviceName, kBoth, kCdsTest, 1024, 768, kDispChangeBadMode},
           Case{"idle_crtc_apply", idle.DeviceName, kBoth, 0, 1024, 768, kDispChangeBadMode},
       }) {
    SCOPED_TRACE(c.name);
    DeviceMode mode{};
    mode.dmSize = kDeviceModeSize;
    mode.dmFields = c.fields;
    mode.dmPelsWidth = c.width;
    mode.dmPelsHeight = c.height;
    mode.dmDisplayFrequency = 30;
    EXPECT_EQ(service_.ChangeDisplaySettingsEx(c.device.c_str(), mode, c.flags), c.result);
    ExpectUnchanged();
  }
}

TEST_F(Refusals, NameWithoutTerminatorIsReadNoFurtherThanTheRecord) {
  Remember();
  char16_t unterminated[40];
  std::fill(std::begin(unterminated), std::end(unterminated), u'D');
  DeviceMode mode{};
  mode.dmFields = kDmPelsWidth | kDmPelsHeight;
  mode.dmPelsWidth = 800;
  mode.dmPelsHeight = 600;
  EXPECT_EQ(service_.ChangeDisplaySettingsEx(unterminated, mode, 0), kDispChangeBadParam);
  ExpectUnchanged();
}

TEST_F(Refusals, EnumerationNamesCrtcsAndWritesOnlyTheName) {
  const std::size_t crtcs = CountCrtcs(DisplayName());
  ASSERT_GE(crtcs, 2u);
  DisplayDevice device;
  std::memset(&device, 0xA5, sizeof device);
  device.cb = kDisplayDeviceSize;
  DisplayDevice untouched = device;

  ASSERT_TRUE(service_.EnumDisplayDevices(0, device));
  EXPECT_EQ(std::u16string(device.DeviceName), u"DUMMY0");
  for (std::size_t i = 6; i < std::size(device.DeviceName); ++i) EXPECT_EQ(device.DeviceName[i], 0);
  std::memcpy(untouched.DeviceName, device.DeviceName, sizeof device.DeviceName);
  EXPECT_EQ(std::memcmp(&device, &untouched, sizeof device), 0) << "wrote outside DeviceName";

  ASSERT_TRUE(service_.EnumDisplayDevices(1, device));
  EXPECT_TRUE(std::u16string(device.DeviceName).starts_with(u"CRTC-0x"));

  const DisplayDevice beforeLast = device;
  EXPECT_FALSE(service_.EnumDisplayDevices(static_cast<std::uint32_t>(crtcs), device));
  EXPECT_EQ(std::memcmp(&device, &beforeLast, sizeof device), 0);
}

// With the trace on, a refusal says why.
TEST_F(Refusals, TheTraceSaysWhy) {
  const std::string said =
      vantrel::test::DisplayTrace([&] { EXPECT_FALSE(ChangeMonitorResolution(service_, 0, 1366, 700)); });
  EXPECT_NE(said.find("randr: DUMMY0 1366x700 test: DISP_CHANGE_BADMODE: the device lists no mode of that size"), std::string::npos)
      << said;
}

}  // namespace
}  // namespace vantrel::x11::test
