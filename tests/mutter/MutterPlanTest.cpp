// The request built on fixture states, with no bus: tables of layouts,
// refresh rates, scales and neighbours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MutterPlan.h"

namespace vantrel::mutter {
namespace {

MonitorMode Mode(std::int32_t w, std::int32_t h, double hz, std::vector<double> scales = {1.0},
                 double preferredScale = 1.0) {
  return {std::to_string(w) + "x" + std::to_string(h) + "@" + std::to_string(hz), w, h, hz,
          preferredScale, std::move(scales), false, false};
}

// A monitor on `connector` listing `modes`, showing the one at `current`
// (none when negative).
Monitor Screen(const std::string& connector, std::vector<MonitorMode> modes, int current) {
  if (current >= 0) modes[static_cast<std::size_t>(current)].current = true;
  return {{connector, "Vendor", "Product", "1"}, std::move(modes), std::nullopt, std::nullopt, false};
}

// The logical monitor holds its own copy of the spec, so a connector renamed later in the monitor
// list has to be renamed here as well.
LogicalMonitor Place(const Monitor& m, std::int32_t x, std::int32_t y, double scale = 1,
                     std::uint32_t transform = 0, bool primary = false) {
  return {x, y, scale, transform, primary, {m.spec}};
}

// The fixtures pick from this list by index (0 is 1920x1080, 2 is 1024x768, 3 is 800x600), so a
// new order changes what they show. Only 1920x1080 lists scale 2.
std::vector<MonitorMode> Usual() {
  return {Mode(1920, 1080, 60, {1.0, 2.0}, 1.0), Mode(1280, 1024, 60), Mode(1024, 768, 60),
          Mode(800, 600, 60)};
}

// Two monitors side by side, one each, in `layout`.
DisplayState SideBySide(LayoutMode layout = LayoutMode::kPhysical) {
  DisplayState s;
  s.serial = 7;
  s.layoutMode = layout;
  s.monitors = {Screen("DP-1", Usual(), 0), Screen("HDMI-A-1", Usual(), 2)};
  // DP-1 spans 0 to 1920 and HDMI-A-1, 1024x768, starts where it ends. A builder that turns,
  // scales or moves one has to place the other to match.
  s.logicalMonitors = {Place(s.monitors[0], 0, 0, 1, 0, true), Place(s.monitors[1], 1920, 0)};
  return s;
}

struct Position {
  std::int32_t x, y;
  friend bool operator==(const Position&, const Position&) = default;
};

// Keeps the plan's order, which the expected lists take to be that of the state's logicalMonitors,
// wherever each stands on the desktop.
std::vector<Position> Positions(const MonitorsConfig& c) {
  std::vector<Position> out;
  for (const LogicalMonitorConfig& l : c.logicalMonitors) out.push_back({l.x, l.y});
  return out;
}

struct LayoutCase {
  const char* name;
  DisplayState state;
  std::size_t device;
  std::uint32_t width, height;
  std::vector<Position> expected;
};

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, NeighboursMoveJustEnoughToStayAdjacent) {
  const LayoutCase& c = GetParam();
  const monitors::Planned<MonitorsConfig> plan = PlanModeChange(c.state, c.device, c.width, c.height);
  ASSERT_TRUE(plan);
  EXPECT_EQ(Positions(*plan), c.expected);
  // Mutter takes a configuration only with the serial of its current state, so the plan has to
  // carry it over.
  EXPECT_EQ(plan->serial, c.state.serial);
}

// HDMI-A-1 hangs from DP-1's bottom edge. At 1280x1024 that edge rises from 1080 to 1024 and the
// lower monitor follows.
DisplayState Stacked() {
  DisplayState s = SideBySide();
  s.logicalMonitors[1].x = 0;
  s.logicalMonitors[1].y = 1080;
  return s;
}

// The third starts at 2944, the second's right edge. When DP-1 goes from 1920 to 1024 wide, both
// others move left by 896, to 1024 and 2048; when the middle one goes from 1024 to 800, only the
// third moves, to 2720.
DisplayState ThreeInARow() {
  DisplayState s = SideBySide();
  s.monitors.push_back(Screen("DP-2", Usual(), 3));
  s.logicalMonitors.push_back(Place(s.monitors[2], 1920 + 1024, 0));
  return s;
}

// The two touch at 1024, DP-1's left edge. A change keeps that edge in place, so a narrower mode
// moves neither.
DisplayState LeftOfPrimary() {
  DisplayState s = SideBySide();
  s.logicalMonitors[0].x = 1024;
  s.logicalMonitors[1].x = 0;
  return s;
}

// Transform 1 is a quarter turn, so the mode's height becomes the width: 1280x1024 is 1024 wide,
// and the neighbour goes from 1080 to 1024.
DisplayState Rotated() {
  DisplayState s = SideBySide();
  s.logicalMonitors[0].transform = 1;  // 1080 wide
  s.logicalMonitors[1].x = 1080;
  return s;
}

DisplayState Scaled() {
  DisplayState s = SideBySide(LayoutMode::kLogical);
  s.logicalMonitors[0].scale = 2;  // 960x540 logical
  s.logicalMonitors[1].x = 960;
  return s;
}

// The second level with the first's bottom edge, which rises above its top.
DisplayState LevelWithTheBottom() {
  DisplayState s = SideBySide();
  // With y at 312 both bottoms are at 1080. Once DP-1 is 600 high, keeping them level would need y
  // = 600 - 768 = -168; the case expects both tops at 0 instead.
  s.logicalMonitors[1].y = 1080 - 768;
  return s;
}

// The first (1920x1080) below a 1024x768 one that overhangs its right end by
// 504, which has an 800x600 one on its left, over the first but not touching
// it. The upper one slides left to keep its 520 shared and takes its
// neighbour past the origin: everything shifts right again.
DisplayState UnderAnOverhang() {
  DisplayState s = SideBySide();
  s.monitors.push_back(Screen("DP-2", Usual(), 3));
  s.logicalMonitors[0].y = 768;
  // Spans 1400 to 2424 and shares 1400 to 1920 with DP-1. With DP-1 800 wide, sharing 520 puts it
  // at 280 and DP-2, 800 wide, at -520. Adding 520 to each gives the expected 520, 800 and 0.
  s.logicalMonitors[1].x = 1400;
  s.logicalMonitors.push_back(Place(s.monitors[2], 600, 0));
  return s;
}

// Each position list starts with DP-1, even in LeftNeighbourStays, where it stands on the right.
// The lambda makes name the test's name, so names have to be unique within a table and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Mutter, Layouts,
    ::testing::Values(
        LayoutCase{"ShrinkLeft", SideBySide(), 0, 800, 600, {{0, 0}, {800, 0}}},
        LayoutCase{"GrowLeft", SideBySide(), 0, 1920, 1080, {{0, 0}, {1920, 0}}},
        LayoutCase{"RightAlone", SideBySide(), 1, 800, 600, {{0, 0}, {1920, 0}}},
        LayoutCase{"Stacked", Stacked(), 0, 1280, 1024, {{0, 0}, {0, 1024}}},
        LayoutCase{"Row", ThreeInARow(), 0, 1024, 768, {{0, 0}, {1024, 0}, {2048, 0}}},
        LayoutCase{"MiddleOfRow", ThreeInARow(), 1, 800, 600, {{0, 0}, {1920, 0}, {2720, 0}}},
        LayoutCase{"LeftNeighbourStays", LeftOfPrimary(), 0, 800, 600, {{1024, 0}, {0, 0}}},
        LayoutCase{"RotatedSwapsSides", Rotated(), 0, 1280, 1024, {{0, 0}, {1024, 0}}},
        // Logical layout: 1920x1080 at scale 2 is 960 wide; 800x600 does not
        // list scale 2, so it takes its preferred 1 and is 800 wide.
        LayoutCase{"LogicalUnits", Scaled(), 0, 800, 600, {{0, 0}, {800, 0}}},
        LayoutCase{"PhysicalIgnoresScale", SideBySide(), 0, 1024, 768, {{0, 0}, {1024, 0}}},
        LayoutCase{"LevelWithTheBottom", LevelWithTheBottom(), 0, 800, 600, {{0, 0}, {800, 0}}},
        LayoutCase{"ShiftedBackToTheOrigin", UnderAnOverhang(), 0, 800, 600,
                   {{520, 768}, {800, 0}, {0, 0}}}),
    [](const auto& p) { return std::string(p.param.name); });

