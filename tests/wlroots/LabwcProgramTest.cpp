// The real program as a Wayland client of a headless labwc, clicked for real
// as on sway, each switch read back with wlr-randr. labwc's headless head is
// enabled and lists its current mode alone, so every preset it is not
// showing is a size the head does not list: the program must ask for it as a
// custom mode, which labwc tests and then applies.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "LabwcServer.h"
#include "ProgramRig.h"
#include "VirtualPointer.h"

namespace vantrel::wlroots::test {
namespace {

TEST(ProgramInLabwc, EachPresetClickedSwitchesAHeadListingOnlyItsCurrentMode) {
  const LabwcServer labwc;
  ASSERT_TRUE(labwc.Started()) << "labwc did not start (needs root, labwc, setpriv, wlr-randr)\n" << labwc.Log();
  const auto listsOnlyItsCurrentMode = [&] {
    const std::optional<RandrHead> head = labwc.Head("HEADLESS-1");
    ASSERT_TRUE(head.has_value());
    EXPECT_TRUE(head->shown.active);
    ASSERT_EQ(head->modes.size(), 1u) << ::testing::PrintToString(head->modes);
    EXPECT_NE(head->modes[0].find("(current)"), std::string::npos) << head->modes[0];
  };
  listsOnlyItsCurrentMode();

  const ProgramClient program(VANTREL_PROGRAM, labwc.Socket(),
                              {"LSAN_OPTIONS=suppressions=" VANTREL_LSAN_SUPPRESSIONS});
  ASSERT_TRUE(program.Started()) << "cannot start " VANTREL_PROGRAM;
  const std::unique_ptr<VirtualPointer> pointer = VirtualPointer::Create(labwc.Socket());
  ASSERT_NE(pointer, nullptr) << "labwc offers no virtual pointer";

  // Once mapped, the window stands at 0,0 (the rig's window rule).
  const auto place = [&]() -> std::optional<WindowPlace> {
    const std::optional<RandrHead> head = labwc.Head("HEADLESS-1");
    if (!labwc.Mapped("vantrel") || !head) return std::nullopt;
    return WindowPlace{0, 0, head->shown.width, head->shown.height};
  };
  const auto shown = [&]() -> std::optional<ShownOutput> {
    const std::optional<RandrHead> head = labwc.Head("HEADLESS-1");
    if (!head) return std::nullopt;
    return head->shown;
  };
  ClickEachPresetAndReadBack(program, *pointer, place, shown);
  // Still a head listing one mode, now the last preset's.
  listsOnlyItsCurrentMode();
  EXPECT_TRUE(labwc.Running());
}

}  // namespace
}  // namespace vantrel::wlroots::test
