/*
 * Runs PlanModeChange on screens built in memory, with no X server involved. Each case names a
 * fixture, a CRTC index and a wanted size, and gives either the expected mode, positions and
 * screen size or a refusal. The small builders in Cases() start from the single-output fixture and
 * alter one aspect, so a failing case points at the rule it is named after.
 */
#include "PlanMode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <ostream>
#include <string>
#include <utility>

#include "ScreenFixtures.h"

namespace vantrel::x11::test {
namespace {

// Returns a reference into the given screen, so a caller can edit the mode in place. An id the
// fixture lacks throws, since carrying on would test the wrong screen.
RandrMode& ModeOf(RandrScreen& screen, RandrId id) {
  for (RandrMode& mode : screen.modes)
    if (mode.id == id) return mode;
  throw std::logic_error("no such mode in the fixture");
}

// The screen is a function, so each test builds a fresh one. Leaving out mirrors or moved still
// expects an empty list: such a case also asserts that no other CRTC is touched.
struct PlanCase {
  const char* name;
  std::function<RandrScreen()> screen;
  std::size_t crtc;
  ScreenSize size;
  std::optional<RandrId> mode;  // nothing: the change is refused
  ScreenSize screenAfter;
  std::vector<CrtcSetting> mirrors = {};
  std::vector<CrtcSetting> moved = {};
  std::pair<std::int32_t, std::int32_t> at = {0, 0};  // the device's place after
};

void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }

std::vector<PlanCase> Cases() {
  const auto single = [] { return SingleOutput(); };
  // Changes the rate of the mode now in use, which the new mode's rate should come closest to.
  // From 70 Hz, 75 is 5 away and 60 is 10, so 75 wins; from 67.5 both are 7.5 away and the higher
  // is taken.
  const auto currentRate = [](double rate) {
    return [rate] {
      RandrScreen s = SingleOutput();
      ModeOf(s, k1024x768At60).rate = rate;
      return s;
    };
  };
  // With no current mode there is no rate to stay near. The preferred value counts modes from the
  // front of the list: 1 marks the first one alone, so the 50 Hz mode wins when it leads, and the
  // fastest fitting mode wins when an 800x600 mode leads.
  const auto modeless = [](std::vector<RandrId> modes, std::size_t preferred) {
    return [modes, preferred] {
      RandrScreen s = SingleOutput();
      s.crtcs[0].mode = kNoMode;
      s.outputs[0].modes = modes;
      s.outputs[0].preferred = preferred;
      return s;
    };
  };
  const auto rotated = [](std::uint16_t rotation) {
    return [rotation] {
      RandrScreen s = SingleOutput();
      s.crtcs[0].rotation = rotation;
      return s;
    };
  };
  const auto with = [](std::function<void(RandrScreen&)> change) {
    return [change] {
      RandrScreen s = SingleOutput();
      change(s);
      return s;
    };
  };
  // Puts the second output on CRTC 1 with the same origin and size as CRTC 0, which is what makes
  // it a mirror. The extra modes decide whether it can follow to the new size.
  const auto mirrored = [](std::vector<RandrId> more) {
    return [more] {
      RandrScreen s = SingleOutput();
      s.crtcs[1] = {kIdleCrtc, 0, 0, {1024, 768}, k1024x768At60, 1, {kSecondOutput}};
      s.outputs[1].modes.insert(s.outputs[1].modes.end(), more.begin(), more.end());
      return s;
    };
  };
  // The expected screen is the far edge of the planned boxes. With the device at 1920x1080 and its
  // 1280 wide neighbour moved to x 1920, the width is 3200; at 800x600 it is 2080, and the height
  // is the neighbour's 1024. A box at 100,50 of 800x600 needs 900x650.
  return {
      {"size_listed", single, 0, {800, 600}, k800x600At60, {800, 600}},
      {"same_mode_again", single, 0, {1024, 768}, k1024x768At60, {1024, 768}},
      {"size_missing", single, 0, {1234, 567}, std::nullopt, {}},
      {"interlaced_only", single, 0, {1280, 720}, std::nullopt, {}},
      {"size_of_another_output", single, 0, {1280, 1024}, std::nullopt, {}},
      {"zero_size", single, 0, {0, 0}, std::nullopt, {}},
      {"rate_kept", single, 0, {1920, 1080}, k1920x1080At60, {1920, 1080}},
      {"rate_nearest_above", currentRate(70), 0, {1920, 1080}, k1920x1080At75, {1920, 1080}},
      {"rate_nearest_below", currentRate(52), 0, {1920, 1080}, k1920x1080At50, {1920, 1080}},
      {"rate_tie_goes_up", currentRate(67.5), 0, {1920, 1080}, k1920x1080At75, {1920, 1080}},
      {"no_mode_takes_preferred",
       modeless({k1920x1080At50, k1920x1080At60, k1920x1080At75}, 1), 0, {1920, 1080},
       k1920x1080At50, {1920, 1080}},
      {"no_mode_preferred_elsewhere_takes_fastest",
       modeless({k800x600At60, k1920x1080At50, k1920x1080At75, k1920x1080At60}, 1), 0,
       {1920, 1080}, k1920x1080At75, {1920, 1080}},
      // The size names the mode; a turned CRTC stays turned, its box swapped.
      {"turned_90_takes_the_mode_named", rotated(kRotate90), 0, {1920, 1080}, k1920x1080At60, {1080, 1920}},
      {"turned_270_takes_the_mode_named", rotated(kRotate270), 0, {1024, 768}, k1024x768At60, {768, 1024}},
      {"turned_size_swapped_is_no_mode", rotated(kRotate90), 0, {768, 1024}, std::nullopt, {}},
      {"rotated_180_keeps", rotated(4), 0, {800, 600}, k800x600At60, {800, 600}},
      {"idle_crtc", single, 1, {1024, 768}, std::nullopt, {}},
      {"crtc_past_the_end", single, 2, {1024, 768}, std::nullopt, {}},
      {"xwayland", with([](RandrScreen& s) { s.emulated = true; }), 0, {800, 600}, std::nullopt,
       {}},
      {"unknown_output", with([](RandrScreen& s) { s.crtcs[0].outputs = {0x99}; }), 0,
       {800, 600}, std::nullopt, {}},
      {"clone_needs_a_mode_both_list",
       with([](RandrScreen& s) {
         // Two outputs on one CRTC share its mode. The second lists 1920x1080 at 75 Hz only, so
         // that is chosen although the first output also has the 60 Hz mode nearer the current
         // rate.
         s.crtcs[0].outputs.push_back(kSecondOutput);
         s.outputs[1].modes.push_back(k1920x1080At75);
       }),
       0, {1920, 1080}, k1920x1080At75, {1920, 1080}},
      {"clone_lacking_the_size",
       with([](RandrScreen& s) { s.crtcs[0].outputs.push_back(kSecondOutput); }), 0,
       {800, 600}, std::nullopt, {}},
      // The other monitor re-flows beside it; the screen fits the new layout.
      {"neighbour_moves_out", TwoOutputsSideBySide, 0, {1920, 1080}, k1920x1080At60, {3200, 1080}, {},
       {{1, k1280x1024At60, 1920, 0}}},
      {"neighbour_moves_in", TwoOutputsSideBySide, 0, {800, 600}, k800x600At60, {2080, 1024}, {},
       {{1, k1280x1024At60, 800, 0}}},
      {"neighbour_on_the_left_stays", LeftOfTheDevice, 0, {800, 600}, k800x600At60, {2080, 1024}, {}, {},
       {1280, 0}},
      {"box_from_offset",
       with([](RandrScreen& s) { s.crtcs[0].x = 100, s.crtcs[0].y = 50; }), 0, {800, 600},
       k800x600At60, {900, 650}, {}, {}, {100, 50}},
      {"idle_crtc_far_away_ignored",
       with([](RandrScreen& s) { s.crtcs[1].x = 7000, s.crtcs[1].size = {2000, 2000}; }), 0,
       {800, 600}, k800x600At60, {800, 600}},
      {"box_exactly_at_maximum", with([](RandrScreen& s) { s.maxSize = {2560, 1440}; }), 0,
       {2560, 1440}, k2560x1440At50, {2560, 1440}},
      {"box_past_maximum_width", with([](RandrScreen& s) { s.maxSize = {2559, 4000}; }), 0,
       {2560, 1440}, std::nullopt, {}},
      {"box_past_maximum_height", with([](RandrScreen& s) { s.maxSize = {4000, 1439}; }), 0,
       {2560, 1440}, std::nullopt, {}},
      // HDMI-1 on the idle CRTC, showing the same picture at the same place.
      {"mirror_follows", mirrored({}), 0, {1024, 768}, k1024x768At60, {1024, 768}, {{1, k1024x768At60, 0, 0}}},
      {"mirror_lacking_the_size", mirrored({}), 0, {800, 600}, std::nullopt, {}},
      {"mirror_listing_the_size", mirrored({k800x600At60}), 0, {800, 600}, k800x600At60, {800, 600},
       {{1, k800x600At60, 0, 0}}},
      {"mirror_keeps_its_closest_rate", mirrored({k1920x1080At50, k1920x1080At75}), 0, {1920, 1080},
       k1920x1080At60, {1920, 1080}, {{1, k1920x1080At50, 0, 0}}},
      {"mirror_turned_shows_the_same_picture",
       with([](RandrScreen& s) {
         // The quarter turns differ, 90 and 270, but both boxes are 768x1024 at the origin, so the
         // pair still counts as a mirror. The 800x600 mode then gives a 600x800 box.
         s.crtcs[0].rotation = kRotate90;
         s.crtcs[0].size = {768, 1024};
         s.crtcs[1] = {kIdleCrtc, 0, 0, {768, 1024}, k1024x768At60, kRotate270, {kSecondOutput}};
         s.outputs[1].modes.push_back(k800x600At60);
       }),
       0, {800, 600}, k800x600At60, {600, 800}, {{1, k800x600At60, 0, 0}}},
      {"same_size_elsewhere_is_no_mirror",
       with([](RandrScreen& s) {
         // Same size but at x 1024, so this is a neighbour: it keeps its mode and moves to x 800,
         // and the screen becomes 800 + 1024 = 1824 wide.
         s.crtcs[1] = {kIdleCrtc, 1024, 0, {1024, 768}, k1024x768At60, 1, {kSecondOutput}};
       }),
       0, {800, 600}, k800x600At60, {1824, 768}, {}, {{1, k1024x768At60, 800, 0}}},
      {"screen_at_least_minimum", with([](RandrScreen& s) { s.minSize = {1024, 1000}; }), 0,
       {800, 600}, k800x600At60, {1024, 1000}},
  };
}

class PlanScenario : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanScenario, ChoosesModeAndScreenOrRefuses) {
  const PlanCase& c = GetParam();
  const monitors::Planned<ModePlan> plan = PlanModeChange(c.screen(), c.crtc, c.size.width, c.size.height);
  // A refused plan holds no value to look into, so the case ends here and its screenAfter goes
  // unread.
  if (!c.mode) {
    EXPECT_FALSE(plan);
    return;
  }
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->device, (CrtcSetting{c.crtc, *c.mode, c.at.first, c.at.second}));
  EXPECT_EQ(plan->screen.width, c.screenAfter.width);
  EXPECT_EQ(plan->screen.height, c.screenAfter.height);
  // The lists are compared element by element, so the order of the settings counts as well.
  EXPECT_EQ(plan->mirrors, c.mirrors);
  EXPECT_EQ(plan->moved, c.moved);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Plans, PlanScenario, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel::x11::test
