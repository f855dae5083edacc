#pragma once
// Small RandR configurations for tests that need no server, each named for
// the situation it sets up.

#include "RandrScreen.h"

namespace vantrel::x11::test {

// Mode ids of the fixtures.
inline constexpr RandrId k1024x768At60 = 1;
inline constexpr RandrId k1920x1080At60 = 2;
inline constexpr RandrId k1920x1080At50 = 3;
inline constexpr RandrId k1920x1080At75 = 4;
inline constexpr RandrId k1280x720Interlaced = 5;
inline constexpr RandrId k800x600At60 = 6;
inline constexpr RandrId k2560x1440At50 = 7;
inline constexpr RandrId k1280x1024At60 = 8;

inline constexpr RandrId kFirstCrtc = 0x40;
inline constexpr RandrId kIdleCrtc = 0x41;
inline constexpr RandrId kFirstOutput = 0x50;
inline constexpr RandrId kSecondOutput = 0x51;

// One output, "DP-1", on the first CRTC at 1024x768 60 Hz; a second CRTC idle;
// a second output "HDMI-1" connected to nothing.
inline RandrScreen SingleOutput() {
  RandrScreen screen;
  screen.modes = {{k1024x768At60, 1024, 768, 60.0, false},
                  {k1920x1080At60, 1920, 1080, 60.0, false},
                  {k1920x1080At50, 1920, 1080, 50.0, false},
                  {k1920x1080At75, 1920, 1080, 75.0, false},
                  {k1280x720Interlaced, 1280, 720, 60.0, true},
                  {k800x600At60, 800, 600, 60.0, false},
                  {k2560x1440At50, 2560, 1440, 50.0, false},
                  {k1280x1024At60, 1280, 1024, 60.0, false}};
  screen.outputs = {{kFirstOutput, "DP-1",
                     {k1024x768At60, k1920x1080At60, k1920x1080At50, k1920x1080At75,
                      k1280x720Interlaced, k800x600At60, k2560x1440At50},
                     1},
                    {kSecondOutput, "HDMI-1", {k1024x768At60, k1280x1024At60}, 0}};
  screen.crtcs = {{kFirstCrtc, 0, 0, {1024, 768}, k1024x768At60, 1, {kFirstOutput}},
                  {kIdleCrtc, 0, 0, {0, 0}, kNoMode, 1, {}}};
  screen.size = {1024, 768};
  screen.minSize = {64, 64};
  screen.maxSize = {8192, 8192};
  return screen;
}

// SingleOutput with "HDMI-1" on the second CRTC, 1280x1024 to the right.
inline RandrScreen TwoOutputsSideBySide() {
  RandrScreen screen = SingleOutput();
  screen.crtcs[1] = {kIdleCrtc, 1024, 0, {1280, 1024}, k1280x1024At60, 1, {kSecondOutput}};
  screen.size = {2304, 1024};
  return screen;
}

// TwoOutputsSideBySide the other way round: "HDMI-1" on the left at 0,0,
// "DP-1" (on the first CRTC) beside it at 1280,0.
inline RandrScreen LeftOfTheDevice() {
  RandrScreen screen = TwoOutputsSideBySide();
  screen.crtcs[1].x = 0;
  screen.crtcs[0].x = 1280;
  return screen;
}

}  // namespace vantrel::x11::test
