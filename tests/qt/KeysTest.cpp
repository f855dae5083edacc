// The keyboard in the real program on an Xorg dummy server of the test's own,
// with real keys and mouse presses (xdotool, through XTEST), from a fresh
// start: which preset button then has the default look (read from the
// window's pixels), which preset the last key presses, and which one Space
// presses then, the one with the focus (the server's mode read back). Then a
// caption that does not parse, pressed with Enter: the error box, and the
// focus back on the button after it.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "KeyRows.h"
#include "Process.h"
#include "ServerState.h"
#include "WindowTitle.h"
#include "XWindows.h"
#include "XorgServer.h"

namespace vantrel::test {
namespace {

using namespace std::chrono_literals;
using x11::test::ReadOutput;
using x11::test::XorgServer;

// A mode no preset names: the server's before each row's last key.
constexpr std::uint32_t kNeutralWidth = 960, kNeutralHeight = 600;

bool WaitFor(const std::function<bool()>& done) { return test::WaitFor(done, 20s); }

class KeysOnX11 : public ::testing::TestWithParam<KeyRow> {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    server = XorgServer::StartDummy(error).release();
    ASSERT_NE(server, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void TearDown() override { Stop(); }

  static const std::string& Display() { return server->DisplayName(); }

  // `program` started anew, its window in the screen's corner, the server in
  // the neutral mode, the pointer resting on the text line; the window once
  // it is drawn and has the server's input focus (keys sent before would be
  // lost).
  std::optional<ShownWindow> Start(const char* program) {
    pid_ = Spawn({program}, {"DISPLAY=" + Display(), "QT_QPA_PLATFORM=xcb",
                             "LSAN_OPTIONS=suppressions=" VANTREL_LSAN_SUPPRESSIONS});
    if (pid_ <= 0) return std::nullopt;
    std::vector<ShownWindow> found;
    if (!WaitFor([&] { return (found = WindowsTitled(Display(), kWindowTitle)).size() == 1; })) return std::nullopt;
    const ShownWindow window = found[0];
    MoveWindow(Display(), window.id, 0, 0);
    Neutral();
    Xdotool({"mousemove", "--window", std::to_string(window.id), std::to_string(kTextLineX),
             std::to_string(kTextLineY)});
    if (!WaitFor([&] {
          const WindowPixels pixels = ReadPixels(Display(), window.id);
          return FocusedWindow(Display()) == window.id && pixels.At(0, 0) == 0x0000FFu && pixels.At(8, 8) == 0xFFFFFFu;
        }))
      return std::nullopt;
    return window;
  }

  static void Neutral() {
    x11::test::Xrandr(Display(), {"--output", "DUMMY0", "--mode",
                                  std::to_string(kNeutralWidth) + "x" + std::to_string(kNeutralHeight)});
  }

  // The preset `key` presses, by the mode it switches to from the neutral
  // one; "nothing" when none follows.
  static std::string PressedBy(const std::string& key) {
    Xdotool({"key", key});
    std::string pressed = "nothing";
    WaitFor([&] {
      for (const Preset& p : kPresets)
        if (Mode() == ModeName(p)) pressed = p.caption;
      return pressed != "nothing";
    });
    return pressed;
  }

  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      WaitExit(pid_);
    }
    pid_ = -1;
  }

  static ButtonLooks Looks(unsigned long window) { return ReadButtonLooks(ReadPixels(Display(), window)); }

  static void Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), VANTREL_XDOTOOL);
    const Exit xdotool = test::Run(args, {"DISPLAY=" + Display()});
    ASSERT_TRUE(xdotool.Succeeded()) << args[1];
  }

  static void Do(unsigned long window, const KeyStep& step) {
    if (step.kind == KeyStep::kKey) return Xdotool({"key", step.what});
    const auto [x, y] = CentreOf(step.what);
    const std::string id = std::to_string(window);
    Xdotool({"mousemove", "--window", id, std::to_string(x), std::to_string(y), "mousedown", "1", "sleep", "0.3",
             "mousemove", "--window", id, std::to_string(kTextLineX), std::to_string(kTextLineY), "sleep", "0.3",
             "mouseup", "1"});
  }

  static std::string Mode() {
    const auto crtc = ReadOutput(Display(), "DUMMY0");
    return crtc ? std::to_string(crtc->width) + "x" + std::to_string(crtc->height) : "off";
  }

  static inline XorgServer* server = nullptr;
  pid_t pid_ = -1;
};