// A request describes the whole desktop, not just the change, so what is set on HDMI-A-1 here has
// to come out in its part although only DP-1 changes.
TEST(MutterPlan, KeepsEveryOtherSettingAndTheOtherMonitorsMode) {
  DisplayState s = SideBySide();
  s.monitors[1].underscanning = true;
  s.monitors[1].colorMode = 2;
  s.logicalMonitors[1].transform = 6;
  const monitors::Planned<MonitorsConfig> plan = PlanModeChange(s, 0, 1024, 768);
  ASSERT_TRUE(plan);
  ASSERT_EQ(plan->logicalMonitors.size(), 2u);
  const LogicalMonitorConfig& first = plan->logicalMonitors[0];
  const LogicalMonitorConfig& second = plan->logicalMonitors[1];
  EXPECT_TRUE(first.primary);
  EXPECT_FALSE(second.primary);
  EXPECT_EQ(second.transform, 6u);
  ASSERT_EQ(first.monitors.size(), 1u);
  EXPECT_EQ(first.monitors[0].connector, "DP-1");
  // Index 2 is checked for both monitors, for different reasons: DP-1 moves to it from 1920x1080,
  // while HDMI-A-1 was showing it already.
  EXPECT_EQ(first.monitors[0].modeId, s.monitors[0].modes[2].id);
  ASSERT_EQ(second.monitors.size(), 1u);
  EXPECT_EQ(second.monitors[0].modeId, s.monitors[1].modes[2].id);
  EXPECT_EQ(second.monitors[0].underscanning, std::optional<bool>(true));
  EXPECT_EQ(second.monitors[0].colorMode, std::optional<std::uint32_t>(2));
  EXPECT_FALSE(plan->layoutMode);  // Mutter takes its own default
}

