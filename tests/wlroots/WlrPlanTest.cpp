// The configuration planned on the manager's heads, written out request by
// request in the order they are sent.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "DisplayRecords.h"
#include "WlrPlan.h"

namespace vantrel::wlroots::test {
namespace {

// Each request as text: "enable 0", "mode 0 2", "position 0 10,20" …
class RecordedSteps {
 public:
  // Walks the plan by index, so the number in each step is the head's place in the list given to
  // PlanModeChange, not the device being changed. A head that stays on yields up to five steps in
  // a fixed order: enable, size, position, transform, scale. The expected lists in the cases below
  // must follow that order.
  explicit RecordedSteps(const Configuration& configuration) {
    for (std::size_t h = 0; h < configuration.size(); ++h) {
      const HeadSetting& s = configuration[h];
      // A head that is off gives one step and nothing else. Its position, transform and scale are
      // not looked at, so a case needs no expectation for them.
      if (!s.enabled) {
        Add("disable", h);
        continue;
      }
      Add("enable", h);
      // A listed mode wins over a custom size, and is written as an index into that head's own
      // mode list. With neither set, no size step appears, and the case then fails on the missing
      // entry.
      if (s.mode) Add("mode", h, ' ', *s.mode);
      else if (s.customMode) Add("custom", h, ' ', s.customMode->width, 'x', s.customMode->height, '@', s.customMode->refreshMhz);
      Add("position", h, ' ', s.x, ',', s.y);
      Add("transform", h, ' ', s.transform);
      // The scale is optional, and leaving the step out is itself something the cases check. Two
      // fixed decimals make the text predictable: 1.5 becomes "1.50" and 1 becomes "1.00".
      if (s.scale) Add("scale", h, ' ', std::fixed, std::setprecision(2), *s.scale);
    }
  }
  // Compared as a whole with a case's expected list, so an extra, missing or reordered step fails
  // the test.
  std::vector<std::string> steps;

