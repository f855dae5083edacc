// The re-flow every Linux display service shares (monitors::Relayout), as a
// table of arrangements: each side, aligned at either end, offset, larger
// and smaller neighbours, three monitors. Each case gives the places
// expected; every case is also checked against the rule's promises: the
// changed monitor keeps its corner, nothing overlaps that did not, and each
// monitor that touched it still does (save where the case says it cannot).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "MonitorPlan.h"

namespace vantrel::monitors {

void PrintTo(const Box& b, std::ostream* out) {
  *out << b.width << "x" << b.height << "+" << b.x << "+" << b.y;
}

namespace test {
namespace {

struct Case {
  const char* name;
  std::vector<Box> before;
  std::size_t changed;
  std::int32_t width, height;
  std::vector<Box> after;
  std::vector<std::size_t> mayLoseTouch;  // neighbours with no free place on their side
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::int64_t Shared(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
  return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

bool Overlap(const Box& a, const Box& b) {
  return Shared(a.x, a.x + a.width, b.x, b.x + b.width) > 0 &&
         Shared(a.y, a.y + a.height, b.y, b.y + b.height) > 0;
}

// A shared stretch of edge; a corner alone is not a touch.
bool Touch(const Box& a, const Box& b) {
  const bool sideBySide = a.x + a.width == b.x || b.x + b.width == a.x;
  const bool stacked = a.y + a.height == b.y || b.y + b.height == a.y;
  return (sideBySide && Shared(a.y, a.y + a.height, b.y, b.y + b.height) > 0) ||
         (stacked && Shared(a.x, a.x + a.width, b.x, b.x + b.width) > 0);
}

// The sway arrangement: a 2560x1440 monitor at the origin.
constexpr Box kBig{0, 0, 2560, 1440};

const Case kCases[] = {
    // Right side.
    {"right_level_with_the_bottom_shrinks",  // measured on sway: 120 px below, touching nothing
     {kBig, {2560, 720, 1280, 720}}, 0, 800, 600,
     {{0, 0, 800, 600}, {800, 0, 1280, 720}}, {}},
    {"right_level_with_the_bottom_still_fits",
     {kBig, {2560, 720, 1280, 720}}, 0, 1920, 1080,
     {{0, 0, 1920, 1080}, {1920, 360, 1280, 720}}, {}},
    {"right_level_with_the_top",
     {kBig, {2560, 0, 1280, 720}}, 0, 800, 600,
     {{0, 0, 800, 600}, {800, 0, 1280, 720}}, {}},
    {"right_offset_hanging_below",  // 440 shared, kept
     {kBig, {2560, 1000, 1280, 720}}, 0, 800, 600,
     {{0, 0, 800, 600}, {800, 160, 1280, 720}}, {}},
    {"right_offset_inside",  // 720 shared, more than the new side: all of it
     {kBig, {2560, 360, 1280, 720}}, 0, 800, 600,
     {{0, 0, 800, 600}, {800, 0, 1280, 720}}, {}},
    {"right_larger",
     {{0, 0, 1280, 720}, {1280, 0, 2560, 1440}}, 0, 800, 600,
     {{0, 0, 800, 600}, {800, 0, 2560, 1440}}, {}},
    {"right_larger_reaching_above",
     {kBig, {2560, -360, 1920, 2160}}, 0, 800, 600,
     {{0, 0, 800, 600}, {800, -360, 1920, 2160}}, {}},
    {"right_grows",
     {{0, 0, 800, 600}, {800, 0, 1280, 720}}, 0, 2560, 1440,
     {{0, 0, 2560, 1440}, {2560, 0, 1280, 720}}, {}},
    {"right_level_with_the_bottom_grows",  // nothing slides when the side grows
     {{0, 0, 1280, 720}, {1280, 120, 800, 600}}, 0, 1920, 1080,
     {{0, 0, 1920, 1080}, {1920, 120, 800, 600}}, {}},
    // Left side: the changed monitor's left edge stays, so only sliding.
    {"left_level_with_the_bottom",
     {{0, 720, 1280, 720}, {1280, 0, 2560, 1440}}, 1, 800, 600,
     {{0, 0, 1280, 720}, {1280, 0, 800, 600}}, {}},
    {"left_level_with_the_top",
     {{0, 0, 1280, 720}, {1280, 0, 2560, 1440}}, 1, 800, 600,
     {{0, 0, 1280, 720}, {1280, 0, 800, 600}}, {}},
    {"left_grows",
     {{0, 0, 1280, 720}, {1280, 0, 800, 600}}, 1, 2560, 1440,
     {{0, 0, 1280, 720}, {1280, 0, 2560, 1440}}, {}},
    // Below.
    {"below_level_with_the_right",
     {kBig, {1280, 1440, 1280, 720}}, 0, 800, 600,
     {{0, 0, 800, 600}, {0, 600, 1280, 720}}, {}},
    {"below_level_with_the_left",
     {kBig, {0, 1440, 1280, 720}}, 0, 800, 600,
     {{0, 0, 800, 600}, {0, 600, 1280, 720}}, {}},
    {"below_offset",  // 640 shared, less than the new side: kept
     {kBig, {1920, 1440, 1280, 720}}, 0, 1920, 1080,
     {{0, 0, 1920, 1080}, {1280, 1080, 1280, 720}}, {}},
    {"below_grows",
     {{0, 0, 800, 600}, {0, 600, 800, 600}}, 0, 1920, 1080,
     {{0, 0, 1920, 1080}, {0, 1080, 800, 600}}, {}},
    // Above.
    {"above_level_with_the_right",
     {{1280, 0, 1280, 720}, {0, 720, 2560, 1440}}, 1, 800, 600,
     {{0, 0, 1280, 720}, {0, 720, 800, 600}}, {}},
    {"above_larger",
     {{0, 0, 2560, 1440}, {0, 1440, 1280, 720}}, 1, 800, 600,
     {{0, 0, 2560, 1440}, {0, 1440, 800, 600}}, {}},
    // Three monitors.
    {"row_shrinks",
     {kBig, {2560, 0, 1920, 1080}, {4480, 0, 1280, 720}}, 0, 800, 600,
     {{0, 0, 800, 600}, {800, 0, 1920, 1080}, {2720, 0, 1280, 720}}, {}},
    {"row_level_with_the_bottom_shrinks",  // the third follows the second
     {kBig, {2560, 360, 1920, 1080}, {4480, 720, 1280, 720}}, 0, 800, 600,
     {{0, 0, 800, 600}, {800, 0, 1920, 1080}, {2720, 360, 1280, 720}}, {}},
    {"row_grows",
     {{0, 0, 800, 600}, {800, 0, 1280, 720}, {2080, 0, 1280, 720}}, 0, 1920, 1080,
     {{0, 0, 1920, 1080}, {1920, 0, 1280, 720}, {3200, 0, 1280, 720}}, {}},
    {"middle_of_a_row",  // the one on the right was level with the bottom
     {{0, 0, 1280, 720}, {1280, 0, 2560, 1440}, {3840, 720, 1280, 720}}, 1, 800, 600,
     {{0, 0, 1280, 720}, {1280, 0, 800, 600}, {2080, 0, 1280, 720}}, {}},
    {"right_and_below",
     {kBig, {2560, 0, 1280, 720}, {0, 1440, 800, 600}}, 0, 800, 600,
     {{0, 0, 800, 600}, {800, 0, 1280, 720}, {0, 600, 800, 600}}, {}},
    {"corner_follows_its_neighbour",  // touches the right one, only a corner of the changed one
     {kBig, {2560, 0, 1280, 1440}, {2560, 1440, 1280, 720}}, 0, 800, 600,
     {{0, 0, 800, 600}, {800, 0, 1280, 1440}, {800, 1440, 1280, 720}}, {}},
    {"corner_alone_keeps_the_corner",
     {{0, 0, 800, 600}, {800, 600, 1280, 720}}, 0, 1920, 1080,
     {{0, 0, 1920, 1080}, {1920, 1080, 1280, 720}}, {}},
    {"beside_the_one_above_stays",  // touches the upper one, not the changed one
     {{0, 0, 1000, 500}, {1000, 0, 1000, 500}, {0, 500, 1000, 500}}, 2, 800, 400,
     {{0, 0, 1000, 500}, {1000, 0, 1000, 500}, {0, 500, 800, 400}}, {}},
    {"beside_the_one_above_when_it_grows",
     {{0, 0, 1000, 500}, {1000, 0, 1000, 500}, {0, 500, 1000, 500}}, 2, 1920, 1080,
     {{0, 0, 1000, 500}, {1000, 0, 1000, 500}, {0, 500, 1920, 1080}}, {}},
    {"two_stacked_on_the_right",  // the new side is too short for both
     {kBig, {2560, 0, 1280, 720}, {2560, 720, 1280, 720}}, 0, 800, 600,
     {{0, 0, 800, 600}, {800, 0, 1280, 720}, {800, 720, 1280, 720}}, {2}},
    {"apart_pushed_only_when_reached",
     {{0, 0, 1280, 720}, {1400, 0, 1280, 720}}, 0, 1920, 1080,
     {{0, 0, 1920, 1080}, {1920, 0, 1280, 720}}, {}},
    {"apart_left_alone",
     {{0, 0, 1280, 720}, {1400, 0, 1280, 720}}, 0, 800, 600,
     {{0, 0, 800, 600}, {1400, 0, 1280, 720}}, {}},
    {"mirror_stays_on_the_changed_one",
     {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}, 0, 800, 600,
     {{0, 0, 800, 600}, {0, 0, 1920, 1080}}, {}},
};

class Reflow : public ::testing::TestWithParam<Case> {};

TEST_P(Reflow, PlacesAsTheRuleSays) {
  const Case& c = GetParam();
  const std::vector<Box> after = Relayout(c.before, c.changed, c.width, c.height);
  EXPECT_EQ(after, c.after);
}

TEST_P(Reflow, KeepsTheCornerTheTouchesAndNoOverlap) {
  const Case& c = GetParam();
  const std::vector<Box> after = Relayout(c.before, c.changed, c.width, c.height);
  ASSERT_EQ(after.size(), c.before.size());
  const Box& was = c.before[c.changed];
  EXPECT_EQ(after[c.changed], (Box{was.x, was.y, c.width, c.height}));
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i != c.changed) {
      EXPECT_EQ(after[i].width, c.before[i].width) << i;
      EXPECT_EQ(after[i].height, c.before[i].height) << i;
    }
    for (std::size_t j = i + 1; j < after.size(); ++j) {
      if (!Overlap(c.before[i], c.before[j])) {
        EXPECT_FALSE(Overlap(after[i], after[j])) << i << " and " << j;
      }
    }
    const bool excused = std::find(c.mayLoseTouch.begin(), c.mayLoseTouch.end(), i) != c.mayLoseTouch.end();
    if (i != c.changed && Touch(c.before[i], was) && !excused) {
      EXPECT_TRUE(Touch(after[i], after[c.changed])) << i << " no longer touches";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Arrangements, Reflow, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Reflow, ChangedIndexOutOfRangeChangesNothing) {
  const std::vector<Box> boxes = {kBig, {2560, 0, 1280, 720}};
  EXPECT_EQ(Relayout(boxes, 2, 800, 600), boxes);
  EXPECT_TRUE(Relayout({}, 0, 800, 600).empty());
}

// The one mode chooser every service uses.
struct PickCase {
  const char* name;
  std::vector<ListedMode> modes;
  std::optional<double> currentHz;
  std::optional<std::size_t> expected;
};

class Pick : public ::testing::TestWithParam<PickCase> {};

TEST_P(Pick, ClosestRateElsePreferredElseHighest) {
  const PickCase& c = GetParam();
  EXPECT_EQ(PickMode(c.modes, 1280, 720, c.currentHz), c.expected);
}

const ListedMode k50{1280, 720, 50, false}, k60{1280, 720, 60, false}, k75{1280, 720, 75, false},
    k60Preferred{1280, 720, 60, true}, kOtherSize{1024, 768, 60, true};

INSTANTIATE_TEST_SUITE_P(
    Modes, Pick,
    ::testing::Values(PickCase{"closest_rate", {k50, k60, k75}, 58.0, 1},
                      PickCase{"tie_goes_to_the_higher_rate", {k50, k60, kOtherSize, k75}, 67.5, 3},
                      PickCase{"same_rate_goes_to_the_earlier", {k60, k60Preferred}, 60.0, 0},
                      PickCase{"no_current_takes_the_preferred", {k75, k60Preferred, k50}, std::nullopt, 1},
                      PickCase{"no_preferred_takes_the_highest", {k50, k75, k60}, std::nullopt, 1},
                      PickCase{"preferred_of_another_size_ignored", {kOtherSize, k50, k60}, std::nullopt, 2},
                      PickCase{"none_of_the_size", {kOtherSize}, 60.0, std::nullopt},
                      PickCase{"negative_sizes_never_match", {{-1280, -720, 60, true}}, 60.0, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

// The scale a new mode is shown at, from the scales it lists.
struct ScaleCase {
  const char* name;
  std::vector<double> listed;
  double current, preferred;
  std::optional<double> expected;
};

class Scales : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scales, CurrentElsePreferredElseClosest) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(ChooseScale(c.listed, c.current, c.preferred), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Listed, Scales,
    ::testing::Values(
        ScaleCase{"current", {1.0, 1.25, 2.0}, 1.25, 2.0, 1.25},
        ScaleCase{"preferred_when_current_unlisted", {1.0, 2.0}, 1.5, 2.0, 2.0},
        ScaleCase{"preferred_unlisted_closest_to_current", {1.0}, 2.0, 2.0, 1.0},
        ScaleCase{"closest_to_current", {1.0, 1.75, 3.0}, 2.0, 4.0, 1.75},
        ScaleCase{"same_step_as_listed", {1.0, 1.25, 1.4953, 1.75}, 1.5, 1.0, 1.4953},
        ScaleCase{"nearest_of_two_near_ones", {1.4953, 1.5}, 1.5, 1.0, 1.5},
        ScaleCase{"quarter_step_away_is_another", {1.0, 1.25}, 1.5, 1.0, 1.0},
        ScaleCase{"nothing_listed", {}, 1.0, 1.0, std::nullopt},
        ScaleCase{"bad_listed_ignored", {0.0, -1.0, std::nan(""), 1.0}, 2.0, 2.0, 1.0},
        ScaleCase{"bad_current_takes_preferred", {1.0, 2.0}, std::nan(""), 2.0, 2.0},
        ScaleCase{"bad_current_and_preferred_closest_to_one", {0.5, 1.25, 3.0}, 0.0, -1.0, 1.25}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Values, ScalesAndTransformsAPlanCanRestOn) {
  for (const double scale : {0.0, -1.0, std::nan(""), HUGE_VAL, -HUGE_VAL}) EXPECT_FALSE(IsScale(scale)) << scale;
  for (const double scale : {0.25, 1.0, 1.5, 4.0}) EXPECT_TRUE(IsScale(scale)) << scale;
  for (const std::int64_t t : {-1LL, 8LL, 90LL, 4294967296LL}) EXPECT_FALSE(IsTransform(t)) << t;
  for (std::int64_t t = 0; t <= 7; ++t) EXPECT_TRUE(IsTransform(t)) << t;
}

// The room a mode takes, in each compositor's units: 2560x1440 at 1.5 is
// 1706.67 logical pixels across, which Mutter and KWin round to 1707 and
// wlroots cuts to 1706; a turned monitor's box is swapped; a scale no
// compositor could hold counts as 1, and a tiny one cannot overflow.
TEST(BoxAt, MeasuresInEachCompositorsUnits) {
  struct Measured {
    double scale;
    std::int64_t transform;
    LayoutUnits units;
    Box expected;
  };
  const Measured cases[] = {
      {1.5, 0, LayoutUnits::kPhysical, {10, 20, 2560, 1440}},
      {1.5, 0, LayoutUnits::kLogicalNearest, {10, 20, 1707, 960}},
      {1.5, 0, LayoutUnits::kLogicalDown, {10, 20, 1706, 960}},
      {1.5, 1, LayoutUnits::kLogicalDown, {10, 20, 960, 1706}},
      {1.0, 3, LayoutUnits::kPhysical, {10, 20, 1440, 2560}},
      {0.0, 0, LayoutUnits::kLogicalNearest, {10, 20, 2560, 1440}},
      {std::nan(""), 0, LayoutUnits::kLogicalDown, {10, 20, 2560, 1440}},
      {1e-300, 0, LayoutUnits::kLogicalNearest, {10, 20, 2147483647, 2147483647}},
  };
  for (const Measured& c : cases)
    EXPECT_EQ(BoxAt(10, 20, 2560, 1440, c.scale, c.transform, c.units), c.expected)
        << c.scale << " " << c.transform << " " << static_cast<int>(c.units);
}

TEST(Carries, SizesAWaylandRequestCanHold) {
  EXPECT_TRUE(Carries(1, 1));
  EXPECT_TRUE(Carries(2147483647u, 2147483647u));
  EXPECT_FALSE(Carries(0, 768));
  EXPECT_FALSE(Carries(1024, 0));
  EXPECT_FALSE(Carries(2147483648u, 768));
  EXPECT_FALSE(Carries(1024, 4294967295u));
}

}  // namespace
}  // namespace test
}  // namespace vantrel::monitors
