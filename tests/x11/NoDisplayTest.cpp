// No X server to talk to, or one without RandR: no devices, no changes, and
// the process goes on.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "ChangeMonitorResolution.h"
#include "RandrProtocol.h"
#include "XorgServer.h"

namespace vantrel::x11::test {
namespace {

// Runs the enumerate, change and settings calls against a service that can reach no device. The
// second round shows that a failed first attempt leaves the service still able to answer.
void ExpectNoDevice(monitors::MonitorService& service) {
  for (int call = 0; call < 2; ++call) {  // each call tries again
    DisplayDevice device;
    // A fixed byte pattern makes a stray write visible: the comparison below fails if the failed
    // call touched even one byte of the caller's record.
    std::memset(&device, 0x5A, sizeof device);
    const DisplayDevice before = device;
    EXPECT_FALSE(service.EnumDisplayDevices(0, device));
    EXPECT_EQ(std::memcmp(&device, &before, sizeof device), 0);
    EXPECT_FALSE(ChangeMonitorResolution(service, 0, 1024, 768));

    DeviceMode mode{};
    mode.dmFields = kDmPelsWidth | kDmPelsHeight;
    mode.dmPelsWidth = 1024;
    mode.dmPelsHeight = 768;
    EXPECT_EQ(service.ChangeDisplaySettingsEx(u"DUMMY0", mode, kCdsTest), kDispChangeBadParam);
    EXPECT_EQ(service.ChangeDisplaySettingsEx(u"DUMMY0", mode, 0), kDispChangeBadParam);
  }
}

class NoDisplay : public ::testing::TestWithParam<std::string> {};

TEST_P(NoDisplay, FindsNoDeviceAndChangesNothing) {
  // A listening server would leave its socket here, and the \":9999\" cases could then connect to
  // it and change a real layout.
  ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X9999")) << "a server runs on :9999";
  monitors::MonitorService service(RandrProtocol(GetParam()));
  ExpectNoDevice(service);
}

INSTANTIATE_TEST_SUITE_P(Names, NoDisplay,
                         ::testing::Values(":9999", ":9999.3", "not a display name"),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

TEST(NoRandr, FindsNoDeviceAndChangesNothing) {
  std::string error;
  // The server runs and accepts connections but lacks the extension, so this reaches a later
  // failure than the refused connections above.
  const std::unique_ptr<XorgServer> server =
      XorgServer::StartDummy(error, {"-extension", "RANDR"});
  ASSERT_TRUE(server != nullptr) << error;
  monitors::MonitorService service(RandrProtocol(server->DisplayName()));
  ExpectNoDevice(service);
}

}  // namespace
}  // namespace vantrel::x11::test
