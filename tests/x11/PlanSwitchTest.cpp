#include "PlanSwitch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vantrel::x11::test {
namespace {

constexpr RandrId kOld = 10;
constexpr RandrId kNew = 20;
constexpr RandrId kMirrorOld = 11;
constexpr RandrId kMirrorNew = 21;
constexpr RandrId kNeighbour = 30;

// Records the steps in order and refuses those numbered in `refuse` (0-based).
class RecordingSteps final : public ModeSwitchSteps {
 public:
  explicit RecordingSteps(std::set<int> refuse) : refuse_(std::move(refuse)) {}
  std::vector<std::string> steps;

  bool SetScreenSize(ScreenSize size) override {
    return Take("screen " + std::to_string(size.width) + "x" + std::to_string(size.height));
  }
  // "mode 20" on the first CRTC at 0,0, "mode 1:21" on another,
  // "mode 2:30@1920,0" elsewhere.
  bool SetCrtc(const CrtcSetting& setting) override { return Take("mode " + Setting(setting)); }
  bool Confirm(const ModeLayout& layout) override {
    std::ostringstream step;
    step << "confirm";
    for (const CrtcSetting& c : layout.crtcs) step << ' ' << Setting(c);
    step << ' ' << layout.screen.width << 'x' << layout.screen.height;
    return Take(step.str());
  }

 private:
  static std::string Setting(const CrtcSetting& c) {
    std::ostringstream text;
    if (c.crtc != 0) text << c.crtc << ':';
    text << c.mode;
    if (c.x != 0 || c.y != 0) text << '@' << c.x << ',' << c.y;
    return text.str();
  }
  bool Take(std::string step) {
    steps.push_back(std::move(step));
    return !refuse_.contains(static_cast<int>(steps.size()) - 1);
  }
  std::set<int> refuse_;
};

struct SwitchCase {
  const char* name;
  ScreenSize from;
  ScreenSize to;
  std::set<int> refuse;
  bool switched;
  std::vector<std::string> steps;
  bool mirrored = false;   // a second CRTC shows the same picture
  bool neighbour = false;  // a third moves from 1024,0 to 1920,0
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class SwitchScenario : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchScenario, StepsInOrderAndUndoesOnRefusal) {
  const SwitchCase& c = GetParam();
  RecordingSteps steps(c.refuse);
  ModeLayout old{{{0, kOld, 0, 0}}, c.from}, next{{{0, kNew, 0, 0}}, c.to};
  if (c.mirrored) {
    old.crtcs.push_back({1, kMirrorOld, 0, 0});
    next.crtcs.push_back({1, kMirrorNew, 0, 0});
  }
  if (c.neighbour) {
    old.crtcs.push_back({2, kNeighbour, 1024, 0});
    next.crtcs.push_back({2, kNeighbour, 1920, 0});
  }
  EXPECT_EQ(SwitchMode(steps, old, next), c.switched);
  EXPECT_EQ(steps.steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchScenario,
    ::testing::Values(
        SwitchCase{"grow", {1024, 768}, {1920, 1080}, {}, true,
                   {"screen 1920x1080", "mode 20", "confirm 20 1920x1080"}},
        SwitchCase{"shrink", {1920, 1080}, {800, 600}, {}, true,
                   {"mode 20", "screen 800x600", "confirm 20 800x600"}},
        SwitchCase{"wider_and_lower", {1280, 720}, {1024, 768}, {}, true,
                   {"screen 1280x768", "mode 20", "screen 1024x768", "confirm 20 1024x768"}},
        SwitchCase{"same_screen", {1024, 768}, {1024, 768}, {}, true,
                   {"mode 20", "confirm 20 1024x768"}},
        SwitchCase{"grow_refused", {1024, 768}, {1920, 1080}, {0}, false, {"screen 1920x1080"}},
        SwitchCase{"mode_refused_after_grow", {1024, 768}, {1920, 1080}, {1}, false,
                   {"screen 1920x1080", "mode 20", "mode 10", "screen 1024x768"}},
        SwitchCase{"mode_refused_without_grow", {1920, 1080}, {800, 600}, {0}, false,
                   {"mode 20", "mode 10"}},
        SwitchCase{"shrink_refused", {1920, 1080}, {800, 600}, {1}, false,
                   {"mode 20", "screen 800x600", "mode 10"}},
        SwitchCase{"not_confirmed_after_shrink", {1280, 720}, {1024, 768}, {3}, false,
                   {"screen 1280x768", "mode 20", "screen 1024x768", "confirm 20 1024x768",
                    "screen 1280x768", "mode 10", "screen 1280x720"}},
        SwitchCase{"undo_refused_carries_on", {1280, 720}, {1024, 768}, {3, 4}, false,
                   {"screen 1280x768", "mode 20", "screen 1024x768", "confirm 20 1024x768",
                    "screen 1280x768", "mode 10", "screen 1280x720"}}),
    [](const auto& p) { return std::string(p.param.name); });

// A mirrored CRTC changes with the first, or both go back.
INSTANTIATE_TEST_SUITE_P(
    Mirrored, SwitchScenario,
    ::testing::Values(
        SwitchCase{"shrink_both", {1920, 1080}, {800, 600}, {}, true,
                   {"mode 20", "mode 1:21", "screen 800x600", "confirm 20 1:21 800x600"}, true},
        SwitchCase{"mirror_refused_both_undone", {1024, 768}, {1920, 1080}, {2}, false,
                   {"screen 1920x1080", "mode 20", "mode 1:21", "mode 10", "mode 1:11", "screen 1024x768"}, true},
        SwitchCase{"first_refused_mirror_untouched", {1920, 1080}, {800, 600}, {0}, false,
                   {"mode 20", "mode 10"}, true},
        SwitchCase{"not_confirmed_both_undone", {1920, 1080}, {800, 600}, {3}, false,
                   {"mode 20", "mode 1:21", "screen 800x600", "confirm 20 1:21 800x600", "screen 1920x1080",
                    "mode 10", "mode 1:11"}, true}),
    [](const auto& p) { return std::string(p.param.name); });

// A neighbour re-flowed moves in the same grab, or goes back with the rest.
INSTANTIATE_TEST_SUITE_P(
    Reflowed, SwitchScenario,
    ::testing::Values(
        SwitchCase{"neighbour_moves_right", {2304, 1024}, {3200, 1080}, {}, true,
                   {"screen 3200x1080", "mode 20", "mode 2:30@1920,0", "confirm 20 2:30@1920,0 3200x1080"},
                   false, true},
        SwitchCase{"neighbour_refused_all_undone", {2304, 1024}, {3200, 1080}, {2}, false,
                   {"screen 3200x1080", "mode 20", "mode 2:30@1920,0", "mode 10", "mode 2:30@1024,0",
                    "screen 2304x1024"},
                   false, true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel::x11::test
