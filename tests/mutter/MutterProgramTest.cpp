// The real program as a Wayland client of a nested Mutter (no X display of
// its own): clicked for real through the host window Mutter draws into, each
// preset switches monitor 0, read back from Mutter; and Mutter going away
// ends the program with a failure status and a plain message, not a crash.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "HostScreen.h"
#include "MutterRig.h"
#include "Presets.h"
#include "Process.h"

namespace vantrel::mutter::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vantrel::test::Exit;
using vantrel::test::WaitExit;
using vantrel::test::WaitFor;

// The window with its frame.
constexpr int kWindowWidth = 476, kWindowHeight = 270;

class ProgramInMutter : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = MutterRig::Unsupported(); !why.empty()) GTEST_SKIP() << why;
    std::string error;
    rig_ = MutterRig::Start(1, error);
    ASSERT_NE(rig_, nullptr) << error;
    errors_ = rig_->RuntimeDir() + "/vantrel.err";
    // No X display: Qt picks its Wayland platform by itself.
    std::vector<std::string> env = rig_->ClientEnvironment();
    env.insert(env.end(), {"DISPLAY=", "QT_QPA_PLATFORM=",
                           "LSAN_OPTIONS=suppressions=" VANTREL_LSAN_SUPPRESSIONS});
    program_ = vantrel::test::Spawn({VANTREL_PROGRAM}, env, {"/dev/null", "", errors_});
    ASSERT_GT(program_, 0) << "cannot start " VANTREL_PROGRAM;
  }

  void TearDown() override {
    if (program_ > 0) {
      kill(program_, SIGKILL);
      WaitExit(program_);
    }
    rig_.reset();
  }

  // The window's frame on the host screen once it shows and stays put (the
  // compositor may still be placing it after a mode change).
  std::optional<HostPoint> SettledWindow() const {
    return mutter::test::SettledWindow(rig_->HostDisplay(), VANTREL_XDOTOOL, kWindowWidth, kWindowHeight);
  }

  std::string ErrorOutput() const {
    std::stringstream text;
    text << std::ifstream(errors_).rdbuf();
    return text.str();
  }

  std::unique_ptr<MutterRig> rig_;
  std::string errors_;
  pid_t program_ = -1;
};

TEST_F(ProgramInMutter, EachPresetSwitchesMonitorZero) {
  const std::optional<ShownState> start = rig_->Read();
  ASSERT_TRUE(start);
  ASSERT_EQ(start->monitors.size(), 1u);
  const std::string connector = start->monitors[0].connector;
  ASSERT_EQ(start->ModeOf(connector), "960x600@60.000");

  for (const vantrel::test::Preset& p : vantrel::test::kPresets) {
    SCOPED_TRACE(p.caption);
    // Mutter's mode ids: "800x600@60.000".
    const std::string wanted = ModeName(p) + "@";
    std::optional<HostPoint> clicked;
    std::string mode;
    const auto switched = [&](std::chrono::seconds timeout) {
      return WaitFor([&] {
        const std::optional<ShownState> state = rig_->Read();
        return state && (mode = state->ModeOf(connector)).starts_with(wanted);
      }, timeout);
    };
    // A busy machine may show the window where it was a moment before Mutter
    // moved it: a click that changed nothing is repeated only when the
    // window is found elsewhere now.
    for (int attempt = 0; attempt < 3; ++attempt) {
      const std::optional<HostPoint> window = SettledWindow();
      ASSERT_TRUE(window) << "the window's blue frame never showed whole on the host screen\n" << ErrorOutput();
      if (clicked && *window == *clicked) break;
      if (clicked) std::cout << "The window moved under the click; clicking again.\n";
      clicked = window;
      const Exit xdotool = vantrel::test::Run(
          {VANTREL_XDOTOOL, "mousemove", std::to_string(window->x + CentreX(p)),
           std::to_string(window->y + CentreY(p)), "click", "1"},
          {"DISPLAY=" + rig_->HostDisplay()});
      ASSERT_TRUE(xdotool.Succeeded());
      if (switched(15s)) break;
    }
    EXPECT_TRUE(switched(15s)) << "monitor 0 shows " << mode;
  }
  // Nothing the program did is stored.
  EXPECT_FALSE(fs::exists(rig_->ConfigHome() + "/monitors.xml"));
}

TEST_F(ProgramInMutter, MutterEndingEndsTheProgramWithAMessageAndNoCrash) {
  ASSERT_TRUE(SettledWindow()) << "the window never showed\n" << ErrorOutput();
  ASSERT_TRUE(rig_->StopMutter());
  const std::optional<Exit> ended = WaitExit(program_, 30s);
  ASSERT_TRUE(ended) << "the program went on without its compositor";
  program_ = -1;
  EXPECT_TRUE(ended->exited) << "killed by signal " << ended->code;
  // Qt 6.4 ends with status 1, Qt 6.8 with 255 (_exit(-1)).
  EXPECT_NE(ended->code, 0);
  EXPECT_NE(ErrorOutput().find("The Wayland connection broke"), std::string::npos) << ErrorOutput();
}

}  // namespace
}  // namespace vantrel::mutter::test
