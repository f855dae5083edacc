/*
 * Looks at a host X server's screen to locate a window by its drawing. TakeScreenshot copies the
 * root window into plain pixels, FindBlueFrame searches them for the frame, and SettledWindow
 * repeats that search until two results agree, after parking the pointer at OutputCorner. Each
 * function that reads the screen opens its own display connection and closes it on return, so no
 * state is kept between calls.
 */
#include "HostScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "Process.h"

namespace vantrel::mutter::test {
namespace {

struct CloseDisplay {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
struct FreeX {
  void operator()(Window* p) const { XFree(p); }
};
struct DestroyImage {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

constexpr std::uint32_t kBlue = 0x0000FF, kWhite = 0xFFFFFF;

}  // namespace

Screenshot TakeScreenshot(const std::string& name) {
  Screenshot shot;
  const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(name.c_str()));
  if (!display) return shot;
  const int screen = DefaultScreen(display.get());
  const int width = DisplayWidth(display.get(), screen), height = DisplayHeight(display.get(), screen);
  const std::unique_ptr<XImage, DestroyImage> image(
      XGetImage(display.get(), RootWindow(display.get(), screen), 0, 0, static_cast<unsigned>(width),
                static_cast<unsigned>(height), AllPlanes, ZPixmap));
  // With these masks a pixel value already reads as 0xRRGGBB and needs no shifting. Another layout
  // gives the same empty shot as a failed capture.
  if (!image || image->red_mask != 0xFF0000 || image->green_mask != 0xFF00 || image->blue_mask != 0xFF)
    return shot;
  shot.width = width;
  shot.height = height;
  shot.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      shot.rgb[static_cast<std::size_t>(y * width + x)] =
          static_cast<std::uint32_t>(XGetPixel(image.get(), x, y)) & 0xFFFFFFu;
  return shot;
}

namespace {

// The whole frame blue; inside it Panel3's raised bevel: its top-left corner
// white (button highlight), the other three in neither colour of the frame
// (button shadow takes them).
bool FrameAt(const Screenshot& shot, int left, int top, int width, int height) {
  // Both are inclusive: a frame 5 wide at left 10 ends at column 14. The search keeps left and top
  // from being negative, so the far edges are what needs checking.
  const int right = left + width - 1, bottom = top + height - 1;
  if (right >= shot.width || bottom >= shot.height) return false;
  for (int x = left; x <= right; ++x)
    if (shot.At(x, top) != kBlue || shot.At(x, bottom) != kBlue) return false;
  for (int y = top; y <= bottom; ++y)
    if (shot.At(left, y) != kBlue || shot.At(right, y) != kBlue) return false;
  const auto shadow = [](std::uint32_t pixel) { return pixel != kBlue && pixel != kWhite; };
  return shot.At(left + 1, top + 1) == kWhite && shadow(shot.At(right - 1, top + 1)) &&
         shadow(shot.At(left + 1, bottom - 1)) && shadow(shot.At(right - 1, bottom - 1));
}

}  // namespace

std::optional<HostPoint> OutputCorner(const std::string& hostDisplay) {
  const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(hostDisplay.c_str()));
  if (!display) return std::nullopt;
  const int screen = DefaultScreen(display.get());
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display.get(), RootWindow(display.get(), screen), &root, &parent, &children, &count))
    return std::nullopt;
  // Xlib allocates the child list, and the caller must release it with XFree.
  const std::unique_ptr<Window, FreeX> owned(children);
  std::optional<HostPoint> corner;
  long largest = 0;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display.get(), children[i], &a) || a.map_state != IsViewable) continue;
    // Of equally large windows the first listed stays, and one without area is never taken.
    if (static_cast<long>(a.width) * a.height <= largest) continue;
    largest = static_cast<long>(a.width) * a.height;
    // Clipped before the 1 comes off: a window at x 100, 1920 wide, on a screen 1280 wide gives
    // min(2020, 1280) - 1 = 1279.
    corner = HostPoint{std::min(a.x + a.width, DisplayWidth(display.get(), screen)) - 1,
                       std::min(a.y + a.height, DisplayHeight(display.get(), screen)) - 1};
  }
  return corner;
}

std::optional<HostPoint> FindBlueFrame(const std::string& hostDisplay, int width, int height) {
  const Screenshot shot = TakeScreenshot(hostDisplay);
  // Row by row from the top, so the highest match wins, then the leftmost. The single pixel test
  // spares most positions the walk round the frame. An empty screenshot leaves the loop without a
  // pass and yields nothing.
  for (int y = 0; y + height <= shot.height; ++y)
    for (int x = 0; x + width <= shot.width; ++x)
      if (shot.At(x, y) == kBlue && FrameAt(shot, x, y, width, height)) return HostPoint{x, y};
  return std::nullopt;
}

std::optional<HostPoint> SettledWindow(const std::string& hostDisplay, const std::string& xdotool, int width,
                                       int height) {
  // The pointer goes first: its image over the frame would spoil the pixel comparison in the
  // searches below.
  const std::optional<HostPoint> corner = OutputCorner(hostDisplay);
  if (!corner ||
      !vantrel::test::Run({xdotool, "mousemove", std::to_string(corner->x), std::to_string(corner->y)},
                          {"DISPLAY=" + hostDisplay})
           .Succeeded())
    return std::nullopt;
  std::optional<HostPoint> found;
  const bool settled = vantrel::test::WaitFor(
      [&] {
        const std::optional<HostPoint> first = FindBlueFrame(hostDisplay, width, height);
        if (!first) return false;
        std::this_thread::sleep_for(std::chrono::seconds(1));
        // `found` is empty when the frame has vanished in the meantime, which differs from `first`
        // and so makes the wait go on.
        found = FindBlueFrame(hostDisplay, width, height);
        return found == first;
      },
      std::chrono::seconds(60));
  // After a timeout `found` may still hold a position from a window on the move, so it is dropped.
  return settled ? found : std::nullopt;
}

}  // namespace vantrel::mutter::test
