/*
 * Checks which calls ChangeMonitorResolution makes on a display service and what it returns. A
 * fake service answers with preset results and records its calls, so the tests compare both the
 * outcome and the exact sequence and bytes sent. The sequence is one enumeration, a mode call with
 * the test flag, and a mode call with flags 0 that applies the mode, ending early at the first
 * failure.
 */
#include "ChangeMonitorResolution.h"

#include <gtest/gtest.h>

#include <cstring>

#include "FakeDisplayService.h"

namespace vantrel::test {
namespace {

// testResult is the fake's answer to the call with kCdsTest, applyResult its answer to the call
// with flags 0. An empty expectedFlags means no mode call may be made.
struct Scenario {
  const char* name;
  std::uint32_t index;
  std::int32_t testResult;
  std::int32_t applyResult;
  bool expected;
  std::vector<std::uint32_t> expectedFlags;  // of the mode calls, in order
};

class ChangeMonitorResolutionScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(ChangeMonitorResolutionScenario, MakesTheCallsAndReturnsTheOutcome) {
  const Scenario& s = GetParam();
  FakeDisplayService fake;
  // Two devices make 0 and 1 valid indices and 2 the first one past the end.
  fake.devices = {u"\\\\.\\DISPLAY1", u"\\\\.\\DISPLAY2"};
  fake.testResult = s.testResult;
  fake.applyResult = s.applyResult;

  EXPECT_EQ(ChangeMonitorResolution(fake, s.index, 1024, 768), s.expected);

  // One enumeration with the index unchanged is expected in each scenario, also when there is no
  // such device.
  EXPECT_EQ(fake.enumCalls, std::vector<std::uint32_t>{s.index});
  std::vector<std::uint32_t> flags;
  for (const ModeCall& call : fake.modeCalls) flags.push_back(call.flags);
  EXPECT_EQ(flags, s.expectedFlags);
}

// Only 0 counts as success: the positive result 1 fails just as the refusals do, at either step. A
// refused test leaves {kCdsTest} alone, which proves that the apply call was not made.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ChangeMonitorResolutionScenario,
    ::testing::Values(
        Scenario{"applied", 0, 0, 0, true, {kCdsTest, 0}},
        Scenario{"second_device", 1, 0, 0, true, {kCdsTest, 0}},
        Scenario{"no_device", 2, 0, 0, false, {}},
        Scenario{"no_device_far", 0xFFFFFFFF, 0, 0, false, {}},
        Scenario{"test_refused_badmode", 0, kDispChangeBadMode, 0, false, {kCdsTest}},
        Scenario{"test_refused_failed", 0, kDispChangeFailed, 0, false, {kCdsTest}},
        Scenario{"test_restart_is_not_success", 0, 1, 0, false, {kCdsTest}},
        Scenario{"apply_refused", 0, 0, kDispChangeFailed, false, {kCdsTest, 0}},
        Scenario{"apply_needs_restart", 0, 0, 1, false, {kCdsTest, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

// Compares raw bytes, so a stray value in a field that should be zero fails the test as well.
TEST(ChangeMonitorResolution, HandsTheServiceExactRecords) {
  FakeDisplayService fake;
  fake.devices = {u"\\\\.\\DISPLAY7"};
  ASSERT_TRUE(ChangeMonitorResolution(fake, 0, 1920, 1080));

  // The enumeration record arrives zero-filled but for cb.
  ASSERT_EQ(fake.enumRecords.size(), 1u);
  DisplayDevice expectedDevice{};
  expectedDevice.cb = 840;
  EXPECT_EQ(std::memcmp(&fake.enumRecords[0], &expectedDevice, sizeof expectedDevice), 0);

  // Both mode calls get the same bytes: size 220, width, height, the two
  // field bits, and zero everywhere else.
  unsigned char expectedMode[220]{};
  // Writes each value at its byte offset rather than through the struct's fields, so a wrong field
  // position in the record would show up.
  const auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(expectedMode + at, &v, 2); };
  const auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(expectedMode + at, &v, 4); };
  put16(68, 220);
  // 0x00180000 is 0x00080000 for the width and 0x00100000 for the height, the bits that mark those
  // two fields as set.
  put32(72, 0x00180000);
  put32(172, 1920);
  put32(176, 1080);
  // Checked before the loop, which would pass without comparing anything if no calls had been
  // recorded.
  ASSERT_EQ(fake.modeCalls.size(), 2u);
  for (const ModeCall& call : fake.modeCalls) {
    EXPECT_EQ(call.deviceName, u"\\\\.\\DISPLAY7");
    EXPECT_EQ(std::memcmp(&call.mode, expectedMode, sizeof expectedMode), 0);
  }
}

// Asking for the mode just set isn't short-circuited: each call makes its own test and apply, so
// two calls give four mode calls.
TEST(ChangeMonitorResolution, SameModeTwiceMakesTheFullSequenceTwice) {
  FakeDisplayService fake;
  EXPECT_TRUE(ChangeMonitorResolution(fake, 0, 800, 600));
  EXPECT_TRUE(ChangeMonitorResolution(fake, 0, 800, 600));
  EXPECT_EQ(fake.enumCalls.size(), 2u);  // enumerated afresh each time
  EXPECT_EQ(fake.modeCalls.size(), 4u);
}

// Width 0 and the largest 32-bit height must reach the service unaltered, leaving the refusal to
// its test call. The single recorded call shows that nothing was applied afterwards.
TEST(ChangeMonitorResolution, PassesExtremeSizesUncheckedToTheTest) {
  FakeDisplayService fake;
  fake.testResult = kDispChangeBadMode;
  EXPECT_FALSE(ChangeMonitorResolution(fake, 0, 0, 0xFFFFFFFF));
  ASSERT_EQ(fake.modeCalls.size(), 1u);
  EXPECT_EQ(fake.modeCalls[0].mode.dmPelsWidth, 0u);
  EXPECT_EQ(fake.modeCalls[0].mode.dmPelsHeight, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace vantrel::test
