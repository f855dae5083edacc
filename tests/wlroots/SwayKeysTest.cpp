// The keyboard in the real program as a Wayland client of a headless sway,
// with real keys (wtype: a virtual keyboard on sway's seat) and mouse presses
// (the test's own pointer), from a fresh start: which preset button then has
// the default look (read from sway's screen with grim), which preset the last
// key presses, and which one Space presses then, the one with the focus (the
// output's size read back from sway).
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "KeyRows.h"
#include "Process.h"
#include "ProgramRig.h"
#include "SwayServer.h"
#include "VirtualPointer.h"

namespace vantrel::wlroots::test {
namespace {

using namespace std::chrono_literals;
using vantrel::test::ButtonLooks;
using vantrel::test::KeyRow;
using vantrel::test::KeyStep;
using vantrel::test::WaitFor;
using vantrel::test::WindowPixels;

const char* const kNeutral = "960x600";  // a size no preset names: the output's before each row's last key

class KeysInSway : public ::testing::TestWithParam<KeyRow> {
 protected:
  static void SetUpTestSuite() { sway = new SwayServer(); }
  static void TearDownTestSuite() {
    delete sway;
    sway = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(sway->Started()) << "sway did not start (needs root, sway, setpriv, python3)";
    ASSERT_TRUE(Neutral());
    program_ = std::make_unique<ProgramClient>(VANTREL_PROGRAM, sway->Socket(), std::vector<std::string>{
        "LSAN_OPTIONS=suppressions=" VANTREL_LSAN_SUPPRESSIONS});
    ASSERT_TRUE(program_->Started()) << "cannot start " VANTREL_PROGRAM;
    pointer_ = VirtualPointer::Create(sway->Socket());
    ASSERT_NE(pointer_, nullptr) << "sway offers no virtual pointer";
    // Mapped and drawn (the blue frame on white): sway gives a new window
    // the keyboard focus.
    ASSERT_TRUE(WaitFor([&] {
      window_ = Window();
      if (!window_) return false;
      const std::optional<WindowPixels> pixels = Pixels();
      return pixels && pixels->At(0, 0) == 0x0000FFu && pixels->At(8, 8) == 0xFFFFFFu;
    }, 60s)) << "the window never showed\n" << program_->Errors();
    // The pointer rests on the text line, off the buttons, which it would light up.
    const std::optional<SwayOutput> output = sway->Output("HEADLESS-1");
    ASSERT_TRUE(output);
    ASSERT_TRUE(pointer_->MoveTo(static_cast<std::uint32_t>(window_->x + vantrel::test::kTextLineX),
                                 static_cast<std::uint32_t>(window_->y + vantrel::test::kTextLineY),
                                 static_cast<std::uint32_t>(output->width), static_cast<std::uint32_t>(output->height)));
    // Each wtype brings a keyboard of its own and takes it away when it ends;
    // a seat left with no keyboard takes the keyboard focus from the window.
    // This one stays for the test's keys.
    keyboard_ = vantrel::test::Spawn({VANTREL_WTYPE, "-s", "3600000"}, KeyboardEnvironment(),
                                     {"/dev/null", "/dev/null", "/dev/null"});
    ASSERT_GT(keyboard_, 0) << "cannot start " VANTREL_WTYPE;
    std::this_thread::sleep_for(500ms);  // for the window to see it
  }

  void TearDown() override {
    if (keyboard_ > 0) {
      kill(keyboard_, SIGKILL);
      vantrel::test::WaitExit(keyboard_);
    }
    pointer_.reset();
    program_.reset();
  }

  std::vector<std::string> KeyboardEnvironment() const {
    return {"WAYLAND_DISPLAY=" + sway->Socket(), "XDG_RUNTIME_DIR=" + program_->Runtime()};
  }

  static bool Neutral() { return sway->Swaymsg({"--", "output", "HEADLESS-1", "mode", "--custom", kNeutral}); }

  static std::string Mode() {
    const std::optional<SwayOutput> output = sway->Output("HEADLESS-1");
    return output ? std::to_string(output->width) + "x" + std::to_string(output->height) : "none";
  }

  // The program's window, once sway shows it in the same place twice in a row.
  std::optional<SwayWindow> Window() const {
    const auto find = [&]() -> std::optional<SwayWindow> {
      for (const SwayWindow& w : sway->Windows())
        if (w.pid == program_->Pid()) return w;
      return std::nullopt;
    };
    const std::optional<SwayWindow> first = find();
    if (!first) return std::nullopt;
    std::this_thread::sleep_for(200ms);
    return find() == first ? first : std::nullopt;
  }