TEST(MutterPlan, SendsTheLayoutModeOnlyWhereItCanChange) {
  DisplayState s = SideBySide(LayoutMode::kPhysical);
  s.layoutModeChangeable = true;
  EXPECT_EQ(PlanModeChange(s, 0, 800, 600)->layoutMode,
            std::optional<LayoutMode>(LayoutMode::kPhysical));
}

struct RefreshCase {
  const char* name;
  std::vector<MonitorMode> modes;
  int current;
  std::size_t expected;  // index of the mode given
};

class Refresh : public ::testing::TestWithParam<RefreshCase> {};

// Each case shows modes[current] and asks for 1280x720. The candidates are measured against the
// rate of the shown mode, whatever its size.
TEST_P(Refresh, PicksTheRateClosestToTheCurrentElsePreferredElseHighest) {
  const RefreshCase& c = GetParam();
  DisplayState s;
  s.monitors = {Screen("DP-1", c.modes, c.current)};
  s.logicalMonitors = {Place(s.monitors[0], 0, 0)};
  const monitors::Planned<MonitorsConfig> plan = PlanModeChange(s, 0, 1280, 720);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->logicalMonitors[0].monitors[0].modeId, c.modes[c.expected].id);
}

// Closest: from 75 Hz the candidates are 25, 15 and 69 away, so 60 wins. ClosestBelow: from 49, 50
// is 1 away and 60 is 11. TieGoesToTheEarlier: 70 and 50 are both 10 from 60, so the order of the
// modes decides.
INSTANTIATE_TEST_SUITE_P(
    Mutter, Refresh,
    ::testing::Values(
        RefreshCase{"Closest", {Mode(800, 600, 75), Mode(1280, 720, 50), Mode(1280, 720, 60),
                                Mode(1280, 720, 144)}, 0, 2},
        RefreshCase{"ClosestBelow", {Mode(800, 600, 49), Mode(1280, 720, 50), Mode(1280, 720, 60)},
                    0, 1},
        RefreshCase{"SameSizeKeepsRate", {Mode(1280, 720, 60), Mode(1280, 720, 50)}, 1, 1},
        RefreshCase{"TieGoesToTheEarlier",
                    {Mode(800, 600, 60), Mode(1280, 720, 70), Mode(1280, 720, 50)}, 0, 1}),
    [](const auto& p) { return std::string(p.param.name); });

