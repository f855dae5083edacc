// The service when Mutter or the whole bus goes away: false, and no crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ChangeMonitorResolution.h"
#include "MutterDisplayService.h"
#include "MutterRig.h"

namespace vantrel::mutter::test {
namespace {

TEST(MutterGone, ChangesFailOnceMutterOrItsBusHasGone) {
  std::string error;
  std::unique_ptr<MutterRig> rig = MutterRig::Start(1, error);
  ASSERT_NE(rig, nullptr) << error;
  setenv("DBUS_SESSION_BUS_ADDRESS", rig->BusAddress().c_str(), 1);
  const std::unique_ptr<DisplayService> service = ConnectMutter();
  ASSERT_NE(service, nullptr);
  ASSERT_TRUE(ChangeMonitorResolution(*service, 0, 800, 600));

  ASSERT_TRUE(rig->StopMutter());
  EXPECT_FALSE(ChangeMonitorResolution(*service, 0, 1024, 768));
  DisplayDevice device{};
  EXPECT_FALSE(service->EnumDisplayDevices(0, device));
  EXPECT_EQ(ConnectMutter(), nullptr);  // a bus with no owner for the name

  ASSERT_TRUE(rig->StopBus());
  EXPECT_FALSE(ChangeMonitorResolution(*service, 0, 1024, 768));
  EXPECT_FALSE(service->EnumDisplayDevices(0, device));
  EXPECT_EQ(ConnectMutter(), nullptr);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace vantrel::mutter::test

namespace vantrel::mutter::test {
namespace {

// No bus named and none in the runtime folder: no service, and no bus
// daemon started to find out.
TEST(MutterGone, NoSessionBusMeansNoService) {
  const char* const runtime = getenv("XDG_RUNTIME_DIR");
  const std::string saved = runtime ? runtime : "";
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
  EXPECT_EQ(ConnectMutter(), nullptr);
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(ConnectMutter(), nullptr);
  if (runtime) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

}  // namespace
}  // namespace vantrel::mutter::test
