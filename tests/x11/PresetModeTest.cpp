#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ChangeMonitorResolution.h"
#include "DummyServerTest.h"
#include "Presets.h"

namespace vantrel::x11::test {
namespace {

using vantrel::test::kPresets;
using vantrel::test::Preset;

class PresetModes : public DummyServerTest, public ::testing::WithParamInterface<Preset> {};

// Millimetres at the density `before` had, as the server rounds them.
int KeptDensity(std::uint32_t pixels, std::uint32_t beforePixels, int beforeMm) {
  return static_cast<int>(
      std::lround(static_cast<double>(pixels) * beforeMm / static_cast<double>(beforePixels)));
}

TEST_P(PresetModes, AppliedToDeviceZeroAsTheServerShowsIt) {
  const std::uint32_t width = GetParam().width, height = GetParam().height;
  Reset("960x600");  // none of the presets, so every one is a real change
  const ScreenLayout before = ReadScreen(DisplayName());

  ASSERT_TRUE(ChangeMonitorResolution(service_, 0, width, height));

  const std::optional<CrtcLayout> crtc = ReadOutput(DisplayName(), "DUMMY0");
  ASSERT_TRUE(crtc.has_value());
  EXPECT_EQ(crtc->width, width);
  EXPECT_EQ(crtc->height, height);
  EXPECT_EQ(crtc->x, 0);
  EXPECT_EQ(crtc->y, 0);
  const ScreenLayout after = ReadScreen(DisplayName());
  EXPECT_EQ(after.width, width);
  EXPECT_EQ(after.height, height);
  EXPECT_NEAR(after.mmWidth, KeptDensity(width, before.width, before.mmWidth), 1);
  EXPECT_NEAR(after.mmHeight, KeptDensity(height, before.height, before.mmHeight), 1);
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetModes, ::testing::ValuesIn(kPresets),
                         [](const auto& p) { return ModeName(p.param); });

}  // namespace
}  // namespace vantrel::x11::test