struct ScaleCase {
  const char* name;
  double currentScale;
  MonitorMode target;
  double expected;
};

class Scales : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scales, KeepsTheCurrentScaleWhereTheModeSupportsIt) {
  const ScaleCase& c = GetParam();
  DisplayState s;
  s.layoutMode = LayoutMode::kLogical;
  // The target has to differ in size from the 2560x1440 current mode, or two modes would match the
  // request. The current scale is set on the logical monitor and need not be in the current mode's
  // list, as with 1.5.
  s.monitors = {Screen("eDP-1", {Mode(2560, 1440, 60, {1.0, 1.25, 2.0}), c.target}, 0)};
  s.logicalMonitors = {Place(s.monitors[0], 0, 0, c.currentScale, 0, true)};
  const monitors::Planned<MonitorsConfig> plan =
      PlanModeChange(s, 0, static_cast<std::uint32_t>(c.target.width),
                     static_cast<std::uint32_t>(c.target.height));
  ASSERT_TRUE(plan);
  EXPECT_DOUBLE_EQ(plan->logicalMonitors[0].scale, c.expected);
}

// A listed scale equal or very near to the current one wins, then the preferred scale if listed,
// then the closest listed. So 1.5 takes 1.4953, 0.0047 away, over a preferred 1; PreferredOfMode
// goes from 1.25 to 2 although 1 is closer; ClosestListed cannot use its unlisted 1.25 and from
// 1.75 takes 2, 0.25 away, over 1, 0.75 away.
INSTANTIATE_TEST_SUITE_P(
    Mutter, Scales,
    ::testing::Values(ScaleCase{"Kept", 2.0, Mode(1920, 1080, 60, {1.0, 2.0}, 1.0), 2.0},
                      ScaleCase{"Fractional", 1.25, Mode(1920, 1080, 60, {1.0, 1.25}, 1.0), 1.25},
                      ScaleCase{"Unsupported", 2.0, Mode(1280, 720, 60, {1.0}, 1.0), 1.0},
                      ScaleCase{"PreferredOfMode", 1.25, Mode(3840, 2160, 60, {1.0, 2.0}, 2.0),
                                2.0},
                      // GNOME's global scaling-factor 2 makes 2 every mode's
                      // preferred scale, even where the mode lists only 1.
                      ScaleCase{"PreferredNotListed", 2.0, Mode(800, 600, 60, {1.0}, 2.0), 1.0},
                      // 150 % at 2560x1440 is listed as the nearest scale
                      // that gives whole logical pixels.
                      ScaleCase{"NearestOfTheSameStep", 1.5,
                                Mode(2560, 1600, 60, {1.0, 1.25, 1.4953, 1.75, 2.0}, 1.0), 1.4953},
                      ScaleCase{"BackFromTheNearest", 1.4953,
                                Mode(1920, 1080, 60, {1.0, 1.25, 1.5, 1.75, 2.0}, 1.0), 1.5},
                      ScaleCase{"ClosestListed", 1.75, Mode(1280, 720, 60, {1.0, 2.0}, 1.25), 2.0}),
    [](const auto& p) { return std::string(p.param.name); });

struct RefusalCase {
  const char* name;
  DisplayState state;
  std::size_t device;
  std::uint32_t width, height;
  monitors::Answer expected;
};

const monitors::Answer kNoSuchMode = monitors::BadMode(std::string(monitors::kNoSuchMode));
const monitors::Answer kNotShowing = monitors::BadMode(std::string(monitors::kOff));
const monitors::Answer kUncarried = monitors::BadMode(std::string(monitors::kUncarried));
// This text and the next are spelled out here, not taken from a constant of monitors as those
// above are, so a rewording in the planner has to be repeated by hand.
const monitors::Answer kDangling = monitors::Inconsistent("a logical monitor shows a monitor with no current mode");
const monitors::Answer kInconsistent = monitors::Inconsistent("a logical monitor has no valid scale or transform");

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, AreNamed) {
  const RefusalCase& c = GetParam();
  const monitors::Planned<MonitorsConfig> plan = PlanModeChange(c.state, c.device, c.width, c.height);
  ASSERT_FALSE(plan);
  EXPECT_EQ(plan.Refusal(), c.expected);
}

