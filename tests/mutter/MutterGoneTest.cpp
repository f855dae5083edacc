// The service when Mutter or the whole bus goes away: false, and no crash.
#include <gtest/gtest.h>

#include <string>

#include "ChangeMonitorResolution.h"
#include "MutterProtocol.h"
#include "MutterRig.h"
#include "ScopedEnv.h"

namespace vantrel::mutter::test {
namespace {

using vantrel::test::ScopedEnv;

TEST(MutterGone, ChangesFailOnceMutterOrItsBusHasGone) {
  if (const std::string why = MutterRig::Unsupported(); !why.empty()) GTEST_SKIP() << why;
  std::string error;
  std::unique_ptr<MutterRig> rig = MutterRig::Start(1, error);
  ASSERT_NE(rig, nullptr) << error;
  const ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", rig->BusAddress().c_str());
  const std::unique_ptr<DisplayService> service = monitors::IfAvailable(MutterProtocol());
  ASSERT_NE(service, nullptr);
  ASSERT_TRUE(ChangeMonitorResolution(*service, 0, 800, 600));

  ASSERT_TRUE(rig->StopMutter());
  EXPECT_FALSE(ChangeMonitorResolution(*service, 0, 1024, 768));
  DisplayDevice device{};
  EXPECT_FALSE(service->EnumDisplayDevices(0, device));
  EXPECT_EQ(monitors::IfAvailable(MutterProtocol()), nullptr);  // a bus with no owner for the name

  ASSERT_TRUE(rig->StopBus());
  EXPECT_FALSE(ChangeMonitorResolution(*service, 0, 1024, 768));
  EXPECT_FALSE(service->EnumDisplayDevices(0, device));
  EXPECT_EQ(monitors::IfAvailable(MutterProtocol()), nullptr);
}

}  // namespace
}  // namespace vantrel::mutter::test

namespace vantrel::mutter::test {
namespace {

using vantrel::test::ScopedEnv;

// No bus named and none in the runtime folder: no service, and no bus
// daemon started to find out.
TEST(MutterGone, NoSessionBusMeansNoService) {
  const ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
  for (const char* runtime : {"/nonexistent", static_cast<const char*>(nullptr)}) {
    const ScopedEnv folder("XDG_RUNTIME_DIR", runtime);
    EXPECT_EQ(monitors::IfAvailable(MutterProtocol()), nullptr) << (runtime ? runtime : "no XDG_RUNTIME_DIR");
  }
}

}  // namespace
}  // namespace vantrel::mutter::test
