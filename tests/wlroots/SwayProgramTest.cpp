// The real program as a Wayland client of a headless sway, clicked for real:
// a pointer device of the test's own moves to each preset button and clicks,
// and the output's size is read back from sway.
#include <signal.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "Process.h"
#include "SwayServer.h"
#include "VirtualPointer.h"

namespace vantrel::wlroots::test {
namespace {

using namespace std::chrono_literals;
using vantrel::test::WaitExit;
using vantrel::test::WaitFor;

class ProgramInSway : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sway_.Started()) << "sway did not start (needs root, sway, setpriv, python3)";
    // The program's own runtime folder (sway's belongs to its user).
    char runtime[] = "/tmp/vantrel-client-XXXXXX";
    ASSERT_NE(mkdtemp(runtime), nullptr);
    runtime_ = runtime;
    errors_ = runtime_ + "/vantrel.err";
    program_ = vantrel::test::Spawn(
        {VANTREL_PROGRAM},
        {"WAYLAND_DISPLAY=" + sway_.Socket(), "XDG_RUNTIME_DIR=" + runtime_, "QT_QPA_PLATFORM=wayland",
         "DISPLAY=", "LSAN_OPTIONS=suppressions=" VANTREL_LSAN_SUPPRESSIONS},
        {"/dev/null", "", errors_});
    ASSERT_GT(program_, 0) << "cannot start " VANTREL_PROGRAM;
  }

  void TearDown() override {
    if (program_ > 0) {
      kill(program_, SIGKILL);
      WaitExit(program_);
    }
    std::error_code ignored;
    if (!runtime_.empty()) std::filesystem::remove_all(runtime_, ignored);
  }

  // The program's window once sway shows it in the same place twice in a row
  // (sway may still be arranging it after a mode change).
  std::optional<SwayWindow> SettledWindow() const {
    std::optional<SwayWindow> found;
    const bool settled = WaitFor([&] {
      const std::optional<SwayWindow> first = Window();
      if (!first) return false;
      std::this_thread::sleep_for(300ms);
      found = Window();
      return found == first;
    }, 60s);
    return settled ? found : std::nullopt;
  }

  std::optional<SwayWindow> Window() const {
    for (const SwayWindow& window : sway_.Windows())
      if (window.pid == program_) return window;
    return std::nullopt;
  }

  std::string ErrorOutput() const {
    std::stringstream text;
    text << std::ifstream(errors_).rdbuf();
    return text.str();
  }

  SwayServer sway_;
  std::string runtime_, errors_;
  pid_t program_ = -1;
};

TEST_F(ProgramInSway, EachPresetClickedSwitchesTheOutput) {
  const std::unique_ptr<VirtualPointer> pointer = VirtualPointer::Create(sway_.Socket());
  ASSERT_NE(pointer, nullptr) << "sway offers no virtual pointer";

  struct Preset {
    int x, y;  // the button's centre in the window
    int width, height;
  };
  const Preset presets[] = {{125, 41, 800, 600},   {348, 41, 1024, 768},  {125, 96, 1280, 720},
                            {348, 96, 1280, 1024}, {125, 151, 1920, 1080}, {348, 151, 2560, 1440}};
  for (const Preset& p : presets) {
    SCOPED_TRACE(std::to_string(p.width) + "x" + std::to_string(p.height));
    const std::optional<SwayWindow> window = SettledWindow();
    ASSERT_TRUE(window) << "the window never showed\n" << ErrorOutput();
    const std::optional<SwayOutput> before = sway_.Output("HEADLESS-1");
    ASSERT_TRUE(before && before->active);
    ASSERT_TRUE(pointer->Click(static_cast<std::uint32_t>(window->x + p.x), static_cast<std::uint32_t>(window->y + p.y),
                               static_cast<std::uint32_t>(before->width), static_cast<std::uint32_t>(before->height)));
    std::optional<SwayOutput> shown;
    EXPECT_TRUE(WaitFor([&] {
      shown = sway_.Output("HEADLESS-1");
      return shown && shown->width == p.width && shown->height == p.height;
    }, 20s)) << "HEADLESS-1 shows " << ::testing::PrintToString(shown) << "; window at " << window->x << ","
             << window->y << " " << window->width << "x" << window->height;
  }
  EXPECT_FALSE(WaitExit(program_, 0ms)) << "the program ended\n" << ErrorOutput();
}

}  // namespace
}  // namespace vantrel::wlroots::test