// Off means no current mode and no logical monitor either. With the logical monitor left in, the
// state itself would be inconsistent, which is refused before the device is looked at.
DisplayState SecondDisabled() {
  DisplayState s = SideBySide();
  s.monitors[1] = Screen("HDMI-A-1", Usual(), -1);
  s.logicalMonitors.pop_back();
  return s;
}

DisplayState Dangling() {
  DisplayState s = SideBySide();
  s.logicalMonitors[1].monitors[0].connector = "DP-9";
  return s;
}

// Device 2 is one past the two monitors and gets the same answer as a monitor that is off. Largest
// is the biggest 32-bit unsigned value, beyond the std::int32_t sizes Mode takes. The last three
// cases have two faults each and pin which one is named.
INSTANTIATE_TEST_SUITE_P(
    Mutter, Refusals,
    ::testing::Values(
        RefusalCase{"Unlisted", SideBySide(), 0, 1366, 768, kNoSuchMode},
        RefusalCase{"Zero", SideBySide(), 0, 0, 0, kUncarried},
        RefusalCase{"Largest", SideBySide(), 0, 4294967295u, 4294967295u, kUncarried},
        RefusalCase{"NoSuchDevice", SideBySide(), 2, 800, 600, kNotShowing},
        RefusalCase{"Disabled", SecondDisabled(), 1, 800, 600, kNotShowing},
        RefusalCase{"Dangling", Dangling(), 0, 800, 600, kDangling},
        // The order every planner refuses in: the state first, then the size,
        // then the device.
        RefusalCase{"DanglingBeforeZero", Dangling(), 0, 0, 0, kDangling},
        RefusalCase{"ZeroBeforeNoSuchDevice", SideBySide(), 2, 0, 0, kUncarried},
        RefusalCase{"DisabledBeforeUnlisted", SecondDisabled(), 1, 1366, 768, kNotShowing}),
    [](const auto& p) { return std::string(p.param.name); });

// Values no real Mutter reports: refused, never sent.
DisplayState WithScale(double scale) {
  DisplayState s = SideBySide(LayoutMode::kLogical);
  // The bad scale sits on the monitor that is not being changed, so checking device 0's part of
  // the state would not be enough.
  s.logicalMonitors[1].scale = scale;
  return s;
}

DisplayState WithTransform(std::uint32_t transform) {
  DisplayState s = SideBySide();
  s.logicalMonitors[0].transform = transform;
  return s;
}

// NaN makes every ordered comparison false, so a check for scale <= 0 alone lets it through, and
// infinity passes a check for > 0. WithTransform(8) is one past the last transform, 7.
INSTANTIATE_TEST_SUITE_P(
    BadValues, Refusals,
    ::testing::Values(
        RefusalCase{"ZeroScale", WithScale(0), 0, 800, 600, kInconsistent},
        RefusalCase{"NegativeScale", WithScale(-2), 0, 800, 600, kInconsistent},
        RefusalCase{"NaNScale", WithScale(std::nan("")), 0, 800, 600, kInconsistent},
        RefusalCase{"InfiniteScale", WithScale(HUGE_VAL), 0, 800, 600, kInconsistent},
        RefusalCase{"TransformOutOfRange", WithTransform(8), 0, 800, 600,
                    kInconsistent}),
    [](const auto& p) { return std::string(p.param.name); });

// GNOME mirrors monitors by putting them in one logical monitor: DP-1 and
// HDMI-A-1 both at 0,0, a third monitor to the right.
DisplayState Mirrored(std::vector<MonitorMode> mirrorModes, int mirrorCurrent) {
  DisplayState s;
  s.serial = 3;
  s.layoutMode = LayoutMode::kLogical;
  s.monitors = {Screen("DP-1", Usual(), 0), Screen("HDMI-A-1", std::move(mirrorModes), mirrorCurrent),
                Screen("DP-2", Usual(), 0)};
  // The order of the specs is the order of expectedModes. DP-2 touches the pair's right edge at
  // 1920.
  s.logicalMonitors = {{0, 0, 1, 0, true, {s.monitors[0].spec, s.monitors[1].spec}},
                       Place(s.monitors[2], 1920, 0)};
  return s;
}

