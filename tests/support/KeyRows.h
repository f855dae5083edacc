#pragma once
// The keyboard as the tests of the real Linux program measure it, on X11 and
// on Wayland alike: rows of keys and mouse presses made from a fresh start,
// what then has the focus and the default look, and the preset that the last
// key presses; and the looks of the six preset buttons read from the window's
// pixels.

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Presets.h"
#include "XWindows.h"

namespace vantrel::test {

// The text line: no handler, takes no focus; where the pointer rests.
inline constexpr int kTextLineX = 271;
inline constexpr int kTextLineY = 220;

// A key (by its X keysym name; "shift+Tab" holds Shift, "ctrl+" and "alt+"
// likewise), or a press of the left button on a preset button, let go over
// the text line (so no click).
struct KeyStep {
  enum Kind { kKey, kMousePress } kind;
  const char* what;  // the key, or the button's caption
};

struct KeyRow {
  const char* name;
  std::vector<KeyStep> steps;
  const char* focus;    // the button with the focus after the steps
  const char* look;     // the button drawn as the default then
  const char* lastKey;  // then pressed
  const char* pressed;  // the preset it presses
};

inline void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }

inline const std::vector<KeyRow>& KeyRows() {
  static const std::vector<KeyRow> rows = {
      {"fresh start, Return", {}, "800 x 600", "800 x 600", "Return", "800 x 600"},
      {"fresh start, Space", {}, "800 x 600", "800 x 600", "space", "800 x 600"},
      {"Tab, Shift+Tab, Return",
       {{KeyStep::kKey, "Tab"}, {KeyStep::kKey, "shift+Tab"}},
       "800 x 600", "800 x 600", "Return", "800 x 600"},
      {"Tab, mouse press on 800 x 600, Return",
       {{KeyStep::kKey, "Tab"}, {KeyStep::kMousePress, "800 x 600"}},
       "800 x 600", "800 x 600", "Return", "800 x 600"},
      {"Tab, Tab, Escape, Return",
       {{KeyStep::kKey, "Tab"}, {KeyStep::kKey, "Tab"}, {KeyStep::kKey, "Escape"}},
       "1280 x 720", "1280 x 720", "Return", "1280 x 720"},
      // Enter presses only alone, as the classic library's buttons do.
      {"Shift+Return, Ctrl+Return, Alt+Return, Return",
       {{KeyStep::kKey, "shift+Return"}, {KeyStep::kKey, "ctrl+Return"}, {KeyStep::kKey, "alt+Return"}},
       "800 x 600", "800 x 600", "Return", "800 x 600"},
      {"Tab, Tab, mouse press on 2560 x 1440, Space",
       {{KeyStep::kKey, "Tab"}, {KeyStep::kKey, "Tab"}, {KeyStep::kMousePress, "2560 x 1440"}},
       "2560 x 1440", "2560 x 1440", "space", "2560 x 1440"},
  };
  return rows;
}

// The centre of the preset button with this caption in the window.
inline std::pair<int, int> CentreOf(const std::string& caption) {
  const Preset* p = FindPreset(caption);
  return p != nullptr ? std::pair{CentreX(*p), CentreY(*p)} : std::pair{-1, -1};
}

// Which buttons differ from the plain look, as Qt's Fusion style draws them:
// the focused button's (and the default one's) outline in the highlight
// colour, the default button's face tinted with it. A plain button is what
// most of the six look like; the captions of those that differ, joined with
// ", ", or "none".
struct ButtonLooks {
  std::string outlined;
  std::string tinted;
};

inline ButtonLooks ReadButtonLooks(const WindowPixels& pixels, int originX = 0, int originY = 0) {
  const auto at = [&](int x, int y) -> std::uint32_t {
    x += originX;
    y += originY;
    return x >= 0 && y >= 0 && x < pixels.width && y < pixels.height ? pixels.At(x, y) : 0xFF000000u;
  };
  // Left of the caption, half-way down: the outline's first pixels and the face.
  std::vector<std::vector<std::uint32_t>> outlines, faces;
  for (const Preset& b : kPresets) {
    const int y = CentreY(b);
    outlines.push_back({at(b.left, y), at(b.left + 1, y), at(b.left + 2, y)});
    faces.push_back({at(b.left + 8, y), at(b.left + 10, y - 10), at(b.left + 10, y + 10)});
  }
  const auto differing = [](const std::vector<std::vector<std::uint32_t>>& samples) {
    std::map<std::vector<std::uint32_t>, int> counts;
    for (const auto& s : samples) ++counts[s];
    auto plain = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
      if (it->second > plain->second) plain = it;
    std::string names;
    for (std::size_t i = 0; i < samples.size(); ++i)
      if (samples[i] != plain->first) names += (names.empty() ? "" : ", ") + std::string(kPresets[i].caption);
    return names.empty() ? std::string("none") : names;
  };
  return {differing(outlines), differing(faces)};
}

}  // namespace vantrel::test