  // The window's top-left part that holds the buttons, as sway shows it.
  std::optional<WindowPixels> Pixels() const {
    const std::string file = program_->Runtime() + "/shot.ppm";
    const std::string region = std::to_string(window_->x) + "," + std::to_string(window_->y) + " " +
                               std::to_string(std::min(window_->width, 476)) + "x" +
                               std::to_string(std::min(window_->height, 270));
    const pid_t grim = vantrel::test::Spawn({VANTREL_GRIM, "-t", "ppm", "-g", region, file},
                                            {"WAYLAND_DISPLAY=" + sway->Socket()},
                                            {"/dev/null", "/dev/null", "/dev/null"});
    if (grim <= 0 || !vantrel::test::WaitExit(grim).Succeeded()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    if (!in || magic != "P6" || maximum != 255 || width <= 0 || height <= 0) return std::nullopt;
    WindowPixels pixels{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
      unsigned char rgb[3];
      if (!in.read(reinterpret_cast<char*>(rgb), 3)) return std::nullopt;
      pixels.rgb.push_back(std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2]);
    }
    return pixels;
  }

  std::string Look() const {
    const std::optional<WindowPixels> pixels = Pixels();
    return pixels ? vantrel::test::ReadButtonLooks(*pixels).tinted : "unreadable";
  }

  // A key through a virtual keyboard of wtype's own; "shift+Tab" holds
  // Shift ("ctrl+", "alt+" likewise).
  void Key(const std::string& key) const {
    std::vector<std::string> args{VANTREL_WTYPE};
    const std::size_t plus = key.find('+');
    if (plus != std::string::npos && plus + 1 < key.size()) {
      const std::string modifier = key.substr(0, plus);
      args.insert(args.end(), {"-M", modifier, "-k", key.substr(plus + 1), "-m", modifier});
    } else {
      args.insert(args.end(), {"-k", key});
    }
    const vantrel::test::Exit wtype = vantrel::test::Run(args, KeyboardEnvironment());
    ASSERT_TRUE(wtype.Succeeded()) << "wtype " << key;
  }

  void Do(const KeyStep& step) const {
    if (step.kind == KeyStep::kKey) return Key(step.what);
    const auto [x, y] = vantrel::test::CentreOf(step.what);
    const std::optional<SwayOutput> output = sway->Output("HEADLESS-1");
    ASSERT_TRUE(output);
    const auto at = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    ASSERT_TRUE(pointer_->PressAndLetGoElsewhere(at(window_->x + x), at(window_->y + y),
                                                 at(window_->x + vantrel::test::kTextLineX),
                                                 at(window_->y + vantrel::test::kTextLineY), at(output->width),
                                                 at(output->height)));
  }

  // The preset `key` presses, by the size it gives the output from the
  // neutral one; "nothing" when none follows.
  std::string PressedBy(const std::string& key) const {
    Key(key);
    std::string pressed = "nothing";
    WaitFor([&] {
      const std::string mode = Mode();
      for (const vantrel::test::Preset& p : vantrel::test::kPresets)
        if (mode == ModeName(p)) pressed = p.caption;
      return pressed != "nothing";
    }, 20s);
    return pressed;
  }

  static inline SwayServer* sway = nullptr;
  std::unique_ptr<ProgramClient> program_;
  std::unique_ptr<VirtualPointer> pointer_;
  std::optional<SwayWindow> window_;
  pid_t keyboard_ = -1;
};

TEST_P(KeysInSway, DefaultLookFocusAndThePresetTheLastKeyPresses) {
  const KeyRow& row = GetParam();
  for (const KeyStep& step : row.steps) Do(step);

  std::string look;
  WaitFor([&] { return (look = Look()) == row.look; }, 20s);
  EXPECT_EQ(look, row.look) << "the default look";
  ASSERT_EQ(Mode(), kNeutral) << "pressed before " << row.lastKey;
  const std::string pressed = PressedBy(row.lastKey);
  EXPECT_EQ(pressed, row.pressed) << "pressed by " << row.lastKey;
  // Space presses the focused button.
  std::string focus = pressed;
  if (std::string(row.lastKey) != "space") {
    ASSERT_TRUE(Neutral());
    focus = PressedBy("space");
  }
  EXPECT_EQ(focus, row.focus) << "the focus";
  EXPECT_FALSE(program_->Ended()) << "the program ended\n" << program_->Errors();
  std::cout << "row: " << row.name << " | focus (Space presses) " << focus << " | default look " << look << " | "
            << row.lastKey << " presses " << pressed << "\n";
}

INSTANTIATE_TEST_SUITE_P(Rows, KeysInSway, ::testing::ValuesIn(vantrel::test::KeyRows()),
                         [](const ::testing::TestParamInfo<KeyRow>& row) {
                           std::string name;
                           for (const char c : std::string(row.param.name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace vantrel::wlroots::test
