// Monitors as people set them up, on a real nested Mutter, each set up over
// D-Bus before the click: HiDPI scales (GNOME's global scaling-factor 2 makes
// 2 every mode's preferred scale; 150 % in the logical layout), a turned
// monitor, a mirrored pair, and a refresh rate other than 60 Hz.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ChangeMonitorResolution.h"
#include "MutterProtocol.h"
#include "MutterRig.h"
#include "ScopedEnv.h"

namespace vantrel::mutter::test {
namespace {

// One rig per fixture: the scales a rig starts with are its own.
class MutterDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = MutterRig::Unsupported(); !why.empty()) GTEST_SKIP() << why;
  }

  void Start(const MutterRig::Options& options) {
    std::string error;
    rig_ = MutterRig::Start(2, options, error);
    ASSERT_NE(rig_, nullptr) << error;
    bus_ = std::make_unique<vantrel::test::ScopedEnv>("DBUS_SESSION_BUS_ADDRESS", rig_->BusAddress().c_str());
    const std::optional<ShownState> state = rig_->Read();
    ASSERT_TRUE(state);
    ASSERT_EQ(state->monitors.size(), 2u);
    first_ = state->monitors[0].connector;
    second_ = state->monitors[1].connector;
    service_ = monitors::IfAvailable(MutterProtocol());
    ASSERT_NE(service_, nullptr);
  }

  // The first monitor at the origin showing `mode` at `scale`, turned by
  // `transform`; the second, at 960x600, touching its right edge. Where
  // that edge lies follows the layout Mutter uses.
  void PlaceFirst(const std::string& mode, const std::string& scale, int transform) {
    const std::optional<ShownState> state = rig_->Read();
    ASSERT_TRUE(state);
    int width = std::stoi(mode), height = std::stoi(mode.substr(mode.find('x') + 1));
    if (transform % 2 == 1) std::swap(width, height);
    const int right = state->logicalLayout ? static_cast<int>(width / std::stod(scale) + 0.5) : width;
    ASSERT_TRUE(rig_->Apply("[(0, 0, " + scale + ", " + std::to_string(transform) + ", true, [('" + first_ +
                            "', '" + mode + "', {})]), (" + std::to_string(right) + ", 0, 1.0, 0, false, [('" +
                            second_ + "', '960x600@60.000', {})])]"))
        << "Mutter refused the layout set up";
  }

  ShownState Read() {
    const std::optional<ShownState> state = rig_->Read();
    EXPECT_TRUE(state);
    return state.value_or(ShownState{});
  }

  std::unique_ptr<MutterRig> rig_;
  std::unique_ptr<vantrel::test::ScopedEnv> bus_;
  std::string first_, second_;
  std::unique_ptr<DisplayService> service_;
};

// Scale 2 on a 1920x1080 monitor; 800x600 lists only 1 (its logical size at
// 2 would be too small), though 2 is every mode's preferred scale.
TEST_F(MutterDesktop, PreferredScaleTheModeDoesNotListGivesWayToOne) {
  MutterRig::Options options;
  options.scales = "2,1";
  ASSERT_NO_FATAL_FAILURE(Start(options));
  PlaceFirst("1920x1080@60.000", "2.0", 0);
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, 800, 600));
  const ShownState after = Read();
  EXPECT_EQ(after.ModeOf(first_), "800x600@60.000");
  ASSERT_TRUE(after.LogicalOf(first_) && after.LogicalOf(second_)) << after.text;
  EXPECT_DOUBLE_EQ(after.LogicalOf(first_)->scale, 1.0);
  EXPECT_EQ(after.LogicalOf(second_)->x, 800);

  // Back to a size that lists 2: the current scale, 1, stays.
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, 1920, 1080));
  EXPECT_DOUBLE_EQ(Read().LogicalOf(first_)->scale, 1.0);
}

// 150 % in the logical layout: 2560x1440 lists 1.4953 for it (the nearest
// scale giving whole logical pixels), and the monitor stays near 150 %.
TEST_F(MutterDesktop, FractionalScaleStaysAtTheNearestListed) {
  MutterRig::Options options;
  options.logicalLayout = true;
  ASSERT_NO_FATAL_FAILURE(Start(options));
  ASSERT_TRUE(Read().logicalLayout) << "Mutter did not take the logical layout";
  PlaceFirst("1920x1080@60.000", "1.5", 0);
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, 2560, 1440));
  ShownState after = Read();
  EXPECT_EQ(after.ModeOf(first_), "2560x1440@60.000");
  ASSERT_TRUE(after.LogicalOf(first_) && after.LogicalOf(second_)) << after.text;
  const double scale = after.LogicalOf(first_)->scale;
  EXPECT_NEAR(scale, 1.5, 0.01);
  EXPECT_EQ(after.LogicalOf(second_)->x, std::lround(2560 / scale));  // 1712

  ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, 1920, 1080));
  after = Read();
  EXPECT_DOUBLE_EQ(after.LogicalOf(first_)->scale, 1.5);
  EXPECT_EQ(after.LogicalOf(second_)->x, 1280);
}

// A monitor turned on its side stays turned; the preset names its mode.
TEST_F(MutterDesktop, TurnedMonitorStaysTurned) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  PlaceFirst("1920x1080@60.000", "1.0", 1);
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, 1280, 720));
  const ShownState after = Read();
  EXPECT_EQ(after.ModeOf(first_), "1280x720@60.000");
  ASSERT_TRUE(after.LogicalOf(first_) && after.LogicalOf(second_)) << after.text;
  EXPECT_EQ(after.LogicalOf(first_)->transform, 1u);
  EXPECT_EQ(after.LogicalOf(second_)->x, 720);
}

// GNOME mirrors by putting both monitors in one logical monitor: they change
// together (Mutter refuses a pair whose modes differ).
TEST_F(MutterDesktop, MirroredPairChangesTogether) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  ASSERT_TRUE(rig_->Apply("[(0, 0, 1.0, 0, true, [('" + first_ + "', '960x600@60.000', {}), ('" + second_ +
                          "', '960x600@60.000', {})])]"));
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, 1024, 768));
  const ShownState after = Read();
  EXPECT_EQ(after.ModeOf(first_), "1024x768@60.000");
  EXPECT_EQ(after.ModeOf(second_), "1024x768@60.000");
  ASSERT_EQ(after.logicals.size(), 1u) << after.text;
  EXPECT_EQ(after.logicals[0].monitors, 2u);
}

// The rate closest to the current one among the modes of the new size.
TEST_F(MutterDesktop, KeepsTheRateClosestToTheCurrent) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  PlaceFirst("1280x720@50.000", "1.0", 0);
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, 1024, 768));
  EXPECT_EQ(Read().ModeOf(first_), "1024x768@50.000");
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, 1280, 720));
  EXPECT_EQ(Read().ModeOf(first_), "1280x720@50.000");
}

}  // namespace
}  // namespace vantrel::mutter::test
