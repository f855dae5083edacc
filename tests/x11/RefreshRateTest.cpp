// A size offered at several refresh rates (1440x900 at 50, 60 and 75 Hz in
// the server's configuration) keeps the rate closest to the current one.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ChangeMonitorResolution.h"
#include "DummyServerTest.h"

namespace vantrel::x11::test {
namespace {

struct RateCase {
  const char* name;
  std::string currentRate;  // of 960x600, offered at 52, 58, 67.5 and 72 Hz
  double chosenRate;
};

void PrintTo(const RateCase& c, std::ostream* out) { *out << c.name; }

class RefreshRate : public DummyServerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RefreshRate, ClosestToTheCurrentRate) {
  const RateCase& c = GetParam();
  Xrandr(DisplayName(), {"--output", "DUMMY0", "--mode", "960x600", "--rate", c.currentRate});
  const std::optional<CrtcLayout> before = ReadOutput(DisplayName(), "DUMMY0");
  ASSERT_TRUE(before.has_value());
  ASSERT_NEAR(before->rate, std::stod(c.currentRate), 0.01);

  ASSERT_TRUE(ChangeMonitorResolution(service_, 0, 1440, 900));

  const std::optional<CrtcLayout> after = ReadOutput(DisplayName(), "DUMMY0");
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->width, 1440u);
  EXPECT_EQ(after->height, 900u);
  EXPECT_NEAR(after->rate, c.chosenRate, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Rates, RefreshRate,
                         ::testing::Values(RateCase{"from_52", "52", 50.0},
                                           RateCase{"from_58", "58", 60.0},
                                           RateCase{"from_67_5_tie_goes_up", "67.5", 75.0},
                                           RateCase{"from_72", "72", 75.0}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel::x11::test
