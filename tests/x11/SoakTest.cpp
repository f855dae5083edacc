// Many switches in one process: memory, file descriptors and the resources
// the X server holds for its clients stay where they were.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ChangeMonitorResolution.h"
#include "XorgServer.h"
#include "RandrProtocol.h"
#include "ServerState.h"

namespace vantrel::x11::test {
namespace {

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

std::size_t OpenDescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

// The clients the server has, and the resources they hold between them.
struct ServerLoad {
  int clients = 0;
  long resources = 0;
  bool operator==(const ServerLoad&) const = default;
};

ServerLoad ReadServerLoad(Display* display) {
  ServerLoad load;
  XResClient* clients = nullptr;
  if (!XResQueryClients(display, &load.clients, &clients)) return {-1, -1};
  for (int i = 0; i < load.clients; ++i) {
    int types = 0;
    XResType* counts = nullptr;
    if (XResQueryClientResources(display, clients[i].resource_base, &types, &counts)) {
      for (int t = 0; t < types; ++t) load.resources += counts[t].count;
      XFree(counts);
    }
  }
  XFree(clients);
  return load;
}

int Switches() {
  const char* text = std::getenv("VANTREL_SOAK_SWITCHES");
  return text ? std::atoi(text) : 10000;
}

TEST(Soak, ThousandsOfSwitchesHoldNothingBack) {
  std::string why;
  ASSERT_FALSE(SharedDummyDisplay(&why).empty()) << why;
  Display* observer = XOpenDisplay(SharedDummyDisplay().c_str());
  ASSERT_NE(observer, nullptr);
  monitors::MonitorService service(RandrProtocol(SharedDummyDisplay()));
  constexpr std::uint32_t kSizes[][2] = {{800, 600}, {1024, 768}};

  // Warm up, so that one-time allocations are not counted as growth.
  for (int i = 0; i < 100; ++i)
    ASSERT_TRUE(ChangeMonitorResolution(service, 0, kSizes[i % 2][0], kSizes[i % 2][1]));
  const long memoryBefore = ResidentBytes();
  const std::size_t descriptorsBefore = OpenDescriptors();
  const ServerLoad loadBefore = ReadServerLoad(observer);
  ASSERT_GT(loadBefore.clients, 0);

  const int switches = Switches();
  int applied = 0;
  for (int i = 0; i < switches; ++i)
    applied += ChangeMonitorResolution(service, 0, kSizes[i % 2][0], kSizes[i % 2][1]) ? 1 : 0;

  EXPECT_EQ(applied, switches);
  const long growth = ResidentBytes() - memoryBefore;
  std::printf("%d switches: resident memory grew by %ld bytes\n", switches, growth);
  EXPECT_LT(growth, 1024 * 1024);
  EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
  const ServerLoad loadAfter = ReadServerLoad(observer);
  EXPECT_EQ(loadAfter.clients, loadBefore.clients);
  EXPECT_EQ(loadAfter.resources, loadBefore.resources);
  const auto mode = ReadOutput(SharedDummyDisplay(), "DUMMY0");
  ASSERT_TRUE(mode.has_value());
  EXPECT_EQ(mode->width, kSizes[(switches - 1) % 2][0]);
  XCloseDisplay(observer);
}

}  // namespace
}  // namespace vantrel::x11::test
