#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ChangeMonitorResolution.h"
#include "DummyServerTest.h"

namespace vantrel::x11::test {
namespace {

struct Preset {
  std::uint32_t width;
  std::uint32_t height;
};

class PresetModes : public DummyServerTest, public ::testing::WithParamInterface<Preset> {};

// Millimetres at the density `before` had, as the server rounds them.
int KeptDensity(std::uint32_t pixels, std::uint32_t beforePixels, int beforeMm) {
  return static_cast<int>(
      std::lround(static_cast<double>(pixels) * beforeMm / static_cast<double>(beforePixels)));
}

TEST_P(PresetModes, AppliedToDeviceZeroAsTheServerShowsIt) {
  const auto [width, height] = GetParam();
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

INSTANTIATE_TEST_SUITE_P(Presets, PresetModes,
                         ::testing::Values(Preset{800, 600}, Preset{1024, 768}, Preset{1280, 720},
                                           Preset{1280, 1024}, Preset{1920, 1080},
                                           Preset{2560, 1440}),
                         [](const auto& p) {
                           return std::to_string(p.param.width) + "x" +
                                  std::to_string(p.param.height);
                         });

}  // namespace
}  // namespace vantrel::x11::test
