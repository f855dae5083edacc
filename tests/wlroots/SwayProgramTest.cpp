// The real program as a Wayland client of a headless sway, clicked for real:
// a pointer device of the test's own moves to each preset button and clicks,
// and the output's size is read back from sway.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "ProgramRig.h"
#include "SwayServer.h"
#include "VirtualPointer.h"

namespace vantrel::wlroots::test {
namespace {

using namespace std::chrono_literals;

TEST(ProgramInSway, EachPresetClickedSwitchesTheOutput) {
  const SwayServer sway;
  ASSERT_TRUE(sway.Started()) << "sway did not start (needs root, sway, setpriv, python3)";
  const ProgramClient program(VANTREL_PROGRAM, sway.Socket(),
                              {"LSAN_OPTIONS=suppressions=" VANTREL_LSAN_SUPPRESSIONS});
  ASSERT_TRUE(program.Started()) << "cannot start " VANTREL_PROGRAM;
  const std::unique_ptr<VirtualPointer> pointer = VirtualPointer::Create(sway.Socket());
  ASSERT_NE(pointer, nullptr) << "sway offers no virtual pointer";

  // The window once sway shows it in the same place twice in a row (sway may
  // still be arranging it after a mode change), over HEADLESS-1.
  const auto place = [&]() -> std::optional<WindowPlace> {
    const auto window = [&]() -> std::optional<SwayWindow> {
      for (const SwayWindow& w : sway.Windows())
        if (w.pid == program.Pid()) return w;
      return std::nullopt;
    };
    const std::optional<SwayWindow> first = window();
    if (!first) return std::nullopt;
    std::this_thread::sleep_for(300ms);
    const std::optional<SwayWindow> settled = window();
    const std::optional<SwayOutput> output = sway.Output("HEADLESS-1");
    if (settled != first || !output) return std::nullopt;
    return WindowPlace{settled->x, settled->y, output->width, output->height};
  };
  ClickEachPresetAndReadBack(program, *pointer, place, [&] { return sway.Output("HEADLESS-1"); });
}

}  // namespace
}  // namespace vantrel::wlroots::test
