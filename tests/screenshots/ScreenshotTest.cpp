// The pictures software centres show of Vantrel (res/screenshots, named in
// its metainfo) taken again from the real program's window as it first
// shows, and matched against the kept ones by match_screenshot.sh (or kept
// instead, with VANTREL_REMAKE_SCREENSHOTS=1): on X11, an Xorg dummy server
// with no window manager, the window as the program draws it; on Wayland,
// headless sway, the window floating at its own size in the frame sway draws
// (captured with grim). No pointer: on X11 it rests off the window, sway's
// headless seat has none.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Process.h"
#include "ProgramRig.h"
#include "SwayServer.h"
#include "WindowTitle.h"
#include "XWindows.h"
#include "XorgServer.h"

namespace vantrel::test {
namespace {

using namespace std::chrono_literals;

const std::string kLsan = "LSAN_OPTIONS=suppressions=" VANTREL_LSAN_SUPPRESSIONS;

std::string Taken(const std::string& name) { return VANTREL_TAKEN_DIR "/" + name + ".ppm"; }

// Writes `pixels` as a binary PPM, which ImageMagick reads.
bool WritePpm(const WindowPixels& pixels, const std::string& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "P6\n" << pixels.width << ' ' << pixels.height << "\n255\n";
  for (const std::uint32_t rgb : pixels.rgb) {
    const char bytes[] = {static_cast<char>(rgb >> 16 & 0xFF), static_cast<char>(rgb >> 8 & 0xFF),
                          static_cast<char>(rgb & 0xFF)};
    out.write(bytes, 3);
  }
  return static_cast<bool>(out);
}

// match_screenshot.sh on the kept picture `name` and the one taken; a
// release the kept ones were not made on skips the comparison, saying why.
void Match(const std::string& name) {
  const std::string log = VANTREL_TAKEN_DIR "/" + name + ".log";
  const pid_t pid = Spawn({VANTREL_MATCH, VANTREL_KEPT_DIR "/" + name + ".png", Taken(name)}, {},
                          {"/dev/null", log, log});
  ASSERT_GT(pid, 0) << "cannot run " VANTREL_MATCH;
  const Exit matched = WaitExit(pid);
  std::ifstream in(log);
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (matched.exited && matched.code == 77) GTEST_SKIP() << said;
  if (matched.Succeeded())
    std::cout << said;
  else
    ADD_FAILURE() << said;
}

bool operator==(const WindowPixels& a, const WindowPixels& b) {
  return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

// Reads `read` until two readings half a second apart agree: the window
// drawn in full and settled.
template <typename Read>
auto Settled(Read read) -> decltype(read()) {
  decltype(read()) last = read();
  for (int i = 0; i < 60; ++i) {
    std::this_thread::sleep_for(500ms);
    auto now = read();
    if (now && last && *now == *last) return now;
    last = std::move(now);
  }
  return std::nullopt;
}

TEST(Screenshots, X11) {
  std::string error;
  const std::unique_ptr<x11::test::XorgServer> server = x11::test::XorgServer::StartDummy(error);
  ASSERT_NE(server, nullptr) << error;
  const std::string display = "DISPLAY=" + server->DisplayName();
  // The window opens centred, where the server put the pointer: off it, as
  // it would not light up a button.
  ASSERT_TRUE(test::Run({VANTREL_XDOTOOL, "mousemove", "0", "0"}, {display}).Succeeded());
  const pid_t program = Spawn({VANTREL_PROGRAM}, {display, "QT_QPA_PLATFORM=xcb", kLsan});
  ASSERT_GT(program, 0) << "cannot start " VANTREL_PROGRAM;
  const KilledAtEnd ender(program);
  std::vector<ShownWindow> found;
  ASSERT_TRUE(WaitFor([&] { return (found = WindowsTitled(server->DisplayName(), kWindowTitle)).size() == 1; },
                      30s))
      << "no window titled " << kWindowTitle;
  const std::optional<WindowPixels> pixels = Settled([&]() -> std::optional<WindowPixels> {
    try {
      return ReadPixels(server->DisplayName(), found[0].id);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  });
  ASSERT_TRUE(pixels) << "the window never settled";
  ASSERT_TRUE(WritePpm(*pixels, Taken("x11")));
  Match("x11");
}

TEST(Screenshots, Wayland) {
  using wlroots::test::SwayWindow;
  wlroots::test::SwayServer sway;
  ASSERT_TRUE(sway.Started()) << "sway did not start (needs root, sway, setpriv, python3)";
  // At its own size, as on a floating desktop, not tiled over the output.
  ASSERT_TRUE(sway.Swaymsg({"for_window [app_id=\"^vantrel$\"] floating enable"}));
  const wlroots::test::ProgramClient program(VANTREL_PROGRAM, sway.Socket(), {kLsan});
  ASSERT_TRUE(program.Started()) << "cannot start " VANTREL_PROGRAM;
  const auto frame = [&]() -> std::optional<wlroots::test::SwayBox> {
    for (const SwayWindow& w : sway.Windows())
      if (w.pid == program.Pid()) return w.frame;
    return std::nullopt;
  };
  // The frame as sway shows it, then its pixels, each the same twice.
  const std::optional<wlroots::test::SwayBox> box = Settled(frame);
  ASSERT_TRUE(box) << "the window never showed\n" << program.Errors();
  const std::string region = std::to_string(box->x) + "," + std::to_string(box->y) + " " +
                             std::to_string(box->width) + "x" + std::to_string(box->height);
  const auto grab = [&]() -> std::optional<std::string> {
    const Exit grim = test::Run({VANTREL_GRIM, "-t", "ppm", "-g", region, Taken("wayland")},
                          {"WAYLAND_DISPLAY=" + sway.Socket()});
    if (!grim.Succeeded()) return std::nullopt;
    std::ifstream in(Taken("wayland"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  ASSERT_TRUE(Settled(grab)) << "grim could not read the window, or it never settled";
  ASSERT_EQ(frame(), box) << "the window moved";
  Match("wayland");
}

}  // namespace
}  // namespace vantrel::test
