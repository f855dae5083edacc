// The real program on an Xorg dummy server of the test's own: one window,
// centred, drawn as defined; real clicks (xdotool, through XTEST) switch the
// server's mode, read back from the server; double-clicks hand the address to
// the desktop's opener (a recording xdg-open); closing ends it with 0.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Presets.h"
#include "Process.h"
#include "ServerState.h"
#include "WindowTitle.h"
#include "XWindows.h"
#include "XorgServer.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using x11::test::ReadOutput;
using x11::test::ReadScreen;
using x11::test::XorgServer;

const std::string kTitle = kWindowTitle;

// Waits, generously, for `done`; false when it never comes.
bool WaitFor(const std::function<bool()>& done) { return test::WaitFor(done, std::chrono::seconds(30)); }

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    server = XorgServer::StartDummy(error).release();
    ASSERT_NE(server, nullptr) << error;
    work = fs::temp_directory_path() / ("vantrel-qt-program-" + std::to_string(getpid()));
    fs::create_directories(work);
    // The desktop's opener: records its arguments.
    const fs::path opener = work / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$VANTREL_URL_LOG\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    // Arguments the toolkit would obey if it were given them: ignored.
    program = Spawn({VANTREL_PROGRAM, "-platform", "offscreen", "--help"},
                    {"DISPLAY=" + Display(), "PATH=" + work.string() + ":" + (path ? path : "/usr/bin:/bin"),
                     "VANTREL_URL_LOG=" + (work / "urls.log").string(),
                     "LSAN_OPTIONS=suppressions=" VANTREL_LSAN_SUPPRESSIONS, "QT_QPA_PLATFORM=xcb"});
    ASSERT_GT(program, 0) << "cannot start " VANTREL_PROGRAM;
  }

  static void TearDownTestSuite() {
    if (program > 0) {
      kill(program, SIGKILL);
      WaitExit(program);
    }
    delete server;
    server = nullptr;
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }

  static const std::string& Display() { return server->DisplayName(); }

  // The program's one window, once it shows.
  static ShownWindow TheWindow() {
    std::vector<ShownWindow> found;
    EXPECT_TRUE(WaitFor([&] { return !(found = WindowsTitled(Display(), kTitle)).empty(); }))
        << "no window titled " << kTitle;
    if (found.size() != 1) throw std::runtime_error(std::to_string(found.size()) + " windows");
    return found[0];
  }

  static Exit Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), VANTREL_XDOTOOL);
    return test::Run(args, {"DISPLAY=" + Display()});
  }

  static void ClickAt(unsigned long window, int x, int y, int clicks) {
    const Exit xdotool = Xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x),
                                  std::to_string(y), "click", "--repeat", std::to_string(clicks), "--delay",
                                  "60", "1"});
    ASSERT_TRUE(xdotool.exited);
    ASSERT_EQ(xdotool.code, 0);
  }

  static bool ModeIs(std::uint32_t width, std::uint32_t height) {
    const auto crtc = ReadOutput(Display(), "DUMMY0");
    return crtc && crtc->width == width && crtc->height == height;
  }

  static inline XorgServer* server = nullptr;
  static inline fs::path work;
  static inline pid_t program = 0;
};

// Tests of one program run, in order.

TEST_F(ProgramTest, ShowsOneWindowCentredOnTheScreen) {
  ASSERT_FALSE(ModeIs(800, 600));
  const ShownWindow window = TheWindow();
  EXPECT_EQ(WindowsTitled(Display(), kTitle).size(), 1u);
  EXPECT_EQ(window.width, 476);
  EXPECT_EQ(window.height, 270);
  const auto screen = ReadScreen(Display());
  EXPECT_EQ(window.x, (static_cast<int>(screen.width) - 476) / 2);
  EXPECT_EQ(window.y, (static_cast<int>(screen.height) - 270) / 2);
}

// What a window manager is told: move, resize and close, a title bar with
// the system menu and no minimise or maximise box; no fixed size.
TEST_F(ProgramTest, OffersOnlyTheCloseBoxAndResizing) {
  const ManagerHints hints = ReadManagerHints(Display(), TheWindow().id);
  ASSERT_TRUE(hints.motifSet);
  constexpr unsigned long kResize = 2, kMove = 4, kMinimize = 8, kMaximize = 16, kClose = 32;
  EXPECT_EQ(hints.functions, kResize | kMove | kClose);
  EXPECT_EQ(hints.functions & (kMinimize | kMaximize), 0u);
  constexpr unsigned long kBorder = 2, kResizeHandle = 4, kTitleBar = 8, kMenu = 16;
  EXPECT_EQ(hints.decorations, kBorder | kResizeHandle | kTitleBar | kMenu);
  EXPECT_FALSE(hints.fixedSize);
}

