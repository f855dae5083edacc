// The real program on a headless sway with two outputs, clicked for real:
// "800 x 600" shrinks device 0 above the top of a neighbour that was level
// with its bottom edge, and sway then shows the neighbour touching it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Presets.h"
#include "Process.h"
#include "ProgramRig.h"
#include "SwayServer.h"
#include "VirtualPointer.h"

namespace vantrel::wlroots::test {
namespace {

using namespace std::chrono_literals;
using vantrel::test::WaitFor;

TEST(ProgramInSwayWithTwoOutputs, ClickKeepsTheNeighbourTouching) {
  const SwayServer sway;
  ASSERT_TRUE(sway.Started()) << "sway did not start (needs root, sway, setpriv, python3)";
  // The newest head is device 0: HEADLESS-2, 2560x1440 at the origin;
  // HEADLESS-1, 1280x720, on its right with their bottoms level.
  ASSERT_TRUE(sway.Swaymsg({"create_output"}));
  ASSERT_TRUE(sway.Swaymsg({"--", "output", "HEADLESS-2", "mode", "--custom", "2560x1440", "position", "0", "0"}));
  ASSERT_TRUE(sway.Swaymsg({"--", "output", "HEADLESS-1", "mode", "--custom", "1280x720", "position", "2560", "720"}));
  ASSERT_TRUE(WaitFor([&] {
    return sway.Output("HEADLESS-2") == SwayOutput{"HEADLESS-2", true, 0, 0, 2560, 1440} &&
           sway.Output("HEADLESS-1") == SwayOutput{"HEADLESS-1", true, 2560, 720, 1280, 720};
  }, 10s));

  const ProgramClient program(VANTREL_PROGRAM, sway.Socket(),
                              {"LSAN_OPTIONS=suppressions=" VANTREL_LSAN_SUPPRESSIONS});
  ASSERT_TRUE(program.Started()) << "cannot start " VANTREL_PROGRAM;
  const std::unique_ptr<VirtualPointer> pointer = VirtualPointer::Create(sway.Socket());
  ASSERT_NE(pointer, nullptr) << "sway offers no virtual pointer";

  // The window once sway shows it in the same place twice in a row.
  const auto window = [&]() -> std::optional<SwayWindow> {
    for (const SwayWindow& w : sway.Windows())
      if (w.pid == program.Pid()) return w;
    return std::nullopt;
  };
  std::optional<SwayWindow> shown;
  ASSERT_TRUE(WaitFor([&] {
    const std::optional<SwayWindow> first = window();
    if (!first) return false;
    std::this_thread::sleep_for(300ms);
    shown = window();
    return shown == first;
  }, 60s)) << "the window never showed\n" << program.Errors();

  // The pointer's absolute motion spans the layout's bounding box.
  std::int32_t width = 0, height = 0;
  for (const SwayOutput& o : sway.Outputs()) {
    width = std::max(width, o.x + o.width);
    height = std::max(height, o.y + o.height);
  }
  const vantrel::test::Preset& preset = vantrel::test::PresetCaptioned("800 x 600");
  ASSERT_TRUE(pointer->Click(static_cast<std::uint32_t>(shown->x + CentreX(preset)),
                             static_cast<std::uint32_t>(shown->y + CentreY(preset)),
                             static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)));
  EXPECT_TRUE(WaitFor([&] {
    return sway.Output("HEADLESS-2") == SwayOutput{"HEADLESS-2", true, 0, 0, 800, 600};
  }, 20s)) << ::testing::PrintToString(sway.Output("HEADLESS-2"));
  // Across with the right edge, up until the whole new edge is shared.
  EXPECT_EQ(sway.Output("HEADLESS-1"), (SwayOutput{"HEADLESS-1", true, 800, 0, 1280, 720}));
  EXPECT_FALSE(program.Ended()) << program.Errors();
}

}  // namespace
}  // namespace vantrel::wlroots::test
