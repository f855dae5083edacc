// Another client changes the layout between the test call and the apply
// call: the apply decides again on what holds then, so it neither applies a
// stale plan nor leaves anything half done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChangeMonitorResolution.h"
#include "DummyServerTest.h"

namespace vantrel::x11::test {
namespace {

// Forwards to the real service and, once the test call has answered, lets
// another client (the xrandr command) change the layout.
class InterleavingService final : public DisplayService {
 public:
  InterleavingService(DisplayService& real, std::string display, std::vector<std::string> change)
      : real_(real), display_(std::move(display)), change_(std::move(change)) {}

  bool EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) override {
    return real_.EnumDisplayDevices(devNum, device);
  }
  std::int32_t ChangeDisplaySettingsEx(const char16_t* name, const DeviceMode& mode,
                                       std::uint32_t flags) override {
    const std::int32_t result = real_.ChangeDisplaySettingsEx(name, mode, flags);
    if (flags == kCdsTest) {
      Xrandr(display_, change_);
      screenAfterChange = ReadScreen(display_);
    }
    return result;
  }

  std::optional<ScreenLayout> screenAfterChange;

 private:
  DisplayService& real_;
  std::string display_;
  std::vector<std::string> change_;
};

struct InterleavedCase {
  const char* name;
  std::vector<std::string> change;  // what the other client does
  bool applied;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> dummy0;  // mode after; none: off
};

void PrintTo(const InterleavedCase& c, std::ostream* out) { *out << c.name; }

class Interleaved : public DummyServerTest,
                    public ::testing::WithParamInterface<InterleavedCase> {};

TEST_P(Interleaved, ApplyDecidesOnTheLayoutOfTheMoment) {
  const InterleavedCase& c = GetParam();
  InterleavingService service(service_, DisplayName(), c.change);

  EXPECT_EQ(ChangeMonitorResolution(service, 0, 1280, 720), c.applied);

  const std::optional<CrtcLayout> dummy0 = ReadOutput(DisplayName(), "DUMMY0");
  ASSERT_EQ(dummy0.has_value(), c.dummy0.has_value());
  if (dummy0) {
    EXPECT_EQ(dummy0->width, c.dummy0->first);
    EXPECT_EQ(dummy0->height, c.dummy0->second);
  }
  // Refused: the screen stays as the other client left it. Applied: it fits
  // the new mode.
  const ScreenLayout screen = ReadScreen(DisplayName());
  ASSERT_TRUE(service.screenAfterChange.has_value());
  if (c.applied) {
    EXPECT_EQ(screen.width, c.dummy0->first);
    EXPECT_EQ(screen.height, c.dummy0->second);
  } else {
    EXPECT_EQ(screen, *service.screenAfterChange);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Interleaved,
    ::testing::Values(
        // The output goes dark: the device drives nothing now, so no change,
        // and nothing switches it back on.
        InterleavedCase{"output_switched_off", {"--output", "DUMMY0", "--off"}, false,
                        std::nullopt},
        // The output moved to another mode: the change is made from there.
        InterleavedCase{"mode_changed_meanwhile", {"--output", "DUMMY0", "--mode", "800x600"},
                        true, {{1280, 720}}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel::x11::test
