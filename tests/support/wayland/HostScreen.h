#pragma once
// The nested desktop as the host X server shows it: Mutter draws its
// monitors into a window on the host display, so a screenshot of the host's
// root finds the program's window by its drawing, and clicks there (xdotool
// on the host display) reach the Wayland clients.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::mutter::test {

struct HostPoint {
  int x = 0;
  int y = 0;
  bool operator==(const HostPoint&) const = default;
};

// The host's root window's pixels as 0xRRGGBB, row by row; empty on any
// failure.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
  std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y * width + x)]; }
};
Screenshot TakeScreenshot(const std::string& hostDisplay);

// The top-left corner, on the host's root window, of the program's one-pixel
// pure blue frame (0x0000FF) around its white client area, `width` x `height`
// with the frame; nothing when no such frame shows whole on the host screen.
std::optional<HostPoint> FindBlueFrame(const std::string& hostDisplay, int width, int height);

// The bottom-right pixel of Mutter's output as the host screen shows it (of
// the largest window on the host's root, clipped to the screen). Mutter 48
// draws the pointer inside its output, over the windows there, and leaves it
// where it was when the host's pointer goes out; a pointer put on this pixel
// draws its image past the edge, over no window shown whole.
std::optional<HostPoint> OutputCorner(const std::string& hostDisplay);

// The blue frame's corner (FindBlueFrame) once the window shows and stays put
// for a second (the compositor may still be placing it, or drawing its
// decoration), with the host's pointer moved by `xdotool` to OutputCorner,
// out of the way; nothing when it does not within a minute.
std::optional<HostPoint> SettledWindow(const std::string& hostDisplay, const std::string& xdotool, int width,
                                       int height);

}  // namespace vantrel::mutter::test
