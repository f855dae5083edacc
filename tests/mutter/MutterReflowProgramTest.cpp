// The real program on a nested Mutter with two monitors, clicked for real
// through the host window: "800 x 600" shrinks monitor 0 above the top of a
// neighbour that was level with its bottom edge. Mutter takes only layouts
// whose monitors touch, so the click changes the mode only where the
// neighbour is kept touching.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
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

using namespace std::chrono_literals;
using vantrel::test::WaitFor;

constexpr int kWindowWidth = 476, kWindowHeight = 270;  // with its frame

TEST(ProgramInMutterWithTwoMonitors, ClickKeepsTheNeighbourTouching) {
  if (const std::string why = MutterRig::Unsupported(); !why.empty()) GTEST_SKIP() << why;
  // The host screen shows the whole layout below: Mutter 48 centres the
  // window on the 2560x1440 monitor, past the right edge of a smaller one.
  MutterRig::Options options;
  options.hostScreen = "3840x1440";
  std::string error;
  const std::unique_ptr<MutterRig> rig = MutterRig::Start(2, options, error);
  ASSERT_NE(rig, nullptr) << error;
  const std::optional<ShownState> start = rig->Read();
  ASSERT_TRUE(start);
  ASSERT_EQ(start->monitors.size(), 2u);
  const std::string first = start->monitors[0].connector, second = start->monitors[1].connector;
  ASSERT_TRUE(rig->Apply("[(0, 0, 1.0, 0, true, [('" + first + "', '2560x1440@60.000', {})]), "
                         "(2560, 720, 1.0, 0, false, [('" + second + "', '1280x720@60.000', {})])]"));

  const std::string errors = rig->RuntimeDir() + "/vantrel.err";
  std::vector<std::string> env = rig->ClientEnvironment();
  env.insert(env.end(), {"DISPLAY=", "QT_QPA_PLATFORM=", "LSAN_OPTIONS=suppressions=" VANTREL_LSAN_SUPPRESSIONS});
  const pid_t program = vantrel::test::Spawn({VANTREL_PROGRAM}, env, {"/dev/null", "", errors});
  ASSERT_GT(program, 0) << "cannot start " VANTREL_PROGRAM;
  const vantrel::test::KilledAtEnd ender(program);
  const auto errorOutput = [&] {
    std::stringstream text;
    text << std::ifstream(errors).rdbuf();
    return text.str();
  };

  // The window's frame on the host screen once it shows and stays put.
  const std::optional<HostPoint> window =
      SettledWindow(rig->HostDisplay(), VANTREL_XDOTOOL, kWindowWidth, kWindowHeight);
  ASSERT_TRUE(window) << "the window's blue frame never showed whole on the host screen\n" << errorOutput();

  const vantrel::test::Preset& preset = vantrel::test::PresetCaptioned("800 x 600");
  ASSERT_TRUE(vantrel::test::Run({VANTREL_XDOTOOL, "mousemove", std::to_string(window->x + CentreX(preset)),
                                  std::to_string(window->y + CentreY(preset)), "click", "1"},
                                 {"DISPLAY=" + rig->HostDisplay()})
                  .Succeeded());
  std::optional<ShownState> after;
  EXPECT_TRUE(WaitFor([&] {
    after = rig->Read();
    return after && after->ModeOf(first) == "800x600@60.000";
  }, 20s)) << (after ? after->text : "no state") << "\n" << errorOutput();
  ASSERT_TRUE(after);
  const std::optional<ShownLogical> neighbour = after->LogicalOf(second);
  ASSERT_TRUE(neighbour) << after->text;
  EXPECT_EQ(after->ModeOf(second), "1280x720@60.000");
  EXPECT_EQ(neighbour->x, 800);
  EXPECT_EQ(neighbour->y, 0);
}

}  // namespace
}  // namespace vantrel::mutter::test
