// Changes the test accepts and the server then refuses: a second dummy server
// has 8 MiB of video memory, and the dummy driver refuses any screen that
// does not fit in it (RRSetScreenSize fails with BadMatch). A change that
// has to grow the screen past that fails, and leaves the old mode, screen
// size and physical size as they were.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ChangeMonitorResolution.h"
#include "RandrProtocol.h"
#include "ServerState.h"
#include "XorgServer.h"

namespace vantrel::x11::test {
namespace {

struct PartWayCase {
  const char* name;
  std::vector<std::vector<std::string>> layout;  // xrandr commands
  std::uint32_t width;
  std::uint32_t height;
  std::string refused;  // the screen size the driver says it cannot set up
};

void PrintTo(const PartWayCase& c, std::ostream* out) { *out << c.name; }

class RefusedPartWay : public ::testing::TestWithParam<PartWayCase> {
 protected:
  static void SetUpTestSuite() {
    server_ = XorgServer::Start(VANTREL_SMALL_VRAM_CONF, error_);
    if (!server_) return;
    // Modes larger than the memory are dropped from the configuration when
    // the server starts; added later, they are offered like any other.
    try {
      Xrandr(server_->DisplayName(),
             {"--newmode", "big-2560x1440", "256.25", "2560", "2736", "3008", "3456", "1440",
              "1443", "1448", "1484", "-hsync", "+vsync"});
      Xrandr(server_->DisplayName(),
             {"--newmode", "tall-1600x1200", "162.00", "1600", "1664", "1856", "2160", "1200",
              "1201", "1204", "1250", "+hsync", "+vsync"});
      Xrandr(server_->DisplayName(), {"--addmode", "DUMMY0", "big-2560x1440"});
      Xrandr(server_->DisplayName(), {"--addmode", "DUMMY0", "tall-1600x1200"});
      Xrandr(server_->DisplayName(), {"--addmode", "DUMMY1", "1024x768"});
    } catch (const std::exception& e) {
      error_ = e.what();
      server_.reset();
    }
  }
  static void TearDownTestSuite() { server_.reset(); }

  static std::unique_ptr<XorgServer> server_;
  static std::string error_;
};

std::unique_ptr<XorgServer> RefusedPartWay::server_;
std::string RefusedPartWay::error_;

TEST_P(RefusedPartWay, LeavesTheOldModeAndScreen) {
  ASSERT_TRUE(server_ != nullptr) << error_;
  const PartWayCase& c = GetParam();
  const std::string& display = server_->DisplayName();
  for (const std::vector<std::string>& command : c.layout) Xrandr(display, command);
  const std::optional<CrtcLayout> dummy0 = ReadOutput(display, "DUMMY0");
  const std::optional<CrtcLayout> dummy1 = ReadOutput(display, "DUMMY1");
  const ScreenLayout screen = ReadScreen(display);
  ASSERT_TRUE(dummy0.has_value());

  monitors::MonitorService service(RandrProtocol(display));
  DisplayDevice device{};
  ASSERT_TRUE(service.EnumDisplayDevices(0, device));
  DeviceMode mode{};
  mode.dmFields = kDmPelsWidth | kDmPelsHeight;
  mode.dmPelsWidth = c.width;
  mode.dmPelsHeight = c.height;
  // The test cannot know the driver's memory: it accepts, the change fails.
  EXPECT_EQ(service.ChangeDisplaySettingsEx(device.DeviceName, mode, kCdsTest),
            kDispChangeSuccessful);
  EXPECT_EQ(service.ChangeDisplaySettingsEx(device.DeviceName, mode, 0), kDispChangeFailed);
  EXPECT_FALSE(ChangeMonitorResolution(service, 0, c.width, c.height));

  EXPECT_EQ(ReadOutput(display, "DUMMY0"), dummy0);
  EXPECT_EQ(ReadOutput(display, "DUMMY1"), dummy1);
  EXPECT_EQ(ReadScreen(display), screen);

  // The driver's own word that it refused, and at which size.
  EXPECT_NE(server_->Log().find("Unable to set up a virtual screen size of " + c.refused),
            std::string::npos);

  // The server is left in working order: a change that fits goes through.
  ASSERT_TRUE(ChangeMonitorResolution(service, 0, 800, 600));
  EXPECT_EQ(ReadOutput(display, "DUMMY0")->width, 800u);
}

const std::vector<std::string> kOnlyDummy0At1024 = {
    "--output", "DUMMY1", "--off", "--output", "DUMMY0", "--mode", "1024x768", "--pos", "0x0"};

INSTANTIATE_TEST_SUITE_P(
    SmallVideoMemory, RefusedPartWay,
    ::testing::Values(
        // 2560x1440 needs 14 MiB.
        PartWayCase{"screen_past_video_memory", {kOnlyDummy0At1024}, 2560, 1440, "2560x1440"},
        // Old and new fit, but the screen grows to 1920x1200 on the way.
        PartWayCase{"growing_past_both_layouts",
                    {{"--output", "DUMMY1", "--off", "--output", "DUMMY0", "--mode", "1920x1080",
                      "--pos", "0x0"}},
                    1600, 1200, "1920x1200"},
        // DUMMY1, pushed out to x=1920 beside it, makes the screen 2944 wide
        // (11.9 MiB); neither output moves.
        PartWayCase{"second_output_widens_the_screen",
                    {kOnlyDummy0At1024,
                     {"--output", "DUMMY1", "--mode", "1024x768", "--right-of", "DUMMY0"}},
                    1920, 1080, "2944x1080"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel::x11::test
