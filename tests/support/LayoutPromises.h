#pragma once
// What the re-flow promises about a whole desktop, checked on any layout
// before and after a change of monitor `changed`, and desktops generated at
// random (seeded) to check it on: two to four monitors of the presets' sizes,
// turned or scaled, each touching one placed before it on any side, at any
// offset along it.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "MonitorPlan.h"

namespace vantrel::monitors::test {

inline std::int64_t SharedSpan(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
  return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

inline bool Overlaps(const Box& a, const Box& b) {
  return SharedSpan(a.x, a.x + a.width, b.x, b.x + b.width) > 0 &&
         SharedSpan(a.y, a.y + a.height, b.y, b.y + b.height) > 0;
}

// The side of `b` that `a` touches (a shared stretch of edge; a corner alone
// is none).
enum class Side { kNone, kRight, kLeft, kBelow, kAbove };

inline Side SideOf(const Box& a, const Box& b) {
  const bool alongY = SharedSpan(a.y, a.y + a.height, b.y, b.y + b.height) > 0;
  const bool alongX = SharedSpan(a.x, a.x + a.width, b.x, b.x + b.width) > 0;
  if (alongY && a.x == b.x + b.width) return Side::kRight;
  if (alongY && a.x + a.width == b.x) return Side::kLeft;
  if (alongX && a.y == b.y + b.height) return Side::kBelow;
  if (alongX && a.y + a.height == b.y) return Side::kAbove;
  return Side::kNone;
}

// Touching, or showing the same picture at the same place (a mirror).
inline bool Touches(const Box& a, const Box& b) { return SideOf(a, b) != Side::kNone || a == b; }

// Whether every monitor is reached from the first through touching ones.
inline bool Connected(const std::vector<Box>& boxes) {
  if (boxes.empty()) return true;
  std::vector<bool> reached(boxes.size(), false);
  std::vector<std::size_t> queue{0};
  reached[0] = true;
  for (std::size_t k = 0; k < queue.size(); ++k)
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (!reached[i] && Touches(boxes[i], boxes[queue[k]])) {
        reached[i] = true;
        queue.push_back(i);
      }
  return queue.size() == boxes.size();
}

// Whether `box` could stand somewhere on `side` of `target`, touching it,
// overlapping none of `others` but itself (index `self`).
inline bool FreePlaceOnSide(Box box, const Box& target, Side side, const std::vector<Box>& others, std::size_t self) {
  const bool vertical = side == Side::kRight || side == Side::kLeft;
  if (side == Side::kRight) box.x = target.x + target.width;
  if (side == Side::kLeft) box.x = target.x - box.width;
  if (side == Side::kBelow) box.y = target.y + target.height;
  if (side == Side::kAbove) box.y = target.y - box.height;
  const std::int64_t from = vertical ? std::int64_t{target.y} - box.height + 1 : std::int64_t{target.x} - box.width + 1;
  const std::int64_t to = vertical ? std::int64_t{target.y} + target.height : std::int64_t{target.x} + target.width;
  for (std::int64_t at = from; at < to; ++at) {
    (vertical ? box.y : box.x) = static_cast<std::int32_t>(at);
    bool clear = true;
    for (std::size_t j = 0; j < others.size() && clear; ++j) clear = j == self || !Overlaps(box, others[j]);
    if (clear) return true;
  }
  return false;
}

inline std::string Describe(const std::vector<Box>& boxes) {
  std::ostringstream out;
  for (const Box& b : boxes) out << b.width << "x" << b.height << "+" << b.x << "+" << b.y << " ";
  return out.str();
}

// The promises broken by `after`, the layout once monitor `changed` of
// `before` took width x height; empty when all hold. Sizes must not change
// but the changed monitor's, which keeps its top-left corner unless
// `shifted` (a compositor that keeps the layout's corner at 0,0 may move the
// whole layout; the promises are then checked on the shifted places).
inline std::string BrokenPromises(const std::vector<Box>& before, std::size_t changed, std::int32_t width,
                                  std::int32_t height, const std::vector<Box>& after) {
  std::ostringstream broken;
  if (after.size() != before.size()) return "the layout lost or gained monitors";
  const Box& was = before[changed];
  if (after[changed].width != width || after[changed].height != height) broken << "the changed monitor's size; ";
  // A mirror of the changed monitor (the same box) shows its picture after too.
  const auto mirror = [&](std::size_t i) { return i != changed && before[i] == was; };
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (mirror(i)) {
      if (after[i] != after[changed]) broken << "mirror " << i << " left the changed monitor; ";
      continue;
    }
    if (i != changed && (after[i].width != before[i].width || after[i].height != before[i].height))
      broken << "monitor " << i << " changed size; ";
    for (std::size_t j = i + 1; j < before.size(); ++j)
      if (!mirror(j) && !Overlaps(before[i], before[j]) && Overlaps(after[i], after[j]))
        broken << i << " and " << j << " overlap; ";
    const Side side = i == changed ? Side::kNone : SideOf(before[i], was);
    if (side != Side::kNone && SideOf(after[i], after[changed]) != side &&
        FreePlaceOnSide(after[i], after[changed], side, after, i))
      broken << "monitor " << i << " left the changed one's side with a free place there; ";
  }
  if (Connected(before) && !Connected(after)) broken << "the layout came apart; ";
  return broken.str();
}

// The six presets' sizes, which every monitor of these desktops lists at 60 Hz.
inline std::vector<ListedMode> PresetModes() {
  return {{800, 600, 60, false},   {1024, 768, 60, false},  {1280, 720, 60, false},
          {1280, 1024, 60, false}, {1920, 1080, 60, true}, {2560, 1440, 60, false}};
}
inline std::size_t PresetIndex(std::int32_t width, std::int32_t height) {
  const std::vector<ListedMode> modes = PresetModes();
  for (std::size_t i = 0; i < modes.size(); ++i)
    if (modes[i].width == width && modes[i].height == height) return i;
  return modes.size();
}

// A monitor of a generated desktop: its box (the mode turned and scaled as
// the compositor lays it out) and how it was made.
struct GeneratedMonitor {
  std::int32_t modeWidth, modeHeight;
  double scale;
  std::int32_t transform;
  Box box;
  bool mirror = false;  // shows monitor 0's picture: its mode, scale, turn and place
  bool off = false;     // shows nothing (refusal scenarios only)
};

struct GeneratedDesktop {
  std::vector<GeneratedMonitor> monitors;
  std::uint32_t newWidth, newHeight;  // the mode monitor 0 is asked for
  std::vector<Box> Boxes() const {
    std::vector<Box> boxes;
    for (const GeneratedMonitor& m : monitors) boxes.push_back(m.box);
    return boxes;
  }
};

// A connected desktop, no two monitors overlapping, from `seed`. `units`
// measures the boxes; `scales` are those the compositor may hold.
inline GeneratedDesktop GenerateDesktop(std::uint32_t seed, LayoutUnits units, const std::vector<double>& scales) {
  static constexpr std::int32_t kSizes[][2] = {{800, 600},   {1024, 768},  {1280, 720},
                                               {1280, 1024}, {1920, 1080}, {2560, 1440}};
  std::mt19937 rng(seed);
  const auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  GeneratedDesktop desktop;
  const std::size_t count = 2 + pick(3);
  while (desktop.monitors.size() < count) {
    const auto* size = kSizes[pick(std::size(kSizes))];
    GeneratedMonitor m{size[0], size[1], scales[pick(scales.size())], pick(4) == 0 ? 1 : 0, {}};
    const Box shape = BoxAt(0, 0, m.modeWidth, m.modeHeight, m.scale, m.transform, units);
    if (desktop.monitors.empty()) {
      m.box = shape;
      desktop.monitors.push_back(m);
      continue;
    }
    if (desktop.monitors.size() == 1 && pick(5) == 0) {
      m = desktop.monitors.front();
      m.mirror = true;
      desktop.monitors.push_back(m);
      continue;
    }
    // Beside a monitor placed before, on any side, aligned at either end or
    // at any offset that shares some of the edge.
    const Box& anchor = desktop.monitors[pick(desktop.monitors.size())].box;
    const std::size_t side = pick(4);
    const bool vertical = side < 2;
    const std::int32_t length = vertical ? shape.height : shape.width;
    const std::int32_t anchorLength = vertical ? anchor.height : anchor.width;
    const std::int32_t start = vertical ? anchor.y : anchor.x;
    std::int32_t along = start;
    switch (pick(3)) {
      case 0: along = start; break;
      case 1: along = start + anchorLength - length; break;
      default:
        along = start - length + 1 +
                static_cast<std::int32_t>(pick(static_cast<std::size_t>(length + anchorLength - 1)));
    }
    Box box = shape;
    if (vertical) {
      box.x = side == 0 ? anchor.x + anchor.width : anchor.x - shape.width;
      box.y = along;
    } else {
      box.y = side == 2 ? anchor.y + anchor.height : anchor.y - shape.height;
      box.x = along;
    }
    if (std::none_of(desktop.monitors.begin(), desktop.monitors.end(),
                     [&box](const GeneratedMonitor& o) { return Overlaps(box, o.box); })) {
      m.box = box;
      desktop.monitors.push_back(m);
    }
  }
  const auto* size = kSizes[pick(std::size(kSizes))];
  desktop.newWidth = static_cast<std::uint32_t>(size[0]);
  desktop.newHeight = static_cast<std::uint32_t>(size[1]);
  return desktop;
}

// One planner under test: the boxes it lays `desktop` out in (in `units`)
// once monitor 0 was asked for desktop.newWidth x desktop.newHeight, or the
// reason it refused.
struct Planned {
  std::vector<Box> after;
  std::optional<Answer> refusal;  // nothing when planned
};
using DesktopPlanner = std::function<Planned(const GeneratedDesktop&)>;

// The box monitor 0 takes at the new mode, in `units`.
inline Box NewBox(const GeneratedDesktop& desktop, LayoutUnits units) {
  const GeneratedMonitor& first = desktop.monitors.front();
  return BoxAt(first.box.x, first.box.y, static_cast<std::int32_t>(desktop.newWidth),
               static_cast<std::int32_t>(desktop.newHeight), first.scale, first.transform, units);
}

// The layout moved, whole, so that its top-left corner is 0,0: where a
// compositor shifts its layout back to the corner (X, GNOME), the places
// compare once both are.
inline std::vector<Box> AtOrigin(std::vector<Box> boxes) {
  std::int32_t left = boxes.front().x, top = boxes.front().y;
  for (const Box& b : boxes) {
    left = std::min(left, b.x);
    top = std::min(top, b.y);
  }
  for (Box& b : boxes) {
    b.x -= left;
    b.y -= top;
  }
  return boxes;
}

// Desktops as people set them up, written once for every planner: the
// monitors (the mode, scale, turn and place each has), the preset asked for
// monitor 0, and the layout expected, with its top-left corner at 0,0.
struct DesktopScenario {
  const char* name;
  GeneratedDesktop desktop;
  std::vector<Box> expected;
};

inline GeneratedMonitor At(std::int32_t width, std::int32_t height, std::int32_t x, std::int32_t y,
                           std::int32_t transform = 0) {
  const bool turned = transform % 2 != 0;
  return {width, height, 1.0, transform, {x, y, turned ? height : width, turned ? width : height}};
}

inline DesktopScenario Scenario(const char* name, std::initializer_list<GeneratedMonitor> monitors,
                                std::uint32_t width, std::uint32_t height, std::initializer_list<Box> expected) {
  DesktopScenario scenario{name, {}, expected};
  scenario.desktop.monitors.assign(monitors);
  scenario.desktop.newWidth = width;
  scenario.desktop.newHeight = height;
  return scenario;
}

inline GeneratedMonitor MirrorAt(std::int32_t width, std::int32_t height, std::int32_t x, std::int32_t y) {
  GeneratedMonitor m = At(width, height, x, y);
  m.mirror = true;
  return m;
}

inline std::vector<DesktopScenario> Scenarios() {
  std::vector<DesktopScenario> s;
  s.push_back(Scenario("neighbour_pushed_out", {At(1920, 1080, 0, 0), At(1280, 1024, 1920, 0)}, 2560, 1440,
                       {{0, 0, 2560, 1440}, {2560, 0, 1280, 1024}}));
  s.push_back(Scenario("neighbour_pulled_in", {At(1920, 1080, 0, 0), At(1280, 1024, 1920, 0)}, 800, 600,
                       {{0, 0, 800, 600}, {800, 0, 1280, 1024}}));
  s.push_back(Scenario("neighbour_below_slides", {At(2560, 1440, 0, 0), At(1280, 720, 1280, 1440)}, 800, 600,
                       {{0, 0, 800, 600}, {0, 600, 1280, 720}}));
  s.push_back(Scenario("neighbour_on_the_left_stays", {At(1024, 768, 1280, 0), At(1280, 1024, 0, 0)}, 1920, 1080,
                       {{1280, 0, 1920, 1080}, {0, 0, 1280, 1024}}));
  s.push_back(Scenario("turned_keeps_its_turn", {At(1920, 1080, 0, 0, 1), At(1920, 1080, 1080, 0)}, 1280, 720,
                       {{0, 0, 720, 1280}, {720, 0, 1920, 1080}}));
  s.push_back(Scenario("row_follows", {At(2560, 1440, 0, 0), At(1920, 1080, 2560, 0), At(1280, 720, 4480, 0)}, 800,
                       600, {{0, 0, 800, 600}, {800, 0, 1920, 1080}, {2720, 0, 1280, 720}}));
  // Touches the changed monitor and a third one: it keeps its side, at the
  // nearest free place along it.
  s.push_back(Scenario("neighbour_that_touches_a_third",
                       {At(1280, 720, 0, 0), At(1280, 1024, 1280, -304), At(1280, 720, 1089, 720)}, 800, 600,
                       {{480, 304, 800, 600}, {1280, 0, 1280, 1024}, {0, 904, 1280, 720}}));
  s.push_back(Scenario("mirror_follows", {At(1920, 1080, 0, 0), MirrorAt(1920, 1080, 0, 0), At(1280, 1024, 1920, 0)},
                       1280, 1024, {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, {1280, 0, 1280, 1024}}));
  return s;
}

// Runs `planner` on every scenario (the layout expected) and on `count`
// generated desktops (the promises), with the scales the compositor holds.
inline void ExpectEveryDesktop(const DesktopPlanner& planner, LayoutUnits units, const std::vector<double>& scales,
                               std::uint32_t count = 2000) {
  for (const DesktopScenario& s : Scenarios()) {
    const Planned planned = planner(s.desktop);
    EXPECT_FALSE(planned.refusal) << s.name << ": " << planned.refusal->reason;
    if (!planned.refusal) {
      EXPECT_EQ(Describe(AtOrigin(planned.after)), Describe(s.expected)) << s.name;
    }
  }
  int failures = 0;
  for (std::uint32_t seed = 1; seed <= count && failures < 5; ++seed) {
    const GeneratedDesktop desktop = GenerateDesktop(seed, units, scales);
    const Planned planned = planner(desktop);
    const Box grown = NewBox(desktop, units);
    const std::vector<Box> before = desktop.Boxes();
    const std::string broken = !planned.refusal
                                   ? BrokenPromises(before, 0, grown.width, grown.height, planned.after)
                                   : "refused: " + planned.refusal->reason;
    if (!broken.empty()) {
      ++failures;
      ADD_FAILURE() << "seed " << seed << ": " << broken << "\n  before " << Describe(before) << "\n  after  "
                    << Describe(planned.after);
    }
  }
}

// Requests every planner refuses, written once, with the answer every one
// gives: the same result in the same words, and the same order (the state,
// then the size, then the device, then its modes). `scaled`: the case needs
// a compositor that holds scales (RandR has none).
struct RefusalScenario {
  const char* name;
  GeneratedDesktop desktop;
  Answer expected;
  bool scaled = false;
};

inline std::vector<RefusalScenario> RefusalScenarios() {
  const auto desktop = [](std::uint32_t width, std::uint32_t height, bool firstOff = false, double scale = 1.0) {
    GeneratedMonitor first = At(1920, 1080, 0, 0);
    first.off = firstOff;
    GeneratedMonitor second = At(1280, 1024, 1920, 0);
    second.scale = scale;
    GeneratedDesktop d;
    d.monitors = {first, second};
    d.newWidth = width;
    d.newHeight = height;
    return d;
  };
  const Answer uncarried = BadMode(std::string(kUncarried)), off = BadMode(std::string(kOff)),
               unlisted = BadMode(std::string(kNoSuchMode));
  const Answer inconsistent = Failed("the server's state does not hold together");
  return {
      {"zero_size", desktop(0, 0), uncarried},
      {"past_the_largest", desktop(4294967295u, 768), uncarried},
      {"unlisted", desktop(1366, 768), unlisted},
      {"off", desktop(1024, 768, true), off},
      {"size_before_off", desktop(0, 768, true), uncarried},
      {"off_before_unlisted", desktop(1366, 768, true), off},
      {"scale_no_compositor_holds", desktop(1024, 768, false, 0.0), inconsistent, true},
      {"state_before_size", desktop(0, 0, true, std::nan("")), inconsistent, true},
  };
}

// Runs `planner` on every refusal scenario: the result and its words (for
// a state that does not hold together, the words before the server's own
// detail).
inline void ExpectSameRefusals(const DesktopPlanner& planner, bool holdsScales) {
  for (const RefusalScenario& s : RefusalScenarios()) {
    if (s.scaled && !holdsScales) continue;
    const Planned planned = planner(s.desktop);
    ASSERT_TRUE(planned.refusal) << s.name << " was planned";
    EXPECT_EQ(planned.refusal->result, s.expected.result) << s.name << ": " << planned.refusal->reason;
    EXPECT_EQ(planned.refusal->reason.substr(0, s.expected.reason.size()), s.expected.reason) << s.name;
  }
}

}  // namespace vantrel::monitors::test