TEST_F(ProgramTest, DrawsTheBlueFrameOnWhite) {
  const ShownWindow window = TheWindow();
  WindowPixels pixels{};
  // The first frame may still be on its way.
  ASSERT_TRUE(WaitFor([&] {
    pixels = ReadPixels(Display(), window.id);
    return pixels.At(0, 0) == 0x0000FFu && pixels.At(8, 8) == 0xFFFFFFu;
  }));
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {200, 0}, {475, 100}, {200, 269}, {0, 100}})
    EXPECT_EQ(pixels.At(x, y), 0x0000FFu) << x << "," << y;
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {8, 8}, {236, 40}, {240, 185}, {470, 265}})
    EXPECT_EQ(pixels.At(x, y), 0xFFFFFFu) << x << "," << y;
}

// The presets' captions are drawn in Arial Narrow or its metric twin: each
// caption's ink spans what that face's advance widths give at 24 pixels, less
// the side bearings of its first and last figures (two pixels at most). A
// stand-in of ordinary width (what fontconfig gives where no narrow face is
// installed: a sans or a CJK face) draws each a fifth wider or more.
TEST_F(ProgramTest, DrawsThePresetsInTheNarrowFace) {
  const ShownWindow window = TheWindow();
  constexpr int kEdge = 4;
  const auto dark = [](std::uint32_t p) {
    return ((p >> 16) & 0xFFu) < 0x60u && ((p >> 8) & 0xFFu) < 0x60u && (p & 0xFFu) < 0x60u;
  };
  WindowPixels pixels{};
  // The first frame may still be on its way: the frame drawn, and every
  // button's face inside its edges.
  ASSERT_TRUE(WaitFor([&] {
    pixels = ReadPixels(Display(), window.id);
    if (pixels.At(0, 0) != 0x0000FFu || pixels.At(8, 8) != 0xFFFFFFu) return false;
    for (const Preset& c : kPresets)
      if (dark(pixels.At(c.left + kEdge, c.top + kEdge)) ||
          dark(pixels.At(c.left + kPresetButtonWidth - kEdge, c.top + kPresetButtonHeight - kEdge)))
        return false;
    return true;
  }));
  for (const Preset& c : kPresets) {
    SCOPED_TRACE(c.caption);
    // Arial Narrow's advance widths in 2048ths of the em: figures 933, the
    // space 467, "x" 840.
    int units = 0;
    for (const char* ch = c.caption; *ch; ++ch) units += *ch == ' ' ? 467 : *ch == 'x' ? 840 : 933;
    const double advance = units * 24.0 / 2048.0;
    // The first and last columns holding dark text pixels, inside the
    // button's edges.
    int first = -1, last = -1;
    for (int x = c.left + kEdge; x < c.left + kPresetButtonWidth - kEdge; ++x)
      for (int y = c.top + kEdge; y < c.top + kPresetButtonHeight - kEdge; ++y)
        if (dark(pixels.At(x, y))) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    ASSERT_GE(first, 0) << "no text drawn";
    const int ink = last - first + 1;
    EXPECT_GE(ink, advance - 4) << "drawn " << ink << " pixels wide: not the narrow face";
    EXPECT_LE(ink, advance + 1) << "drawn " << ink << " pixels wide: not the narrow face";
  }
}

TEST_F(ProgramTest, DoubleClicksOnLogoAndAddressOpenTheSite) {
  const ShownWindow window = TheWindow();
  const fs::path log = work / "urls.log";
  ClickAt(window.id, 129, 220, 2);  // the text line: nothing
  ClickAt(window.id, 32, 230, 1);   // the logo, once: nothing
  ClickAt(window.id, 32, 230, 2);   // the logo
  ASSERT_TRUE(WaitFor([&] { return Lines(log).size() >= 1; }));
  ClickAt(window.id, 129, 252, 2);  // the address
  ASSERT_TRUE(WaitFor([&] { return Lines(log).size() >= 2; }));
  EXPECT_EQ(Lines(log), std::vector<std::string>(2, "http://www.zorvik.example/"));
}

TEST_F(ProgramTest, EachPresetSwitchesDisplayZero) {
  const ShownWindow window = TheWindow();
  // Small modes shrink the screen: keep the window where it can be clicked.
  MoveWindow(Display(), window.id, 0, 0);
  for (const Preset& p : kPresets) {
    SCOPED_TRACE(p.caption);
    ClickAt(window.id, CentreX(p), CentreY(p), 1);
    EXPECT_TRUE(WaitFor([&] { return ModeIs(p.width, p.height); }));
  }
}

TEST_F(ProgramTest, ClosingEndsTheProgramAndKeepsTheMode) {
  const ShownWindow window = TheWindow();
  RequestClose(Display(), window.id);
  const std::optional<Exit> ended = WaitExit(program, std::chrono::seconds(30));
  ASSERT_TRUE(ended.has_value()) << "still running";
  program = 0;
  EXPECT_TRUE(ended->exited);
  EXPECT_EQ(ended->code, 0);
  EXPECT_TRUE(ModeIs(2560, 1440));
  EXPECT_TRUE(WindowsTitled(Display(), kTitle).empty());
  EXPECT_EQ(Lines(work / "urls.log").size(), 2u);
}

}  // namespace
}  // namespace vantrel::test
