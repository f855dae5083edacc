#pragma once
// The window's six preset buttons, for every test: the caption each shows,
// the mode it asks for, its control in the window definition and where it
// stands. Written out here rather than read from res/ufVantrel.dfm: the tests
// hold the definition and the program to this table, so it must not follow a
// change made there.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace vantrel::test {

struct Preset {
  const char* caption;          // "800 x 600"
  std::uint32_t width, height;  // the mode it asks for
  const char* button;           // its control in the window definition
  int left, top;                // its top-left corner in the window's client area at 96 dpi
};

// In Tab order: left, then right, row by row.
inline constexpr Preset kPresets[] = {
    {"800 x 600", 800, 600, "Button2", 17, 17},      {"1024 x 768", 1024, 768, "Button1", 240, 17},
    {"1280 x 720", 1280, 720, "Button3", 17, 72},    {"1280 x 1024", 1280, 1024, "Button4", 240, 72},
    {"1920 x 1080", 1920, 1080, "Button5", 17, 127}, {"2560 x 1440", 2560, 1440, "Button6", 240, 127}};

// Every preset button's size at 96 dpi.
inline constexpr int kPresetButtonWidth = 217;
inline constexpr int kPresetButtonHeight = 49;

// The button's centre in the window's client area at 96 dpi.
constexpr int CentreX(const Preset& p) { return p.left + kPresetButtonWidth / 2; }
constexpr int CentreY(const Preset& p) { return p.top + kPresetButtonHeight / 2; }

// The preset whose caption this is; null when none.
constexpr const Preset* FindPreset(std::string_view caption) {
  for (const Preset& p : kPresets)
    if (caption == p.caption) return &p;
  return nullptr;
}

// The same, looked up when the test compiles: a caption no preset has does
// not compile.
consteval const Preset& PresetCaptioned(std::string_view caption) {
  const Preset* p = FindPreset(caption);
  if (p == nullptr) throw "no preset has this caption";
  return *p;
}

// "800x600": the mode as xrandr and Mutter name it, and a test's name.
inline std::string ModeName(const Preset& p) { return std::to_string(p.width) + "x" + std::to_string(p.height); }

// The caption as the window's controls hold it (UTF-16; the captions are ASCII).
inline std::u16string Caption16(const Preset& p) {
  const std::string_view caption = p.caption;
  return std::u16string(caption.begin(), caption.end());
}

inline void PrintTo(const Preset& p, std::ostream* out) { *out << p.caption; }

}  // namespace vantrel::test
