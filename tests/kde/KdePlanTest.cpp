// The configuration a change sends, decided on device lists as KDE's output
// devices describe them; no compositor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "KdePlan.h"

namespace vantrel::kde::test {
namespace {

using monitors::ListedMode;

// --- fixtures, named for the desktop they describe

OutputDevice Device(std::string name, std::vector<ListedMode> modes, std::size_t current,
                    std::int32_t x, std::int32_t y, double scale = 1, std::int32_t transform = 0) {
  return {std::move(name), true, std::move(modes), current, x, y, scale, transform, {}, {}};
}

// `device` with KWin's names for mirroring: its uuid, and the uuid of the
// device whose picture it shows (KWin's own mirroring), if any.
OutputDevice Replicating(OutputDevice device, std::string uuid, std::string source = {}) {
  device.uuid = std::move(uuid);
  device.replicationSource = std::move(source);
  return device;
}

// KWin's virtual outputs: one mode each, side by side.
const std::vector<OutputDevice> kTwoVirtual = {
    Device("Virtual-0", {{1024, 768, 60, true}}, 0, 0, 0),
    Device("Virtual-1", {{1024, 768, 60, true}}, 0, 1024, 0)};

// A laptop panel at 1024x768@75 and a monitor right of it.
const std::vector<OutputDevice> kPanelAndMonitor = {
    Device("eDP-1",
           {{1024, 768, 75, false}, {1920, 1080, 60, true}, {1920, 1080, 75, false},
            {800, 600, 60, false}, {1024, 768, 60, false}},
           0, 0, 0),
    Device("HDMI-A-1", {{1280, 1024, 60, true}}, 0, 1024, 0)};

// A monitor below the first, one at the far right, one above-left that stays.
const std::vector<OutputDevice> kStacked = {
    Device("DP-1", {{1280, 1024, 60, true}, {1920, 1080, 60, false}}, 0, 0, 0),
    Device("DP-2", {{1280, 1024, 60, true}}, 0, 0, 1024),
    Device("DP-3", {{800, 600, 60, true}}, 0, 1280, 0)};

// 2560x1440 with a 1280x720 monitor on its right, their bottoms level.
const std::vector<OutputDevice> kLevelWithTheBottom = {
    Device("DP-1", {{2560, 1440, 60, true}, {800, 600, 60, false}}, 0, 0, 0),
    Device("HDMI-A-1", {{1280, 720, 60, true}}, 0, 2560, 720)};

// A 4K panel at scale 2 (1920x1080 logical) with a monitor right of it.
const std::vector<OutputDevice> kScaled = {
    Device("eDP-1", {{3840, 2160, 60, true}, {2560, 1440, 60, false}}, 0, 0, 0, 2.0),
    Device("DP-1", {{1920, 1080, 60, true}}, 0, 1920, 0)};

// A monitor turned on its side (transform 90), a neighbour at its right.
const std::vector<OutputDevice> kTurned = {
    Device("DP-1", {{1920, 1080, 60, true}, {1280, 720, 60, false}}, 0, 0, 0, 1, 1),
    Device("DP-2", {{1920, 1080, 60, true}}, 0, 1080, 0)};

// The first device switched off; one that shows no current mode.
const std::vector<OutputDevice> kDisabledFirst = {
    {"DP-1", false, {{1024, 768, 60, true}}, std::nullopt, 0, 0, 1, 0, {}, {}},
    Device("DP-2", {{1024, 768, 60, true}}, 0, 0, 0)};

// A broken list that names a 0x0 mode: sizes out of range are refused anyway.
const std::vector<OutputDevice> kZeroMode = {
    Device("Virtual-0", {{0, 0, 60, false}, {1024, 768, 60, true}}, 1, 0, 0)};

// A mirrored pair at 0,0 (the second at 75 Hz), a monitor right of them.
const std::vector<OutputDevice> kMirrored = {
    Device("DP-1", {{1920, 1080, 60, true}, {1280, 720, 60, false}, {1280, 720, 75, false}}, 0, 0, 0),
    Device("HDMI-A-1", {{1920, 1080, 75, true}, {1280, 720, 60, false}, {1280, 720, 75, false}}, 0, 0, 0),
    Device("DP-2", {{1920, 1080, 60, true}}, 0, 1920, 0)};

// The same pair, the mirror lacking 1280x720.
const std::vector<OutputDevice> kMirrorLacking = {
    Device("DP-1", {{1920, 1080, 60, true}, {1280, 720, 60, false}}, 0, 0, 0),
    Device("HDMI-A-1", {{1920, 1080, 60, true}, {1024, 768, 60, false}}, 0, 0, 0)};

// The same pair, the mirror turned on its side as a 1080x1920 panel.
const std::vector<OutputDevice> kMirrorTurned = {
    Device("DP-1", {{1920, 1080, 60, true}, {1280, 720, 60, false}}, 0, 0, 0),
    Device("DSI-1", {{1080, 1920, 60, true}, {720, 1280, 60, false}}, 0, 0, 0, 1, 1)};

// A fractional scale: 1920x1080 at 1.5 is 1280x720 logical; 1280x720, 853x480.
const std::vector<OutputDevice> kFractional = {
    Device("eDP-1", {{1920, 1080, 60, true}, {1280, 720, 60, false}}, 0, 0, 0, 1.5),
    Device("DP-1", {{1920, 1080, 60, true}}, 0, 1280, 0)};

// KWin's own mirroring: HDMI-A-1 shows DP-1's picture at its own 2560x1440
// (75 Hz), left where it was, over DP-2 at DP-1's right: a mirror takes no
// place in the layout.
const std::vector<OutputDevice> kKwinMirrored = {
    Replicating(Device("DP-1", {{1920, 1080, 60, true}, {1280, 720, 60, false}}, 0, 0, 0), "uuid-dp1"),
    Replicating(Device("HDMI-A-1", {{2560, 1440, 75, true}, {1280, 720, 60, false}, {1280, 720, 75, false}}, 0,
                       1920, 0),
                "uuid-hdmi", "uuid-dp1"),
    Replicating(Device("DP-2", {{1920, 1080, 60, true}}, 0, 1920, 0), "uuid-dp2")};

// The same, the mirror lacking 1280x720.
const std::vector<OutputDevice> kKwinMirrorLacking = {
    kKwinMirrored[0],
    Replicating(Device("HDMI-A-1", {{2560, 1440, 75, true}, {1024, 768, 60, false}}, 0, 1920, 0), "uuid-hdmi",
                "uuid-dp1"),
    kKwinMirrored[2]};

// A mirror naming a source no device has is a device of its own.
const std::vector<OutputDevice> kKwinMirrorOfNothing = {
    Replicating(Device("DP-1", {{1920, 1080, 60, true}, {1280, 720, 60, false}}, 0, 0, 0), "uuid-dp1"),
    Replicating(Device("HDMI-A-1", {{1920, 1080, 60, true}, {1280, 720, 60, false}}, 0, 1920, 0), "uuid-hdmi",
                "uuid-gone")};

struct Case {
  const char* name;
  const std::vector<OutputDevice>* devices;
  std::size_t device;
  std::uint32_t width;
  std::uint32_t height;
  std::optional<std::size_t> mode;  // nothing: refused
  std::vector<Placement> moves;
  std::vector<ModeSet> mirrors = {};
};

const Case kCases[] = {
    {"VirtualCurrentMode", &kTwoVirtual, 0, 1024, 768, 0, {}},
    {"VirtualSecondOutput", &kTwoVirtual, 1, 1024, 768, 0, {}},
    {"VirtualUnlisted", &kTwoVirtual, 0, 1280, 720, std::nullopt, {}},
    {"VirtualNoSuchDevice", &kTwoVirtual, 2, 1024, 768, std::nullopt, {}},
    {"RefreshClosestToCurrent", &kPanelAndMonitor, 0, 1920, 1080, 2, {{1, 1920, 0}}},
    {"SmallerMovesNeighbourLeft", &kPanelAndMonitor, 0, 800, 600, 3, {{1, 800, 0}}},
    {"SameSizeKeepsRefresh", &kPanelAndMonitor, 0, 1024, 768, 0, {}},
    {"RightmostChangesAlone", &kPanelAndMonitor, 1, 1280, 1024, 0, {}},
    {"BelowAndRightMove", &kStacked, 0, 1920, 1080, 1, {{1, 0, 1080}, {2, 1920, 0}}},
    {"NeighbourLevelWithTheBottomKeepsTouching", &kLevelWithTheBottom, 0, 800, 600, 1, {{1, 800, 0}}},
    {"ScaledInLogicalUnits", &kScaled, 0, 2560, 1440, 1, {{1, 1280, 0}}},
    {"TurnedSwapsWidthAndHeight", &kTurned, 0, 1280, 720, 1, {{1, 720, 0}}},
    {"DisabledRefused", &kDisabledFirst, 0, 1024, 768, std::nullopt, {}},
    {"DisabledNeighbourIgnored", &kDisabledFirst, 1, 1024, 768, 0, {}},
    {"ZeroWidthRefused", &kZeroMode, 0, 0, 768, std::nullopt, {}},
    {"ZeroSizeRefused", &kZeroMode, 0, 0, 0, std::nullopt, {}},
    {"HugeWidthRefused", &kZeroMode, 0, 4294967295u, 768, std::nullopt, {}},
    {"HugeHeightRefused", &kZeroMode, 0, 1024, 4294967295u, std::nullopt, {}},
    {"PastProtocolIntRefused", &kZeroMode, 0, 2147483648u, 768, std::nullopt, {}},
    {"MirrorFollowsAtItsClosestRate", &kMirrored, 0, 1280, 720, 1, {{2, 1280, 0}}, {{1, 2}}},
    {"MirrorFollowsTheSecond", &kMirrored, 1, 1280, 720, 2, {{2, 1280, 0}}, {{0, 1}}},
    {"MirrorLackingRefused", &kMirrorLacking, 0, 1280, 720, std::nullopt, {}},
    {"MirrorTurnedShowsTheSamePicture", &kMirrorTurned, 0, 1280, 720, 1, {}, {{1, 1}}},
    {"FractionalScaleInLogicalUnits", &kFractional, 0, 1280, 720, 1, {{1, 853, 0}}},
    {"KwinMirrorFollowsAtItsClosestRate", &kKwinMirrored, 0, 1280, 720, 1, {{2, 1280, 0}}, {{1, 2}}},
    {"KwinMirrorChangesItsSource", &kKwinMirrored, 1, 1280, 720, 2, {{2, 1280, 0}}, {{0, 1}}},
    {"KwinMirrorLackingRefused", &kKwinMirrorLacking, 0, 1280, 720, std::nullopt, {}},
    {"KwinMirrorLackingRefusesItsSource", &kKwinMirrorLacking, 1, 1024, 768, std::nullopt, {}},
    {"UnrelatedChangesAloneBesideAKwinMirror", &kKwinMirrored, 2, 1920, 1080, 0, {}},
    {"KwinMirrorOfNothingIsLaidOut", &kKwinMirrorOfNothing, 0, 1280, 720, 1, {{1, 1280, 0}}},
};

class PlanConfigurationTest : public ::testing::TestWithParam<Case> {};

TEST_P(PlanConfigurationTest, ModeAndMoves) {
  const Case& c = GetParam();
  const monitors::Planned<Configuration> plan = PlanModeChange(*c.devices, c.device, c.width, c.height);
  ASSERT_EQ(static_cast<bool>(plan), c.mode.has_value());
  if (!plan) return;
  EXPECT_EQ(plan->device, c.device);
  EXPECT_EQ(plan->mode, *c.mode);
  EXPECT_EQ(plan->moves, c.moves);
  EXPECT_EQ(plan->mirrors, c.mirrors);
}

INSTANTIATE_TEST_SUITE_P(Desktops, PlanConfigurationTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(KdeInconsistent, ScalesAndTransformsNoCompositorReports) {
  struct Bad {
    double scale;
    std::int32_t transform;
    bool refused;
  };
  for (const Bad& bad : {Bad{1.5, 7, false}, Bad{0, 0, true}, Bad{-1, 0, true}, Bad{std::nan(""), 0, true},
                         Bad{HUGE_VAL, 0, true}, Bad{1, 8, true}, Bad{1, -1, true}}) {
    std::vector<OutputDevice> devices = kTwoVirtual;
    devices[1].scale = bad.scale;
    devices[1].transform = bad.transform;
    EXPECT_EQ(Inconsistent(devices).has_value(), bad.refused) << bad.scale << " " << bad.transform;
    devices[1].enabled = false;  // what is off is not laid out
    EXPECT_FALSE(Inconsistent(devices).has_value());
  }
}

TEST(KdeDeviceName, ConnectorNameOrMadeUp) {
  const std::vector<OutputDevice> devices = {
      Device("Virtual-0", {}, 0, 0, 0), Device("", {}, 0, 0, 0),
      Device(std::string(40, 'A'), {}, 0, 0, 0),
      Device(std::string(30, 'B') + "\xF0\x9F\x96\xA5", {}, 0, 0, 0)};  // a pair at 31, 32
  EXPECT_EQ(DeviceName(devices, 0), u"Virtual-0");
  EXPECT_EQ(DeviceName(devices, 1), u"OUTPUT-1");
  EXPECT_EQ(DeviceName(devices, 2), std::u16string(31, u'A'));
  EXPECT_EQ(DeviceName(devices, 3), std::u16string(30, u'B'));  // no half pair
}

TEST(KdeLogicalBox, ScaleAndTransform) {
  EXPECT_EQ(LogicalBox(kScaled[0], {3840, 2160, 60, true}), (monitors::Box{0, 0, 1920, 1080}));
  EXPECT_EQ(LogicalBox(kTurned[0], {1920, 1080, 60, true}), (monitors::Box{0, 0, 1080, 1920}));
  OutputDevice fractional = kScaled[1];
  fractional.scale = 1.5;
  EXPECT_EQ(LogicalBox(fractional, {1920, 1080, 60, true}), (monitors::Box{1920, 0, 1280, 720}));
}

}  // namespace
}  // namespace vantrel::kde::test
