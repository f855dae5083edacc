// The real program on Xorg's modesetting driver on a kernel display device:
// a virtio GPU with two heads in an emulated machine, each listing the modes
// of its EDID (tests/vm). ctest's x11_kms boots the machine and runs these
// tests inside it; anywhere else they skip. Virtual-1 and Virtual-2 are laid
// out side by side with xrandr, the presets clicked for real (xdotool), and
// each change read back from the server: Virtual-1 takes a listed size (an
// unlisted one changes nothing) and Virtual-2 keeps its mode and moves to
// touch Virtual-1's right edge, turned or not.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Presets.h"
#include "Process.h"
#include "ServerState.h"
#include "WindowTitle.h"
#include "XWindows.h"
#include "XorgServer.h"

namespace vantrel::x11::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vantrel::test::Preset;
using vantrel::test::PresetCaptioned;

// Under software emulation a modeset, the window's first frame and Xorg's
// start take seconds each; twice that when the host is busy.
constexpr auto kPatience = 120s;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The answers a click ends with in the display trace: a test that was
// refused, or an apply.
std::vector<std::string> Answers(const std::string& trace) {
  std::vector<std::string> found;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    const bool refusedTest = line.find(" test: ") != std::string::npos &&
                             line.find("DISP_CHANGE_SUCCESSFUL") == std::string::npos;
    if (refusedTest || line.find(" apply: ") != std::string::npos) found.push_back(line);
  }
  return found;
}

// The fresh folders the program is given: nothing may be written there.
const char* const kFolders[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"};

class X11Kms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("VANTREL_X11_KMS")) return;
    std::string error;
    server_ = XorgServer::Start(VANTREL_KMS_CONF, error, {"vt1"}).release();
    if (!server_) {
      error_ = "Xorg did not start on the kernel's device: " + error;
      return;
    }
    // Xorg shows both heads at the origin; side by side, Virtual-2 of
    // another size, so that its own mode is told from Virtual-1's.
    try {
      Xrandr(Display(), {"--output", "Virtual-1", "--mode", "1920x1080", "--pos", "0x0", "--rotate", "normal",
                         "--output", "Virtual-2", "--mode", "1280x1024", "--pos", "1920x0"});
    } catch (const std::exception& e) {
      error_ = e.what();
      return;
    }
    work_ = fs::temp_directory_path() / "vantrel-x11-kms";
    fs::create_directories(work_ / "runtime");
    fs::permissions(work_ / "runtime", fs::perms::owner_all);
    std::vector<std::string> env = {"DISPLAY=" + Display(), "QT_QPA_PLATFORM=xcb",
                                    "QT_LOGGING_RULES=vantrel.display.info=true", "QT_FORCE_STDERR_LOGGING=1",
                                    "XDG_RUNTIME_DIR=" + (work_ / "runtime").string(),
                                    "LSAN_OPTIONS=suppressions=" VANTREL_LSAN_SUPPRESSIONS};
    for (const char* name : kFolders) {
      fs::create_directories(work_ / name);
      env.push_back(std::string(name) + "=" + (work_ / name).string());
    }
    program_ = vantrel::test::Spawn({VANTREL_PROGRAM}, env, {"/dev/null", "", Trace().string()});
    if (program_ <= 0) error_ = "cannot start " VANTREL_PROGRAM;
  }

  static void TearDownTestSuite() {
    if (program_ > 0) {
      kill(program_, SIGKILL);
      vantrel::test::WaitExit(program_);
    }
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    if (!std::getenv("VANTREL_X11_KMS"))
      GTEST_SKIP() << "runs inside the emulated machine, started by ctest's x11_kms (tests/vm)";
    ASSERT_TRUE(error_.empty()) << error_;
  }

  static const std::string& Display() { return server_->DisplayName(); }
  static fs::path Trace() { return work_ / "trace.log"; }

  // The program's one window, moved to the screen's corner: on Virtual-1,
  // which every preset keeps large enough to show it.
  static std::optional<vantrel::test::ShownWindow> TheWindow() {
    std::vector<vantrel::test::ShownWindow> found;
    if (!vantrel::test::WaitFor(
            [&] { return !(found = vantrel::test::WindowsTitled(Display(), vantrel::test::kWindowTitle)).empty(); },
            kPatience) ||
        found.size() != 1)
      return std::nullopt;
    if (found[0].x != 0 || found[0].y != 0) {
      vantrel::test::MoveWindow(Display(), found[0].id, 0, 0);
      found[0].x = found[0].y = 0;
    }
    return found[0];
  }

  // Clicks the preset and waits for the click's answer in the trace.
  static std::string Click(const Preset& preset) {
    const std::optional<vantrel::test::ShownWindow> window = TheWindow();
    if (!window) return "no window titled " + std::string(vantrel::test::kWindowTitle);
    const std::size_t before = Answers(ReadAll(Trace())).size();
    const vantrel::test::Exit xdotool = vantrel::test::Run(
        {VANTREL_XDOTOOL, "mousemove", "--window", std::to_string(window->id),
         std::to_string(vantrel::test::CentreX(preset)), std::to_string(vantrel::test::CentreY(preset)), "click", "1"},
        {"DISPLAY=" + Display()});
    if (!xdotool.Succeeded()) return "xdotool failed";
    std::vector<std::string> answers;
    if (!vantrel::test::WaitFor([&] { return (answers = Answers(ReadAll(Trace()))).size() > before; }, kPatience))
      return "no answer in the trace:\n" + ReadAll(Trace());
    return answers.back();
  }

  // Virtual-1 at the origin showing `width` x `height` (across x down);
  // Virtual-2 as `second` was but touching Virtual-1's right edge, tops
  // level; the screen just holds both.
  static void ExpectSideBySide(std::uint32_t width, std::uint32_t height, const CrtcLayout& second) {
    const std::optional<CrtcLayout> one = ReadOutput(Display(), "Virtual-1");
    const std::optional<CrtcLayout> two = ReadOutput(Display(), "Virtual-2");
    ASSERT_TRUE(one && two) << "an output went off";
    EXPECT_EQ(*one, (CrtcLayout{0, 0, width, height, one->mode, one->rate}));
    EXPECT_EQ(*two, (CrtcLayout{static_cast<std::int32_t>(width), 0, second.width, second.height, second.mode,
                                second.rate}))
        << "Virtual-1 is " << *one;
    const ScreenLayout screen = ReadScreen(Display());
    EXPECT_EQ(screen.width, width + second.width);
    EXPECT_EQ(screen.height, std::max(height, second.height));
  }

  static inline XorgServer* server_ = nullptr;
  static inline std::string error_;
  static inline fs::path work_;
  static inline pid_t program_ = 0;
};