 private:
  // Joins the pieces in the order given, with no separator of its own after the head number, so
  // callers pass ' ', 'x' or ',' themselves. Manipulators may be passed too: std::fixed is a plain
  // function whose type can be deduced, which would not work for a template such as std::endl.
  template <typename... Rest>
  void Add(const char* what, std::size_t head, const Rest&... rest) {
    // A new stream for each step keeps std::fixed and the precision set for a scale from carrying
    // over into later steps.
    std::ostringstream step;
    step << what << ' ' << head;
    ((step << rest), ...);
    steps.push_back(step.str());
  }
};

// Fixtures: heads as a compositor announces them.
const monitors::ListedMode k1080p60{1920, 1080, 60.0, true};
// Same size as k1080p60 and different only in rate, so a request for 1920x1080 has two candidates
// and the choice between them shows in the mode index.
const monitors::ListedMode k1080p50{1920, 1080, 50.0, false};
const monitors::ListedMode k768p60{1024, 768, 60.0, false};
const monitors::ListedMode k0x0{0, 0, 0.0, false};

// A head that is on, with three modes to choose from. The indices matter when reading expected
// steps: 0 is 1920x1080 at 60 Hz, 1 the same size at 50 Hz, 2 is 1024x768. So "mode 0 2" means
// head 0 goes to 1024x768. `current` is one of these indices.
Head Monitor(std::string name, std::int32_t x, std::size_t current = 0) {
  Head head;
  head.name = std::move(name);
  head.modes = {k1080p60, k1080p50, k768p60};
  head.currentMode = current;
  head.enabled = true;
  head.x = x;
  return head;
}

// sway's headless output: disabled, a 0x0 stand-in mode, the size from wl_output.
Head Headless(std::string name, std::int32_t x, std::int32_t w, std::int32_t h) {
  Head head;
  head.name = std::move(name);
  head.modes = {k0x0};
  // The rate is in millihertz, so 60000 is 60 Hz. It also tells kept sizes from requested ones in
  // the steps: a head left alone repeats "@60000", while a newly requested custom size is written
  // "@0".
  head.customMode = CustomMode{w, h, 60000};
  head.x = x;
  return head;
}

// sway 1.10's and labwc's headless output: enabled, listing its current mode alone.
Head OnlyCurrent(std::string name, std::int32_t x, std::int32_t w, std::int32_t h) {
  Head head;
  head.name = std::move(name);
  head.modes = {monitors::ListedMode{w, h, 0.0, false}};
  // The one listed mode is also the one shown. That is what lets this head take unlisted sizes as
  // custom modes, unlike OneOther, whose list is just as short.
  head.currentMode = 0;
  head.enabled = true;
  head.x = x;
  return head;
}

// An enabled head listing one mode, not the one it shows (a custom 1280x720).
Head OneOther(std::string name) {
  // currentMode is left unset because the shown 1280x720 is not in the list. The cases expect
  // 1024x768 to be refused here, while the listed 1920x1080 is taken as mode 0.
  Head head;
  head.name = std::move(name);
  head.modes = {k1080p60};
  head.customMode = CustomMode{1280, 720, 60000};
  head.enabled = true;
  return head;
}

// A head that is on but has no mode list, no current mode and no custom size. A requested size can
// then only go out as a custom mode.
Head Unlisted(std::string name) {
  Head head;
  head.name = std::move(name);
  head.enabled = true;
  return head;
}

// Turns a head off but keeps its mode list, place and scale. An enabled OnlyCurrent head accepts
// 1024x768, so when the disabled one refuses it, the reason is that the head is off and not what
// it lists.
Head Disabled(Head head) {
  head.enabled = false;
  head.currentMode.reset();
  return head;
}

// Placed at x 0, the same spot as the head that is on in the cases using it. Those cases therefore
// also show that a head that is off is not taken along as a mirror.
Head Off(std::string name) { return Disabled(Monitor(std::move(name), 0)); }

// An odd transform is a quarter turn, which swaps width and height in the layout. The scale
// divides the result: 1920x1080 with transform 1 at scale 2 is 540 wide.
Head Turned(Head head, std::int32_t transform, double scale) {
  head.transform = transform;
  head.scale = scale;
  return head;
}

// With `known` false the scale still describes the head, but the plan is expected to leave out the
// scale step.
Head Scaled(Head head, double scale, bool known = true) {
  head.scale = scale;
  head.scaleKnown = known;
  return head;
}

// Stores the value unchecked, so cases can hand the planner transforms outside 0 to 7.
Head WithTransform(Head head, std::int32_t transform) {
  head.transform = transform;
  return head;
}

// A monitor listing a real choice of modes, none of them 1024x768.
Head NoXga(std::string name, std::int32_t x) {
  // The shorter list keeps index 0, so the current mode set by Monitor still points at a listed
  // entry.
  Head head = Monitor(std::move(name), x);
  head.modes = {k1080p60, k1080p50};
  return head;
}

// One request and its outcome. `device` is an index into `heads` and may lie past the end. Width
// and height are unsigned so that sizes beyond the int32 range can be asked for. A refused request
// has an empty `steps`.
struct PlanCase {
  const char* name;
  std::vector<Head> heads;
  std::size_t device;
  std::uint32_t width;
  std::uint32_t height;
  std::int32_t result;
  std::vector<std::string> steps;
};

// Found by GoogleTest through argument-dependent lookup, so a failure shows the case's name
// instead of the raw bytes of the struct.
void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }

class Plan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(Plan, WritesTheConfigurationOrNothing) {
  const PlanCase& c = GetParam();
  const monitors::Planned<Configuration> plan = PlanModeChange(c.heads, c.device, c.width, c.height);
  // A refusal carries its own result code, while a plan that exists counts as success. Both kinds
  // of case can thus share one comparison, and the next line reads the plan only when there is
  // one.
  EXPECT_EQ(plan ? kDispChangeSuccessful : plan.Refusal().result, c.result);
  EXPECT_EQ(plan ? RecordedSteps(*plan).steps : std::vector<std::string>{}, c.steps);
}

using S = std::vector<std::string>;
constexpr std::int32_t kOk = kDispChangeSuccessful;
constexpr std::int32_t kBad = kDispChangeBadMode;

// Places follow from logical widths. In neighbour_moves_left DP-1 shrinks from 1920 to 1024, so
// DP-2 moves to 1024. In scaled_and_turned_sizes DP-1 is turned at scale 2: its width goes from
// 1080/2 = 540 to 768/2 = 384, and DP-2 follows. In refresh_closest_to_current the head runs at 50
// Hz, so it keeps mode 1 although mode 0 has the same size. The int32 limit is tested from both
// sides: 2147483647 is accepted and 2147483648 refused.
INSTANTIATE_TEST_SUITE_P(
    Heads, Plan,
    ::testing::Values(
        PlanCase{"listed_mode", {Monitor("DP-1", 0)}, 0, 1024, 768, kOk,
                 S{"enable 0", "mode 0 2", "position 0 0,0", "transform 0 0", "scale 0 1.00"}},
        PlanCase{"refresh_closest_to_current", {Monitor("DP-1", 0, 1), Turned(Monitor("DP-2", 1920), 0, 1)},
                 0, 1920, 1080, kOk,
                 S{"enable 0", "mode 0 1", "position 0 0,0", "transform 0 0", "scale 0 1.00",
                   "enable 1", "mode 1 0", "position 1 1920,0", "transform 1 0", "scale 1 1.00"}},
        PlanCase{"neighbour_moves_left", {Monitor("DP-1", 0), Monitor("DP-2", 1920)}, 0, 1024, 768, kOk,
                 S{"enable 0", "mode 0 2", "position 0 0,0", "transform 0 0", "scale 0 1.00",
                   "enable 1", "mode 1 0", "position 1 1024,0", "transform 1 0", "scale 1 1.00"}},
        PlanCase{"scaled_and_turned_sizes", {Turned(Monitor("DP-1", 0), 1, 2.0), Monitor("DP-2", 540)},
                 0, 1024, 768, kOk,
                 S{"enable 0", "mode 0 2", "position 0 0,0", "transform 0 1", "scale 0 2.00",
                   "enable 1", "mode 1 0", "position 1 384,0", "transform 1 0", "scale 1 1.00"}},
        PlanCase{"off_head_stays_off", {Off("DP-1"), Monitor("DP-2", 0)}, 1, 1024, 768, kOk,
                 S{"disable 0", "enable 1", "mode 1 2", "position 1 0,0", "transform 1 0",
                   "scale 1 1.00"}},
        PlanCase{"headless_custom_mode", {Headless("HEADLESS-1", 0, 1280, 720), Headless("HEADLESS-2", 1280, 1280, 720)},
                 1, 2560, 1440, kOk,
                 S{"enable 0", "custom 0 1280x720@60000", "position 0 0,0", "transform 0 0",
                   "scale 0 1.00", "enable 1", "custom 1 2560x1440@0", "position 1 1280,0",
                   "transform 1 0", "scale 1 1.00"}},
        PlanCase{"headless_first_grows", {Headless("HEADLESS-1", 0, 1280, 720), Headless("HEADLESS-2", 1280, 1280, 720)},
                 0, 1920, 1080, kOk,
                 S{"enable 0", "custom 0 1920x1080@0", "position 0 0,0", "transform 0 0",
                   "scale 0 1.00", "enable 1", "custom 1 1280x720@60000", "position 1 1920,0",
                   "transform 1 0", "scale 1 1.00"}},
        PlanCase{"unlisted_size", {Monitor("DP-1", 0)}, 0, 1366, 768, kBad, S{}},
        PlanCase{"zero_width", {Headless("HEADLESS-1", 0, 1280, 720)}, 0, 0, 768, kBad, S{}},
        PlanCase{"zero_height", {Headless("HEADLESS-1", 0, 1280, 720)}, 0, 1024, 0, kBad, S{}},
        PlanCase{"largest_int32", {Headless("HEADLESS-1", 0, 1280, 720)}, 0, 2147483647, 1, kOk,
                 S{"enable 0", "custom 0 2147483647x1@0", "position 0 0,0", "transform 0 0", "scale 0 1.00"}},
        PlanCase{"beyond_int32", {Headless("HEADLESS-1", 0, 1280, 720)}, 0, 2147483648u, 768, kBad, S{}},
        PlanCase{"all_ones", {Headless("HEADLESS-1", 0, 1280, 720)}, 0, 4294967295u, 4294967295u, kBad, S{}},
        PlanCase{"device_off", {Off("DP-1"), Monitor("DP-2", 0)}, 0, 1024, 768, kBad, S{}},
        PlanCase{"no_such_device", {Monitor("DP-1", 0)}, 1, 1024, 768, kBad, S{}}),
    [](const auto& p) { return std::string(p.param.name); });

// Which sizes a head takes: any listed one; others, as a custom mode for the
// compositor's test(), only where it lists nothing but the mode it shows.
INSTANTIATE_TEST_SUITE_P(
    ModeLists, Plan,
    ::testing::Values(
        PlanCase{"no_modes", {Unlisted("Virtual-1")}, 0, 1024, 768, kOk,
                 S{"enable 0", "custom 0 1024x768@0", "position 0 0,0", "transform 0 0", "scale 0 1.00"}},
        PlanCase{"only_current_mode", {OnlyCurrent("HEADLESS-1", 0, 1280, 720)}, 0, 1024, 768, kOk,
                 S{"enable 0", "custom 0 1024x768@0", "position 0 0,0", "transform 0 0", "scale 0 1.00"}},
        PlanCase{"only_current_mode_its_own_size", {OnlyCurrent("HEADLESS-1", 0, 1280, 720)}, 0, 1280, 720, kOk,
                 S{"enable 0", "mode 0 0", "position 0 0,0", "transform 0 0", "scale 0 1.00"}},
        PlanCase{"only_current_mode_neighbour_keeps_its_mode",
                 {OnlyCurrent("HEADLESS-2", 0, 1280, 720), OnlyCurrent("HEADLESS-1", 1280, 1280, 720)}, 0, 1920, 1080,
                 kOk,
                 S{"enable 0", "custom 0 1920x1080@0", "position 0 0,0", "transform 0 0", "scale 0 1.00",
                   "enable 1", "mode 1 0", "position 1 1920,0", "transform 1 0", "scale 1 1.00"}},
        PlanCase{"one_listed_mode_not_current", {OneOther("eDP-1")}, 0, 1024, 768, kBad, S{}},
        PlanCase{"one_listed_mode_not_current_its_size", {OneOther("eDP-1")}, 0, 1920, 1080, kOk,
                 S{"enable 0", "mode 0 0", "position 0 0,0", "transform 0 0", "scale 0 1.00"}},
        PlanCase{"real_list_with_the_size", {Monitor("DP-1", 0, 2)}, 0, 1920, 1080, kOk,
                 S{"enable 0", "mode 0 0", "position 0 0,0", "transform 0 0", "scale 0 1.00"}},
        PlanCase{"real_list_without_the_size", {Monitor("DP-1", 0, 2)}, 0, 1280, 720, kBad, S{}},
        PlanCase{"disabled_head_listing_one_mode", {Disabled(OnlyCurrent("HEADLESS-1", 0, 1280, 720))}, 0, 1024,
                 768, kBad, S{}}),
    [](const auto& p) { return std::string(p.param.name); });

// Marks desktops whose reported scale or transform makes no sense, as opposed to kBad, where the
// requested size or device is refused. A bad value on a neighbour is enough, as zero_scale shows,
// but not on a head that is off.
constexpr std::int32_t kFailed = kDispChangeFailed;

// Monitors as people set them up: fractional scales, turned, mirrored, and
// states no compositor should report.
INSTANTIATE_TEST_SUITE_P(
    Desktops, Plan,
    ::testing::Values(
        // 1920x1080 at 1.5 is 1280 logical pixels wide; 1280x720 at 1.5, 853.
        PlanCase{"fractional_scale_kept",
                 {Scaled(Headless("HEADLESS-1", 0, 1920, 1080), 1.5), Headless("HEADLESS-2", 1280, 1280, 720)},
                 0, 1280, 720, kOk,
                 S{"enable 0", "custom 0 1280x720@0", "position 0 0,0", "transform 0 0", "scale 0 1.50",
                   "enable 1", "custom 1 1280x720@60000", "position 1 853,0", "transform 1 0", "scale 1 1.00"}},
        // Only wl_output's whole number is known: the compositor keeps its own.
        PlanCase{"whole_number_scale_not_sent", {Scaled(Headless("HEADLESS-1", 0, 1920, 1080), 2, false)}, 0,
                 1280, 720, kOk, S{"enable 0", "custom 0 1280x720@0", "position 0 0,0", "transform 0 0"}},
        PlanCase{"turned_takes_the_mode_named", {WithTransform(Monitor("DP-1", 0), 3), Monitor("DP-2", 1080)}, 0,
                 1024, 768, kOk,
                 S{"enable 0", "mode 0 2", "position 0 0,0", "transform 0 3", "scale 0 1.00",
                   "enable 1", "mode 1 0", "position 1 768,0", "transform 1 0", "scale 1 1.00"}},
        PlanCase{"mirror_follows", {Monitor("DP-1", 0), Monitor("DP-2", 0, 1), Monitor("DP-3", 1920)}, 0, 1024,
                 768, kOk,
                 S{"enable 0", "mode 0 2", "position 0 0,0", "transform 0 0", "scale 0 1.00",
                   "enable 1", "mode 1 2", "position 1 0,0", "transform 1 0", "scale 1 1.00",
                   "enable 2", "mode 2 0", "position 2 1024,0", "transform 2 0", "scale 2 1.00"}},
        PlanCase{"mirror_keeps_its_closest_rate", {Monitor("DP-1", 0), Monitor("DP-2", 0, 1)}, 1, 1920, 1080, kOk,
                 S{"enable 0", "mode 0 0", "position 0 0,0", "transform 0 0", "scale 0 1.00",
                   "enable 1", "mode 1 1", "position 1 0,0", "transform 1 0", "scale 1 1.00"}},
        PlanCase{"mirror_lacking_the_size", {Monitor("DP-1", 0), NoXga("DP-2", 0)}, 0, 1024, 768, kBad, S{}},
        PlanCase{"mirror_headless_takes_a_custom_mode",
                 {Headless("HEADLESS-1", 0, 1280, 720), Headless("HEADLESS-2", 0, 1280, 720)}, 1, 800, 600, kOk,
                 S{"enable 0", "custom 0 800x600@0", "position 0 0,0", "transform 0 0", "scale 0 1.00",
                   "enable 1", "custom 1 800x600@0", "position 1 0,0", "transform 1 0", "scale 1 1.00"}},
        PlanCase{"zero_scale", {Monitor("DP-1", 0), Scaled(Monitor("DP-2", 1920), 0)}, 0, 1024, 768, kFailed, S{}},
        PlanCase{"negative_scale", {Scaled(Monitor("DP-1", 0), -1)}, 0, 1024, 768, kFailed, S{}},
        PlanCase{"nan_scale", {Scaled(Monitor("DP-1", 0), std::nan(""))}, 0, 1024, 768, kFailed, S{}},
        PlanCase{"transform_out_of_range", {WithTransform(Monitor("DP-1", 0), 8)}, 0, 1024, 768, kFailed, S{}},
        PlanCase{"negative_transform", {WithTransform(Monitor("DP-1", 0), -1)}, 0, 1024, 768, kFailed, S{}},
        PlanCase{"bad_values_on_a_head_that_is_off", {Scaled(Off("DP-1"), 0), Monitor("DP-2", 0)}, 1, 1024, 768,
                 kOk, S{"disable 0", "enable 1", "mode 1 2", "position 1 0,0", "transform 1 0", "scale 1 1.00"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Width and height are the mode's size before turning; the logical size is as laid out, after
// turning and scaling. An empty `scale` means no scale can be told from the two.
struct LogicalSizeCase {
  const char* name;
  std::int32_t width, height, transform, logicalWidth, logicalHeight;
  std::optional<double> scale;
};

class ScaleFromLogicalSize : public ::testing::TestWithParam<LogicalSizeCase> {};

TEST_P(ScaleFromLogicalSize, IsTheSimplestScaleGivingIt) {
  const LogicalSizeCase& c = GetParam();
  // Exact comparison works here because 1.0, 1.25, 1.5, 1.75 and 2.0 have exact binary forms. An
  // empty optional equals only another empty one.
  EXPECT_EQ(ScaleOfLogicalSize(c.width, c.height, c.transform, c.logicalWidth, c.logicalHeight), c.scale);
}

// Logical sizes drop the fraction, so the scale cannot be had by plain division: 1280/1.5 is
// 853.33, reported as 853, and 1280/853 is not quite 1.5. In the turned case the sides swap first:
// 1080/1.25 = 864 and 1920/1.25 = 1536. In sizes_that_disagree the width implies scale 1 and the
// height 2, so no single scale fits. A zero size on either side gives no answer.
INSTANTIATE_TEST_SUITE_P(
    Outputs, ScaleFromLogicalSize,
    ::testing::Values(LogicalSizeCase{"one", 1920, 1080, 0, 1920, 1080, 1.0},
                      LogicalSizeCase{"two", 3840, 2160, 0, 1920, 1080, 2.0},
                      LogicalSizeCase{"one_and_a_half_dropping_the_fraction", 1280, 720, 0, 853, 480, 1.5},
                      LogicalSizeCase{"one_and_a_quarter", 1920, 1080, 0, 1536, 864, 1.25},
                      LogicalSizeCase{"one_and_three_quarters", 1920, 1080, 0, 1097, 617, 1.75},
                      LogicalSizeCase{"turned", 1920, 1080, 1, 864, 1536, 1.25},
                      LogicalSizeCase{"sizes_that_disagree", 1920, 1080, 0, 1920, 540, std::nullopt},
                      LogicalSizeCase{"no_logical_size", 1920, 1080, 0, 0, 0, std::nullopt},
                      LogicalSizeCase{"no_mode", 0, 0, 0, 1920, 1080, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel::wlroots::test
