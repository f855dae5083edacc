// Real mode changes on KWin's virtual outputs. They list one mode each, but
// a KWin whose kde_output_management_v2 is version 18 or later (6.7: 21)
// takes custom modes on them: the test gives each output more, then clicks.
// Where KWin takes none (5.27, 6.3) the tests are skipped; kde_kwin proves
// the rest there.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ChangeMonitorResolution.h"
#include "KdeOutputs.h"
#include "KdeProtocol.h"
#include "KwinEnvironment.h"
#include "KwinLayout.h"
#include "Process.h"

namespace vantrel::kde::test {
namespace {

using namespace std::chrono_literals;

// kde_output_configuration_v2.set_custom_modes came with version 18.
constexpr std::uint32_t kCustomModes = 18;

// The manager is there once the outputs are.
KwinEnvironment* const theKwin = AddKwin([] { return ManagementHas(1); });

std::vector<OutputDevice> ReadDevices() {
  std::string why;
  const auto outputs = KdeOutputs::Read(std::chrono::steady_clock::now() + 10s, why);
  return outputs ? outputs->Devices() : std::vector<OutputDevice>{};
}

// What a device shows: its mode's size and rate, place, scale.
struct Shown {
  std::int32_t width = 0, height = 0;
  double hz = 0;
  std::int32_t x = 0, y = 0;
  double scale = 0;
  bool enabled = false;
  friend bool operator==(const Shown&, const Shown&) = default;
};
void PrintTo(const Shown& s, std::ostream* out) {
  *out << s.width << "x" << s.height << "@" << s.hz << " at " << s.x << "," << s.y << " scale " << s.scale
       << (s.enabled ? "" : " (off)");
}
std::vector<Shown> Show(const std::vector<OutputDevice>& devices) {
  std::vector<Shown> shown;
  for (const OutputDevice& d : devices) {
    const auto& mode = d.modes.at(d.currentMode.value());
    shown.push_back({mode.width, mode.height, mode.refreshHz, d.x, d.y, d.scale, d.enabled});
  }
  return shown;
}

bool Lists(const OutputDevice& device, std::int32_t width, std::int32_t height) {
  return std::any_of(device.modes.begin(), device.modes.end(),
                     [&](const auto& m) { return m.width == width && m.height == height; });
}

// The rate of the device's listed width x height mode (KWin makes a custom
// mode's timings, so 60000 mHz asked is not quite 60 Hz listed).
double ListedHz(const OutputDevice& device, std::int32_t width, std::int32_t height) {
  for (const auto& m : device.modes)
    if (m.width == width && m.height == height) return m.refreshHz;
  return 0;
}

class KwinModes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(theKwin->kwin != nullptr);
    if (!ManagementHas(kCustomModes)) GTEST_SKIP() << "this KWin takes no custom modes";
    // Device 0 (the first announced, whatever its name) on the left.
    std::string error;
    ASSERT_TRUE(Arrange({{0, 0, 1, 0}, {1024, 0, 1, 0}}, error)) << error;
  }
  void TearDown() override {
    if (IsSkipped()) return;
    for (std::uint32_t device : {0u, 1u}) EXPECT_TRUE(ChangeMonitorResolution(service_, device, 1024, 768));
    std::string error;
    EXPECT_TRUE(Arrange({{0, 0, 1, 0}, {1024, 0, 1, 0}}, error)) << error;
  }

  // Gives device `device` its 1024x768 and the custom modes named, and waits
  // until the service reads them.
  void GiveModes(std::size_t device, std::vector<CustomMode> modes) {
    modes.insert(modes.begin(), {1024, 768, 60000});
    std::string error;
    ASSERT_TRUE(SetCustomModes(device, modes, error)) << error;
    ASSERT_TRUE(vantrel::test::WaitFor(
        [&] {
          const std::vector<OutputDevice> devices = ReadDevices();
          return devices.size() == 2 && std::all_of(modes.begin(), modes.end(), [&](const CustomMode& m) {
                   return Lists(devices[device], static_cast<std::int32_t>(m.width),
                                static_cast<std::int32_t>(m.height));
                 });
        },
        10s))
        << theKwin->kwin->Log();
  }

  monitors::MonitorService service_{KdeProtocol()};
};

// A listed mode is applied for real and the neighbour moves to stay
// adjacent; an unlisted one is refused and changes nothing.
TEST_F(KwinModes, ListedModeAppliedUnlistedRefusedNothingElseChanged) {
  GiveModes(0, {{800, 600, 60000}, {1280, 720, 60000}});
  const std::vector<OutputDevice> before = ReadDevices();
  ASSERT_EQ(before.size(), 2u);
  ASSERT_EQ(Show(before)[0], (Shown{1024, 768, before[0].modes[*before[0].currentMode].refreshHz, 0, 0, 1, true}));

  ASSERT_TRUE(ChangeMonitorResolution(service_, 0, 800, 600));
  std::vector<Shown> want = Show(before);
  want[0].width = 800;
  want[0].height = 600;
  want[0].hz = ListedHz(before[0], 800, 600);
  want[1].x = 800;  // still at its right
  const std::vector<OutputDevice> changed = ReadDevices();
  EXPECT_EQ(Show(changed), want);

  EXPECT_FALSE(ChangeMonitorResolution(service_, 0, 1366, 768));
  EXPECT_FALSE(ChangeMonitorResolution(service_, 1, 800, 600));  // device 1 has no custom modes
  EXPECT_EQ(Show(ReadDevices()), want);

  ASSERT_TRUE(ChangeMonitorResolution(service_, 0, 1280, 720));
  want[0].width = 1280;
  want[0].height = 720;
  want[0].hz = ListedHz(before[0], 1280, 720);
  want[1].x = 1280;
  EXPECT_EQ(Show(ReadDevices()), want);
}

// KWin's own mirroring: device 1 shows device 0's picture, so a click on
// device 0 changes both, or neither when the mirror lacks the size.
TEST_F(KwinModes, KwinsOwnMirrorChangesWithDeviceZeroOrNothingChanges) {
  GiveModes(0, {{800, 600, 60000}, {1280, 720, 60000}});
  GiveModes(1, {{800, 600, 60000}});
  std::string error;
  ASSERT_TRUE(Arrange({{0, 0, 1, 0}, {1024, 0, 1, 0, 0}}, error)) << error;
  const std::vector<OutputDevice> before = ReadDevices();
  ASSERT_EQ(before.size(), 2u);

  ASSERT_TRUE(ChangeMonitorResolution(service_, 0, 800, 600));
  const std::vector<OutputDevice> after = ReadDevices();
  ASSERT_EQ(after.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& mode = after[i].modes.at(after[i].currentMode.value());
    EXPECT_EQ(mode.width, 800) << i;
    EXPECT_EQ(mode.height, 600) << i;
  }

  EXPECT_FALSE(ChangeMonitorResolution(service_, 0, 1280, 720));  // the mirror lists no 1280x720
  EXPECT_EQ(Show(ReadDevices()), Show(after));
}

}  // namespace
}  // namespace vantrel::kde::test
