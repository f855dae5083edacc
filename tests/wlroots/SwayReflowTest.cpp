// The re-flow against a real headless sway with two outputs placed by the
// test (swaymsg): the changed output shrinks above the top of a neighbour
// that was level with its bottom edge, and the neighbour stays touching it,
// as sway itself then shows them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "ChangeMonitorResolution.h"
#include "SwayTwoOutputs.h"

namespace vantrel::wlroots::test {
namespace {

class SwayReflow : public SwayTwoOutputs {
 protected:
  // Places `name` at (x, y) showing width x height, and waits until sway shows it.
  bool Put(const std::string& name, int width, int height, int x, int y) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (!sway_.Swaymsg({"--", "output", name, "mode", "--custom", size, "position", std::to_string(x),
                        std::to_string(y)}))
      return false;
    return ::vantrel::test::WaitFor(
        [&] { return sway_.Output(name) == SwayOutput{name, true, x, y, width, height}; },
        std::chrono::seconds(10));
  }
};

// The arrangement measured on sway: 2560x1440 at the origin, 1280x720 on its
// right with their bottoms level; a click on "800 x 600".
TEST_F(SwayReflow, NeighbourLevelWithTheBottomStaysTouching) {
  ASSERT_TRUE(Put("HEADLESS-2", 2560, 1440, 0, 0));
  ASSERT_TRUE(Put("HEADLESS-1", 1280, 720, 2560, 720));
  const std::optional<std::uint32_t> changed = Device(u"HEADLESS-2");
  ASSERT_TRUE(changed.has_value());
  ASSERT_TRUE(ChangeMonitorResolution(*service_, *changed, 800, 600));
  EXPECT_EQ(sway_.Output("HEADLESS-2"), (SwayOutput{"HEADLESS-2", true, 0, 0, 800, 600}));
  // Across with the right edge, up until the whole new edge is shared.
  EXPECT_EQ(sway_.Output("HEADLESS-1"), (SwayOutput{"HEADLESS-1", true, 800, 0, 1280, 720}));
}

// The neighbour below, level with the right edge, slides left under it.
TEST_F(SwayReflow, NeighbourBelowLevelWithTheRightStaysTouching) {
  ASSERT_TRUE(Put("HEADLESS-2", 2560, 1440, 0, 0));
  ASSERT_TRUE(Put("HEADLESS-1", 1280, 720, 1280, 1440));
  const std::optional<std::uint32_t> changed = Device(u"HEADLESS-2");
  ASSERT_TRUE(changed.has_value());
  ASSERT_TRUE(ChangeMonitorResolution(*service_, *changed, 1024, 768));
  EXPECT_EQ(sway_.Output("HEADLESS-2"), (SwayOutput{"HEADLESS-2", true, 0, 0, 1024, 768}));
  EXPECT_EQ(sway_.Output("HEADLESS-1"), (SwayOutput{"HEADLESS-1", true, 0, 768, 1280, 720}));
}

}  // namespace
}  // namespace vantrel::wlroots::test
