// The service against a real nested Mutter, read back with gdbus.
#include <QString>
#include <limits>
#include <string>

#include "ChangeMonitorResolution.h"
#include "DisplayTrace.h"
#include "MutterSessionTest.h"
#include "Presets.h"

namespace vantrel::mutter::test {
namespace {

using vantrel::test::kPresets;
using vantrel::test::Preset;

std::string ModeId(std::uint32_t width, std::uint32_t height) {
  return std::to_string(width) + "x" + std::to_string(height) + "@60.000";
}

// MutterSessionTest already derives from ::testing::Test, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class MutterPresets : public MutterSessionTest, public ::testing::WithParamInterface<Preset> {};

// 1280x720 is listed at 60 and 50 Hz: the monitor's 60 Hz is kept.
TEST_P(MutterPresets, AppliedToDeviceZeroWithItsNeighbourAdjacent) {
  const std::uint32_t width = GetParam().width, height = GetParam().height;
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, width, height));

  const std::optional<ShownState> after = rig_->Read();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->ModeOf(first_), ModeId(width, height));
  // The neighbour must keep the mode SetUp placed it in.
  EXPECT_EQ(after->ModeOf(second_), "960x600@60.000");
  const std::optional<ShownLogical> first = after->LogicalOf(first_);
  const std::optional<ShownLogical> second = after->LogicalOf(second_);
  ASSERT_TRUE(first && second) << after->text;
  EXPECT_EQ(first->x, 0);
  EXPECT_EQ(first->y, 0);
  // The neighbour starts at x = 960 and has to follow the right edge both ways: to 800 for an 800
  // wide preset, to 1280 for a 1280 wide one.
  EXPECT_EQ(second->x, static_cast<std::int32_t>(width));
  EXPECT_EQ(second->y, 0);
}

// The suffix becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores, and each preset needs a different one.
INSTANTIATE_TEST_SUITE_P(Presets, MutterPresets, ::testing::ValuesIn(kPresets),
                         [](const auto& p) { return ModeName(p.param); });

using MutterService = MutterSessionTest;

TEST_F(MutterService, NamesDevicesAfterTheirConnectorsInMuttersOrder) {
  DisplayDevice device{};
  ASSERT_TRUE(service_->EnumDisplayDevices(0, device));
  EXPECT_EQ(QString::fromStdU16String(device.DeviceName).toStdString(), first_);
  ASSERT_TRUE(service_->EnumDisplayDevices(1, device));
  EXPECT_EQ(QString::fromStdU16String(device.DeviceName).toStdString(), second_);
  // With two monitors the valid indexes are 0 and 1, so 2 has to end the enumeration.
  EXPECT_FALSE(service_->EnumDisplayDevices(2, device));
}

TEST_F(MutterService, RefusesSizesNoModeHasAndChangesNothing) {
  const std::optional<ShownState> before = rig_->Read();
  ASSERT_TRUE(before);
  constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
  struct Size {
    std::uint32_t width, height;
  };
  // An ordinary size that is not listed, then the extremes of the range. The last two pair one
  // plausible dimension with an impossible one, so matching width or height alone is not enough.
  for (const Size size : {Size{1366, 768}, Size{0, 0}, Size{kMax, kMax}, Size{0, 600}, Size{800, kMax}}) {
    EXPECT_FALSE(ChangeMonitorResolution(*service_, 0, size.width, size.height))
        << size.width << "x" << size.height;
    const std::optional<ShownState> after = rig_->Read();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->text, before->text);
  }
}

TEST_F(MutterService, TestingAloneChangesNothing) {
  const std::optional<ShownState> before = rig_->Read();
  ASSERT_TRUE(before);
  DisplayDevice device{};
  ASSERT_TRUE(service_->EnumDisplayDevices(0, device));
  DeviceMode mode{};
  mode.dmSize = kDeviceModeSize;
  // Differs from the 960x600 set by SetUp, so a test call that really applied the mode would show
  // in the state's text.
  mode.dmPelsWidth = 1920;
  mode.dmPelsHeight = 1080;
  // dmFields says which members of the mode count; here only the size is requested, no rate.
  mode.dmFields = kDmPelsWidth | kDmPelsHeight;
  EXPECT_EQ(service_->ChangeDisplaySettingsEx(device.DeviceName, mode, kCdsTest),
            kDispChangeSuccessful);
  const std::optional<ShownState> after = rig_->Read();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->text, before->text);
}

TEST_F(MutterService, ShrinkingTheLeftMonitorKeepsTheRightOneAdjacent) {
  // The second monitor's x equals the first one's width, since Mutter refuses monitors that do not
  // touch.
  ASSERT_TRUE(Place("1920x1080@60.000", "1024x768@60.000", 1920, 0));
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, 800, 600));
  const std::optional<ShownState> after = rig_->Read();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->ModeOf(first_), "800x600@60.000");
  EXPECT_EQ(after->ModeOf(second_), "1024x768@60.000");
  const std::optional<ShownLogical> second = after->LogicalOf(second_);
  ASSERT_TRUE(second);
  // The right edge moves from 1920 to 800, 1120 to the left, and the neighbour goes with it: 1920
  // - 1120 = 800.
  EXPECT_EQ(second->x, 800);
  EXPECT_EQ(second->y, 0);
}

TEST_F(MutterService, GrowingTheUpperMonitorMovesTheLowerOneDown) {
  ASSERT_TRUE(Place("800x600@60.000", "800x600@60.000", 0, 600));
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, 1280, 1024));
  const std::optional<ShownState> after = rig_->Read();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->ModeOf(first_), "1280x1024@60.000");
  const std::optional<ShownLogical> second = after->LogicalOf(second_);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->x, 0);
  // The bottom edge drops by 1024 - 600 = 424, so the lower monitor goes from 600 to 1024; its x
  // stays 0 although the upper one also grew wider.
  EXPECT_EQ(second->y, 1024);
}

TEST_F(MutterService, ChangesTheSecondDeviceAlone) {
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 1, 1024, 768));
  const std::optional<ShownState> after = rig_->Read();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->ModeOf(first_), "960x600@60.000");
  EXPECT_EQ(after->ModeOf(second_), "1024x768@60.000");
  const std::optional<ShownLogical> second = after->LogicalOf(second_);
  ASSERT_TRUE(second);
  // Its left edge rests on the first monitor's unchanged width, so growing from 960 to 1024 wide
  // does not move it.
  EXPECT_EQ(second->x, 960);
}

TEST_F(MutterService, ADisabledMonitorTakesNoMode) {
  // A monitor left out of the layout is switched off, so only the first stays lit.
  ASSERT_TRUE(rig_->Apply("[(0, 0, 1.0, 0, true, [('" + first_ + "', '960x600@60.000', {})])]"));
  const std::optional<ShownState> before = rig_->Read();
  ASSERT_TRUE(before);
  // An empty mode confirms that the second monitor is off before the refusal is tried.
  ASSERT_EQ(before->ModeOf(second_), "");
  EXPECT_FALSE(ChangeMonitorResolution(*service_, 1, 800, 600));
  const std::optional<ShownState> after = rig_->Read();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->text, before->text);
}

// With the trace on, a refusal says why.
TEST_F(MutterService, TheTraceSaysWhy) {
  const std::string said =
      vantrel::test::DisplayTrace([&] { EXPECT_FALSE(ChangeMonitorResolution(*service_, 0, 1366, 700)); });
  EXPECT_NE(said.find(" 1366x700 test: DISP_CHANGE_BADMODE: the device lists no mode of that size"),
            std::string::npos)
      << said;
}

}  // namespace
}  // namespace vantrel::mutter::test