TEST_P(KeysOnX11, DefaultLookFocusAndThePresetTheLastKeyPresses) {
  const KeyRow& row = GetParam();
  const std::optional<ShownWindow> window = Start(VANTREL_PROGRAM);
  ASSERT_TRUE(window) << "the window never showed with the input focus";
  for (const KeyStep& step : row.steps) Do(window->id, step);

  std::string look;
  WaitFor([&] { return (look = Looks(window->id).tinted) == row.look; });
  EXPECT_EQ(look, row.look) << "the default look";
  ASSERT_EQ(Mode(), "960x600") << "pressed before " << row.lastKey;
  const std::string pressed = PressedBy(row.lastKey);
  EXPECT_EQ(pressed, row.pressed) << "pressed by " << row.lastKey;
  // Space presses the focused button.
  std::string focus = pressed;
  if (std::string(row.lastKey) != "space") {
    Neutral();
    focus = PressedBy("space");
  }
  EXPECT_EQ(focus, row.focus) << "the focus";
  std::cout << "row: " << row.name << " | focus (Space presses) " << focus << " | default look " << look << " | "
            << row.lastKey << " presses " << pressed << "\n";
}

INSTANTIATE_TEST_SUITE_P(Rows, KeysOnX11, ::testing::ValuesIn(KeyRows()),
                         [](const ::testing::TestParamInfo<KeyRow>& row) {
                           std::string name;
                           for (const char c : std::string(row.param.name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

// The first preset's caption is "800" (the button is named by its place,
// "800 x 600", below): Enter shows the error box, as a click does; the box
// has the activation, and the button keeps the default look meanwhile, as
// with any other active window; once the box is closed the focus is back on
// the first button, and the keys go on working.
TEST_F(KeysOnX11, EnterOnACaptionThatDoesNotParseShowsTheErrorBoxThenTheFocusComesBack) {
  const std::optional<ShownWindow> window = Start(VANTREL_NOSEPARATOR_PROGRAM);
  ASSERT_TRUE(window) << "the window never showed with the input focus";
  std::string before;
  WaitFor([&] { return (before = Looks(window->id).tinted) == "800 x 600"; });
  EXPECT_EQ(before, "800 x 600") << "the default look at start";
  Xdotool({"key", "Return"});
  std::vector<ShownWindow> boxes;
  ASSERT_TRUE(WaitFor([&] { return (boxes = WindowsTitled(Display(), "Vantrel")).size() == 1; }))
      << "no error box";
  // Out of the way of the buttons, whose pixels are read under it otherwise.
  MoveWindow(Display(), boxes[0].id, 500, 320);
  ASSERT_TRUE(WaitFor([&] { return FocusedWindow(Display()) == boxes[0].id; })) << "the box never had the focus";
  std::string during;
  WaitFor([&] { return (during = Looks(window->id).tinted) == "800 x 600"; });
  EXPECT_EQ(during, "800 x 600") << "the default look while the box shows";

  Xdotool({"key", "Return"});  // the box's OK
  ASSERT_TRUE(WaitFor([&] { return WindowsTitled(Display(), "Vantrel").empty(); })) << "the box stays";
  std::string after;
  WaitFor([&] { return (after = Looks(window->id).tinted) == "800 x 600"; });
  EXPECT_EQ(after, "800 x 600") << "the default look after the box";
  EXPECT_EQ(Mode(), "960x600");
  // From the first button Tab goes to the second (from none, to the first).
  Xdotool({"key", "Tab"});
  const std::string pressed = PressedBy("Return");
  EXPECT_EQ(pressed, "1024 x 768") << "Tab and Enter after the box";
  std::cout << "row: caption without separator, Return | error box shown; default look while it shows " << during
            << ", after OK " << after << "; then Tab, Return presses " << pressed << "\n";
}

}  // namespace
}  // namespace vantrel::test
