// The title bar Qt draws over the real program on GNOME's Wayland session:
// nested Mutter (which draws none for Wayland clients), with the settings a
// GNOME session's portal gives (settings_portal.py: GNOME's default button
// layout), the window's screenshot saved, and the buttons at the bar's ends
// counted from its pixels. The window asks for the close box only.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <tuple>
#include <utility>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "HostScreen.h"
#include "MutterRig.h"
#include "Process.h"

namespace vantrel::mutter::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vantrel::test::Spawn;
using vantrel::test::WaitExit;
using vantrel::test::WaitFor;

// The window with its frame.
constexpr int kWindowWidth = 476, kWindowHeight = 270;
// How far from either end of the bar a button may stand: the title is centred,
// well inside.
constexpr int kEndWidth = 110;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }
int Distance(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (const int shift : {0, 8, 16}) most = std::max(most, std::abs(Channel(a, shift) - Channel(b, shift)));
  return most;
}
bool Grey(std::uint32_t rgb) {
  return std::abs(Channel(rgb, 16) - Channel(rgb, 8)) < 16 && std::abs(Channel(rgb, 8) - Channel(rgb, 0)) < 16;
}

// A run of columns of the bar with something drawn in them.
struct Mark {
  int left = 0, right = 0;  // columns, inclusive
  bool grey = true;         // nothing but greys: a button's face or glyph, not the window's icon
  std::string glyph;        // "close" for a cross, else "other"
};

// What is drawn in the bar's rows `top`..`bottom` between columns `left` and
// `right`, against the colour most of it has.
std::vector<Mark> MarksIn(const Screenshot& shot, int left, int right, int top, int bottom) {
  std::map<std::uint32_t, int> counts;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) ++counts[shot.At(x, y)];
  std::uint32_t ground = 0;
  int most = 0;
  for (const auto& [colour, count] : counts)
    if (count > most) std::tie(ground, most) = std::tie(colour, count);
  const auto inked = [&](int x, int y) { return Distance(shot.At(x, y), ground) > 10; };
  const auto dark = [&](int x, int y) { return Distance(shot.At(x, y), ground) > 0x50; };

  std::vector<Mark> marks;
  for (int x = left; x <= right; ++x) {
    bool column = false;
    for (int y = top; y <= bottom && !column; ++y) column = inked(x, y);
    if (!column) continue;
    if (marks.empty() || x - marks.back().right > 2) marks.push_back({x, x, true, {}});
    marks.back().right = x;
  }
  for (Mark& m : marks) {
    // The glyph: its dark strokes' box; a cross is ink in the middle and at
    // the four corners, none in the middle of the top edge.
    int gl = m.right, gr = m.left, gt = bottom, gb = top;
    for (int y = top; y <= bottom; ++y)
      for (int x = m.left; x <= m.right; ++x) {
        if (inked(x, y) && !Grey(shot.At(x, y))) m.grey = false;
        if (dark(x, y)) gl = std::min(gl, x), gr = std::max(gr, x), gt = std::min(gt, y), gb = std::max(gb, y);
      }
    const auto near = [&](int cx, int cy) {
      for (int y = cy - 2; y <= cy + 2; ++y)
        for (int x = cx - 2; x <= cx + 2; ++x)
          if (x >= gl && x <= gr && y >= gt && y <= gb && dark(x, y)) return true;
      return false;
    };
    const int mx = (gl + gr) / 2, my = (gt + gb) / 2;
    const bool cross = gr - gl >= 5 && gb - gt >= 5 && dark(mx, my) && near(gl, gt) && near(gr, gt) &&
                       near(gl, gb) && near(gr, gb) && !dark(mx, gt) && !dark(mx, gt + 1);
    m.glyph = cross ? "close" : "other";
  }
  return marks;
}