struct MirrorCase {
  const char* name;
  DisplayState state;
  std::vector<std::string> expectedModes;  // of the mirrored logical monitor; empty: refused
  double expectedScale;
  std::int32_t neighbourX;  // the neighbour follows the pair's new width
};

class Mirrors : public ::testing::TestWithParam<MirrorCase> {};

// Only DP-1 is asked to change, yet a mirror without the size refuses the whole request, and the
// refusal names the mirror.
TEST_P(Mirrors, ChangeTogetherOrNotAtAll) {
  const MirrorCase& c = GetParam();
  const monitors::Planned<MonitorsConfig> plan = PlanModeChange(c.state, 0, 1024, 768);
  if (c.expectedModes.empty()) {
    ASSERT_FALSE(plan);
    EXPECT_EQ(plan.Refusal(), monitors::BadMode("its mirror HDMI-A-1 lists no mode of that size"));
    return;
  }
  ASSERT_TRUE(plan);
  ASSERT_EQ(plan->logicalMonitors.size(), 2u);
  const LogicalMonitorConfig& pair = plan->logicalMonitors[0];
  std::vector<std::string> modes;
  for (const MonitorAssignment& m : pair.monitors) modes.push_back(m.modeId);
  EXPECT_EQ(modes, c.expectedModes);
  EXPECT_DOUBLE_EQ(pair.scale, c.expectedScale);
  EXPECT_EQ(plan->logicalMonitors[1].x, c.neighbourX);
}

DisplayState MirrorAtScale2(std::vector<double> mirrorScales) {
  DisplayState s = Mirrored({Mode(1920, 1080, 60, {1.0, 2.0}), Mode(1024, 768, 60, std::move(mirrorScales))}, 0);
  // DP-1's 1024x768 otherwise lists only scale 1; with 2 added, the mirror's list alone decides.
  // The pair is 1920 / 2 = 960 wide, hence the neighbour's x.
  s.monitors[0].modes[2].supportedScales = {1.0, 2.0};
  s.logicalMonitors[0].scale = 2;
  s.logicalMonitors[1].x = 960;
  return s;
}

// In EachItsClosestRate DP-1 measures from 60 Hz and the mirror from 75, so the ids in a pair can
// differ. One logical monitor has one scale: where both list 2 the new width is 1024 / 2 = 512,
// and where the mirror lists only 1 the pair drops to 1 and the neighbour goes to 1024.
INSTANTIATE_TEST_SUITE_P(
    Mutter, Mirrors,
    ::testing::Values(
        MirrorCase{"BothTakeTheSize", Mirrored(Usual(), 0),
                   {"1024x768@60.000000", "1024x768@60.000000"}, 1.0, 1024},
        MirrorCase{"EachItsClosestRate",
                   Mirrored({Mode(1920, 1080, 75), Mode(1024, 768, 60), Mode(1024, 768, 75)}, 0),
                   {"1024x768@60.000000", "1024x768@75.000000"}, 1.0, 1024},
        MirrorCase{"MirrorLacksTheSize", Mirrored({Mode(1920, 1080, 60), Mode(800, 600, 60)}, 0), {}, 0, 0},
        MirrorCase{"ScaleBothList", MirrorAtScale2({1.0, 2.0}),
                   {"1024x768@60.000000", "1024x768@60.000000"}, 2.0, 512},
        MirrorCase{"ScaleOnlyOneLists", MirrorAtScale2({1.0}),
                   {"1024x768@60.000000", "1024x768@60.000000"}, 1.0, 1024}),
    [](const auto& p) { return std::string(p.param.name); });

// A connector longer than the record's 31 units is listed cut (the shape
// of every service does that); the change still names it whole.
TEST(MutterPlan, LongConnectorNamesAreSentWhole) {
  DisplayState s = SideBySide();
  s.monitors[0].spec.connector = std::string(40, 'A');
  // Renamed here too, or the logical monitor would still name DP-1, which is no longer listed, and
  // the plan would be refused.
  s.logicalMonitors[0].monitors = {s.monitors[0].spec};
  const monitors::Planned<MonitorsConfig> plan = PlanModeChange(s, 0, 800, 600);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->logicalMonitors[0].monitors[0].connector, std::string(40, 'A'));
}

}  // namespace
}  // namespace vantrel::mutter