// Tests of one program run, in order.

// The kernel lists 800x600, 1024x768, 1280x1024 and 1920x1080 among its 21
// sizes, but neither 1280x720 nor 2560x1440; each click goes smaller or
// larger than the one before.
TEST_F(X11Kms, ListedPresetsSwitchVirtual1AndVirtual2StaysBesideIt) {
  struct Case {
    const Preset& preset;
    bool listed;
  };
  const Case cases[] = {{PresetCaptioned("800 x 600"), true},   {PresetCaptioned("1280 x 720"), false},
                        {PresetCaptioned("1280 x 1024"), true}, {PresetCaptioned("2560 x 1440"), false},
                        {PresetCaptioned("1024 x 768"), true},  {PresetCaptioned("1920 x 1080"), true}};
  const std::optional<CrtcLayout> second = ReadOutput(Display(), "Virtual-2");
  ASSERT_TRUE(second.has_value());
  ASSERT_EQ(second->x, 1920) << "not laid out side by side";
  CrtcLayout first = ReadOutput(Display(), "Virtual-1").value();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset.caption);
    const std::string size = ModeName(c.preset);
    const std::string answer = Click(c.preset);
    if (c.listed) {
      EXPECT_NE(answer.find("Virtual-1 " + size + " apply: DISP_CHANGE_SUCCESSFUL"), std::string::npos) << answer;
      ExpectSideBySide(c.preset.width, c.preset.height, *second);
    } else {
      EXPECT_NE(answer.find("Virtual-1 " + size + " test: DISP_CHANGE_BADMODE"), std::string::npos) << answer;
      ExpectSideBySide(first.width, first.height, *second);
    }
    first = ReadOutput(Display(), "Virtual-1").value();
  }
  const std::string trace = ReadAll(Trace());
  EXPECT_NE(trace.find("display service: randr"), std::string::npos) << trace;
  EXPECT_NE(trace.find("device 0: Virtual-1"), std::string::npos) << trace;
}

// A preset names the mode: Virtual-1 turned on its side takes it and stays
// turned (its height across), and Virtual-2 re-flows beside it.
TEST_F(X11Kms, TurnedVirtual1StaysTurnedAndVirtual2StaysBesideIt) {
  const std::optional<CrtcLayout> second = ReadOutput(Display(), "Virtual-2");
  ASSERT_TRUE(second.has_value());
  const std::optional<CrtcLayout> first = ReadOutput(Display(), "Virtual-1");
  ASSERT_TRUE(first.has_value());
  Xrandr(Display(), {"--output", "Virtual-1", "--rotate", "left", "--pos", "0x0", "--output", "Virtual-2", "--pos",
                     std::to_string(first->height) + "x0"});
  ExpectSideBySide(first->height, first->width, *second);
  for (const Preset& preset : {PresetCaptioned("800 x 600"), PresetCaptioned("1280 x 1024")}) {
    SCOPED_TRACE(preset.caption);
    const std::string answer = Click(preset);
    EXPECT_NE(answer.find("Virtual-1 " + ModeName(preset) + " apply: DISP_CHANGE_SUCCESSFUL"), std::string::npos)
        << answer;
    ExpectSideBySide(preset.height, preset.width, *second);
  }
}

TEST_F(X11Kms, ClosingEndsTheProgramWith0AndNothingIsStored) {
  const std::optional<vantrel::test::ShownWindow> window = TheWindow();
  ASSERT_TRUE(window.has_value());
  vantrel::test::RequestClose(Display(), window->id);
  const std::optional<vantrel::test::Exit> ended = vantrel::test::WaitExit(program_, kPatience);
  ASSERT_TRUE(ended.has_value()) << "still running";
  program_ = 0;
  EXPECT_TRUE(ended->Succeeded()) << "exited " << ended->exited << ", code " << ended->code;
  for (const char* name : kFolders)
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(work_ / name))
      ADD_FAILURE() << name << " holds " << entry.path();
}

}  // namespace
}  // namespace vantrel::x11::test
