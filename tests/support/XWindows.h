#pragma once
// What a user's X server shows of a program's windows, read with a connection
// of the test's own, and the close request a window manager would send.

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::test {

struct ShownWindow {
  unsigned long id;
  int x, y;  // on the root window
  int width, height;
};

// The viewable top-level windows whose _NET_WM_NAME (or WM_NAME) is `title`.
std::vector<ShownWindow> WindowsTitled(const std::string& display, const std::string& title);

// The window's pixels as 0xRRGGBB, row by row.
struct WindowPixels {
  int width, height;
  std::vector<std::uint32_t> rgb;
  std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y * width + x)]; }
};
WindowPixels ReadPixels(const std::string& display, unsigned long window);

// What the window asks of a window manager: the functions and decorations of
// _MOTIF_WM_HINTS (MWM_FUNC_*, MWM_DECOR_*; empty when unset), and whether
// WM_NORMAL_HINTS fix its size.
struct ManagerHints {
  bool motifSet = false;
  unsigned long functions = 0;
  unsigned long decorations = 0;
  bool fixedSize = false;
};
ManagerHints ReadManagerHints(const std::string& display, unsigned long window);

// Moves a top-level window, as the user would with a window manager.
void MoveWindow(const std::string& display, unsigned long window, int x, int y);

// The window that has the server's input focus (None, PointerRoot: 0, 1).
unsigned long FocusedWindow(const std::string& display);

// Asks the window to close (WM_DELETE_WINDOW), as its close box does.
void RequestClose(const std::string& display, unsigned long window);

}  // namespace vantrel::test
