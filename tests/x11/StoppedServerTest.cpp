// A server that stops answering (SIGSTOP) does not hold a click: before the
// click connects, or between its reading and its change, the click fails by
// its deadline and says so, and the server works again once it continues.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "ChangeMonitorResolution.h"
#include "RandrProtocol.h"
#include "ServerState.h"
#include "XorgServer.h"

namespace vantrel::x11::test {
namespace {

using std::chrono::seconds;

class StoppedServer : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    server_ = XorgServer::StartDummy(error);
    ASSERT_TRUE(server_ != nullptr) << error;
  }
  // Whatever happened, the server runs again before it is stopped for good.
  void TearDown() override {
    if (server_) kill(server_->Pid(), SIGCONT);
  }

  std::unique_ptr<XorgServer> server_;
};

// What a click answers, on a thread of its own so that the test can stop
// waiting; `read` runs once the click has read the server's state.
std::future<std::int32_t> Click(monitors::MonitorService& service, std::uint32_t width, std::uint32_t height,
                                std::function<void()> read = [] {}) {
  return std::async(std::launch::async, [&service, width, height, read] {
    const DisplayService::Conversation click(service);
    DisplayDevice device{};
    if (!service.EnumDisplayDevices(0, device)) return kDispChangeBadParam;
    read();
    DeviceMode mode{};
    mode.dmSize = kDeviceModeSize;
    mode.dmFields = kDmPelsWidth | kDmPelsHeight;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    const std::int32_t tested = service.ChangeDisplaySettingsEx(device.DeviceName, mode, kCdsTest);
    if (tested != kDispChangeSuccessful) return tested;
    return service.ChangeDisplaySettingsEx(device.DeviceName, mode, 0);
  });
}

TEST_F(StoppedServer, BeforeTheClickFailsItByTheReadingsDeadline) {
  monitors::MonitorService service(RandrProtocol(server_->DisplayName()));
  kill(server_->Pid(), SIGSTOP);
  const auto began = std::chrono::steady_clock::now();
  std::future<std::int32_t> answer = Click(service, 800, 600);
  // Reading gives up after 5 s; well before the click's 15.
  ASSERT_EQ(answer.wait_for(seconds(12)), std::future_status::ready) << "the click waits on a stopped server";
  EXPECT_NE(answer.get(), kDispChangeSuccessful);
  EXPECT_LT(std::chrono::steady_clock::now() - began, seconds(8));

  kill(server_->Pid(), SIGCONT);
  EXPECT_TRUE(ChangeMonitorResolution(service, 0, 800, 600));
  EXPECT_EQ(ReadOutput(server_->DisplayName(), "DUMMY0")->width, 800u);
}

TEST_F(StoppedServer, DuringTheClickFailsItByItsDeadline) {
  monitors::MonitorService service(RandrProtocol(server_->DisplayName()));
  const std::optional<CrtcLayout> before = ReadOutput(server_->DisplayName(), "DUMMY0");
  const pid_t pid = server_->Pid();
  const auto began = std::chrono::steady_clock::now();
  std::future<std::int32_t> answer = Click(service, 800, 600, [pid] { kill(pid, SIGSTOP); });
  ASSERT_EQ(answer.wait_for(seconds(25)), std::future_status::ready) << "the click waits on a stopped server";
  EXPECT_EQ(answer.get(), kDispChangeFailed);
  EXPECT_LT(std::chrono::steady_clock::now() - began, seconds(20));

  kill(pid, SIGCONT);
  EXPECT_EQ(ReadOutput(server_->DisplayName(), "DUMMY0"), before);  // nothing changed
  EXPECT_TRUE(ChangeMonitorResolution(service, 0, 800, 600));
}

}  // namespace
}  // namespace vantrel::x11::test
