#pragma once
// One X screen's RandR configuration as plain values: read from the server
// once, then reasoned about without it (and without X headers).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::x11 {

// An RRCrtc, RROutput or RRMode: Xlib's XID is an unsigned long.
using RandrId = unsigned long;
inline constexpr RandrId kNoMode = 0;

// The rotation bits that turn the picture on its side.
inline constexpr std::uint16_t kRotate90 = 2;
inline constexpr std::uint16_t kRotate270 = 8;

struct ScreenSize {
  std::uint32_t width;
  std::uint32_t height;
  bool operator==(const ScreenSize&) const = default;
};

struct RandrMode {
  RandrId id;
  std::uint32_t width;
  std::uint32_t height;
  double rate;       // Hz
  bool interlaced;   // or double-scanned: never chosen
};

struct RandrOutput {
  RandrId id;
  std::string name;
  std::vector<RandrId> modes;     // the first `preferred` of them are preferred
  std::size_t preferred = 0;
};

struct RandrCrtc {
  RandrId id;
  std::int32_t x;
  std::int32_t y;
  ScreenSize size;                // on the screen, after rotation
  RandrId mode;                   // kNoMode when off
  std::uint16_t rotation;
  std::vector<RandrId> outputs;
};

// A CRTC (index into RandrScreen::crtcs), a mode for it and its top-left
// corner on the screen; its rotation and outputs stay as they are.
struct CrtcSetting {
  std::size_t crtc;
  RandrId mode;
  std::int32_t x;
  std::int32_t y;
  friend bool operator==(const CrtcSetting&, const CrtcSetting&) = default;
};

struct RandrScreen {
  std::vector<RandrCrtc> crtcs;   // in the server's order: device N is crtcs[N]
  std::vector<RandrOutput> outputs;
  std::vector<RandrMode> modes;
  ScreenSize size{};              // now
  ScreenSize minSize{};
  ScreenSize maxSize{};
  bool emulated = false;          // Xwayland: mode changes are faked per client
};

}  // namespace vantrel::x11