class TitleBar : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = MutterRig::Unsupported(); !why.empty()) GTEST_SKIP() << why;
    std::string error;
    rig_ = MutterRig::Start(1, error);
    ASSERT_NE(rig_, nullptr) << error;
    const std::vector<std::string> bus = {"DBUS_SESSION_BUS_ADDRESS=" + rig_->BusAddress()};
    const fs::path ready = rig_->RuntimeDir() + "/portal.out";
    portal_ = Spawn({VANTREL_PYTHON, VANTREL_SETTINGS_PORTAL}, bus,
                    {"/dev/null", ready.string(), rig_->RuntimeDir() + "/portal.err"});
    ASSERT_TRUE(WaitFor([&] { return ReadFile(ready).find("ready") != std::string::npos; }, 30s))
        << "the settings portal did not start: " << ReadFile(rig_->RuntimeDir() + "/portal.err");
    std::vector<std::string> env = rig_->ClientEnvironment();
    env.insert(env.end(), {"DISPLAY=", "QT_QPA_PLATFORM=", "XDG_CURRENT_DESKTOP=GNOME",
                           "XDG_SESSION_TYPE=wayland", "LSAN_OPTIONS=suppressions=" VANTREL_LSAN_SUPPRESSIONS});
    program_ = Spawn({VANTREL_PROGRAM}, env, {"/dev/null", "", rig_->RuntimeDir() + "/vantrel.err"});
    ASSERT_GT(program_, 0);
  }

  void TearDown() override {
    for (pid_t pid : {program_, portal_})
      if (pid > 0) {
        kill(pid, SIGKILL);
        WaitExit(pid);
      }
    rig_.reset();
  }

  std::unique_ptr<MutterRig> rig_;
  pid_t portal_ = -1, program_ = -1;
};

TEST_F(TitleBar, ShowsTheCloseBoxOnly) {
  // The window's frame where it stays, the pointer away from it (Mutter
  // draws it in the output), once its decoration is drawn.
  const std::optional<HostPoint> frame =
      SettledWindow(rig_->HostDisplay(), VANTREL_XDOTOOL, kWindowWidth, kWindowHeight);
  ASSERT_TRUE(frame) << "the window never showed: " << ReadFile(rig_->RuntimeDir() + "/vantrel.err");
  ASSERT_GE(frame->y, 40) << "no room for a title bar above the window";

  // The window with its bar, for the eye (ImageMagick's import).
  const std::string picture = VANTREL_PICTURE_DIR "/title-bar-mutter" + std::to_string(VANTREL_MUTTER_MAJOR) + ".png";
  const std::string crop = std::to_string(kWindowWidth + 24) + "x" + std::to_string(kWindowHeight + 64) + "+" +
                           std::to_string(frame->x - 12) + "+" + std::to_string(frame->y - 52);
  EXPECT_TRUE(vantrel::test::Run({VANTREL_IMPORT, "-display", rig_->HostDisplay(), "-window", "root", "-crop", crop,
                                  "+repage", picture})
                  .Succeeded());

  // The bar's rows between its edge and the window's content, at both ends.
  const Screenshot shot = TakeScreenshot(rig_->HostDisplay());
  const int top = frame->y - 26, bottom = frame->y - 6, right = frame->x + kWindowWidth - 1;
  std::vector<Mark> buttons;
  std::string seen;
  for (const auto& [from, to] : {std::pair{frame->x, frame->x + kEndWidth}, std::pair{right - kEndWidth, right}})
    for (const Mark& m : MarksIn(shot, from, to, top, bottom)) {
      seen += " [" + std::to_string(m.left - frame->x) + ".." + std::to_string(m.right - frame->x) + " " +
              (m.grey ? m.glyph : std::string("icon")) + "]";
      if (m.grey && m.right - m.left >= 6) buttons.push_back(m);
    }
  std::cout << "title bar, Mutter " << VANTREL_MUTTER_MAJOR << ", Qt " << VANTREL_QT_VERSION << ":" << seen
            << "; picture " << picture << "\n";
  if (buttons.size() == 3 && std::string_view(VANTREL_QT_VERSION) < "6.5")
    GTEST_SKIP() << "Qt " VANTREL_QT_VERSION " draws minimise, maximise and close on Wayland whatever the window "
                    "asks: its one decoration (bradient) reads neither the window's flags nor the desktop's button "
                    "layout; see "
                 << picture;
  ASSERT_EQ(buttons.size(), 1u) << "title-bar buttons (columns from the window's left edge):" << seen;
  EXPECT_EQ(buttons[0].glyph, "close") << seen;
}

}  // namespace
}  // namespace vantrel::mutter::test
