// A "compositor" that breaks the connection: it hangs up, sends bytes that are
// no Wayland message, or never answers. Every call fails, none ends the
// process, and the one that waits gives up.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "ChangeMonitorResolution.h"
#include "KdeProtocol.h"
#include "MonitorService.h"
#include "ScopedEnv.h"

namespace vantrel::kde::test {
namespace {

namespace fs = std::filesystem;
using vantrel::test::ScopedEnv;

enum class Behaviour { kHangUp, kGarbage, kSilent };

// A listening UNIX socket answered by a thread of this process.
class BrokenCompositor {
 public:
  explicit BrokenCompositor(Behaviour behaviour) : behaviour_(behaviour) {
    std::string pattern = (fs::temp_directory_path() / "vantrel-broken-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    path_ = (folder_ / "wayland-broken").string();
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    if (listener_ < 0 ||
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 8) != 0)
      return;
    thread_ = std::thread([this] { Serve(); });
  }
  ~BrokenCompositor() {
    stop_ = true;
    if (listener_ >= 0) shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  bool Ready() const { return thread_.joinable(); }
  const std::string& Path() const { return path_; }
  int Connections() const { return connections_; }

 private:
  void Serve() {
    while (!stop_) {
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) return;
      ++connections_;
      if (behaviour_ == Behaviour::kGarbage) {
        // wl_display.error (object 1, event 0) of 8 bytes: its arguments missing.
        const std::uint32_t message[2] = {1, 8u << 16};
        if (write(client, message, sizeof message) < 0) {}
      }
      if (behaviour_ == Behaviour::kSilent) {
        char buffer[4096];
        while (!stop_ && read(client, buffer, sizeof buffer) > 0) {}
      }
      close(client);
    }
  }

  Behaviour behaviour_;
  fs::path folder_;
  std::string path_;
  int listener_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

std::string NameOf(Behaviour behaviour) {
  switch (behaviour) {
    case Behaviour::kHangUp: return "HangUp";
    case Behaviour::kGarbage: return "Garbage";
    case Behaviour::kSilent: return "Silent";
  }
  return "";
}

class BrokenConnection : public ::testing::TestWithParam<Behaviour> {};

TEST_P(BrokenConnection, EveryCallFailsAndTheProcessGoesOn) {
  BrokenCompositor compositor(GetParam());
  ASSERT_TRUE(compositor.Ready());
  const ScopedEnv wayland("WAYLAND_DISPLAY", compositor.Path().c_str());

  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(monitors::IfAvailable(KdeProtocol()) == nullptr);
  monitors::MonitorService service{KdeProtocol()};
  DisplayDevice device{};
  EXPECT_FALSE(service.EnumDisplayDevices(0, device));
  DeviceMode mode{};
  mode.dmFields = kDmPelsWidth | kDmPelsHeight;
  mode.dmPelsWidth = 1024;
  mode.dmPelsHeight = 768;
  // No server to ask: the answer the service's contract names for it.
  EXPECT_EQ(service.ChangeDisplaySettingsEx(u"Virtual-0", mode, kCdsTest), kDispChangeBadParam);
  EXPECT_EQ(service.ChangeDisplaySettingsEx(u"Virtual-0", mode, 0), kDispChangeBadParam);
  EXPECT_FALSE(ChangeMonitorResolution(service, 0, 1024, 768));
  // Five readings of the devices, each giving up after its 5 s time-out
  // (monitors::kReadTimeout), and nothing waited for longer.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5 * monitors::kReadTimeout + std::chrono::seconds(5));
  // The calls failed on this compositor, not for want of one.
  EXPECT_GT(compositor.Connections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, BrokenConnection,
                         ::testing::Values(Behaviour::kHangUp, Behaviour::kGarbage,
                                           Behaviour::kSilent),
                         [](const auto& p) { return NameOf(p.param); });

TEST(NoCompositor, UnsetOrMissingDisplayFindsNothing) {
  for (const char* name : {static_cast<const char*>(nullptr), "", "/nonexistent/wayland-9"}) {
    const ScopedEnv wayland("WAYLAND_DISPLAY", name);
    EXPECT_TRUE(monitors::IfAvailable(KdeProtocol()) == nullptr);
    DisplayDevice device{};
    EXPECT_FALSE(monitors::MonitorService(KdeProtocol()).EnumDisplayDevices(0, device));
  }
}

}  // namespace
}  // namespace vantrel::kde::test
