// The re-flow against a real nested Mutter, which refuses any layout whose
// monitors do not touch ("Logical monitors not adjacent"): a neighbour level
// with the changed monitor's bottom edge stays touching it when that edge
// rises above the neighbour's top.
#include <string>

#include "ChangeMonitorResolution.h"
#include "MutterSessionTest.h"

namespace vantrel::mutter::test {
namespace {

using MutterReflow = MutterSessionTest;

TEST_F(MutterReflow, NeighbourLevelWithTheBottomStaysTouching) {
  // 2560x1440 at the origin, 1280x720 on its right with their bottoms level.
  ASSERT_TRUE(Place("2560x1440@60.000", "1280x720@60.000", 2560, 720));
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, 800, 600));
  const std::optional<ShownState> after = rig_->Read();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->ModeOf(first_), "800x600@60.000");
  EXPECT_EQ(after->ModeOf(second_), "1280x720@60.000");
  const std::optional<ShownLogical> first = after->LogicalOf(first_);
  const std::optional<ShownLogical> second = after->LogicalOf(second_);
  ASSERT_TRUE(first && second) << after->text;
  EXPECT_EQ(first->x, 0);
  EXPECT_EQ(first->y, 0);
  // Moved across with the right edge, and up until the whole new edge is shared.
  EXPECT_EQ(second->x, 800);
  EXPECT_EQ(second->y, 0);
}

TEST_F(MutterReflow, NeighbourBelowLevelWithTheRightStaysTouching) {
  ASSERT_TRUE(Place("2560x1440@60.000", "1280x720@60.000", 1280, 1440));
  ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, 1024, 768));
  const std::optional<ShownState> after = rig_->Read();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->ModeOf(first_), "1024x768@60.000");
  const std::optional<ShownLogical> second = after->LogicalOf(second_);
  ASSERT_TRUE(second) << after->text;
  EXPECT_EQ(second->x, 0);
  EXPECT_EQ(second->y, 768);
}

}  // namespace
}  // namespace vantrel::mutter::test
