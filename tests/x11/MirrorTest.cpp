// DUMMY1 mirroring DUMMY0 (xrandr --same-as: two CRTCs at the origin): the
// mirror follows a change of DUMMY0 when it lists the size, and nothing
// changes when it does not.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ChangeMonitorResolution.h"
#include "DisplayTrace.h"
#include "DummyServerTest.h"

namespace vantrel::x11::test {
namespace {

struct MirrorCase {
  const char* name;
  std::vector<std::string> mirrorModes;  // besides 1024x768
  std::uint32_t width, height;
  bool changed;
};

void PrintTo(const MirrorCase& c, std::ostream* out) { *out << c.name; }

class Mirror : public DummyServerTest, public ::testing::WithParamInterface<MirrorCase> {};

// Sets up the mirrored pair, asks for a new size on device 0 alone, and then reads both outputs
// back from the server, so the result is judged by what the server holds and not just by the
// returned flag.
TEST_P(Mirror, FollowsOrNothingChanges) {
  const MirrorCase& c = GetParam();
  // DUMMY1 has to list a mode before xrandr can set it there, so the modes are added ahead of the
  // --same-as call.
  Xrandr(DisplayName(), {"--addmode", "DUMMY1", "1024x768"});
  for (const std::string& mode : c.mirrorModes) Xrandr(DisplayName(), {"--addmode", "DUMMY1", mode});
  Xrandr(DisplayName(), {"--output", "DUMMY1", "--mode", "1024x768", "--same-as", "DUMMY0"});
  const std::optional<CrtcLayout> before = ReadOutput(DisplayName(), "DUMMY0");
  ASSERT_EQ(ReadOutput(DisplayName(), "DUMMY1"), before);

  const std::string said = vantrel::test::DisplayTrace(
      [&] { EXPECT_EQ(ChangeMonitorResolution(service_, 0, c.width, c.height), c.changed); });
  // A refusal has to be for the right reason: the trace must blame the mirror's mode list, not
  // something else that failed.
  if (!c.changed) {
    EXPECT_NE(said.find("its mirror DUMMY1 lists no mode of that size"), std::string::npos) << said;
  }

  const std::optional<CrtcLayout> first = ReadOutput(DisplayName(), "DUMMY0");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(ReadOutput(DisplayName(), "DUMMY1"), first);  // never a half-changed pair
  EXPECT_EQ(first->width, c.changed ? c.width : before->width);
  EXPECT_EQ(first->height, c.changed ? c.height : before->height);
  const ScreenLayout screen = ReadScreen(DisplayName());
  // The outputs overlap, so the screen is as large as one of them: after 2560x1440 it is 2560
  // wide, not 5120.
  EXPECT_EQ(screen.width, first->width);
  EXPECT_EQ(screen.height, first->height);
}

INSTANTIATE_TEST_SUITE_P(
    SameAs, Mirror,
    ::testing::Values(MirrorCase{"mirror_lists_the_size", {"800x600"}, 800, 600, true},
                      MirrorCase{"mirror_grows_too", {"2560x1440"}, 2560, 1440, true},
                      MirrorCase{"mirror_lacks_the_size", {"800x600"}, 1280, 720, false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel::x11::test
