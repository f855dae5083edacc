#pragma once
// Tests against one nested Mutter with two dummy monitors side by side,
// shared by the tests of a program and reset before each: both at 960x600,
// LVDS1 at the origin, LVDS2 right of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "MutterProtocol.h"
#include "MutterRig.h"
#include "ScopedEnv.h"

namespace vantrel::mutter::test {

class MutterSessionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!MutterRig::Unsupported().empty()) return;  // each test skips, saying why
    std::string error;
    rig_ = MutterRig::Start(2, error).release();
    ASSERT_NE(rig_, nullptr) << error;
    // The service under test finds the bus as every session client does.
    bus_ = new vantrel::test::ScopedEnv("DBUS_SESSION_BUS_ADDRESS", rig_->BusAddress().c_str());
  }
  static void TearDownTestSuite() {
    delete bus_;
    bus_ = nullptr;
    delete rig_;
    rig_ = nullptr;
  }

  void SetUp() override {
    if (const std::string why = MutterRig::Unsupported(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_NE(rig_, nullptr) << "the nested Mutter did not start";
    const std::optional<ShownState> state = rig_->Read();
    ASSERT_TRUE(state);
    ASSERT_EQ(state->monitors.size(), 2u);
    first_ = state->monitors[0].connector;
    second_ = state->monitors[1].connector;
    ASSERT_TRUE(Place("960x600@60.000", "960x600@60.000", 960, 0));
    service_ = monitors::IfAvailable(MutterProtocol());
    ASSERT_NE(service_, nullptr);
  }

  void TearDown() override {
    if (rig_ == nullptr) return;
    // Nothing this program does is stored.
    EXPECT_FALSE(std::filesystem::exists(rig_->ConfigHome() + "/monitors.xml"));
  }

  // The first monitor at the origin in `firstMode`, the second at (x, y) in
  // `secondMode`, both at scale 1, the first primary.
  static bool Place(const std::string& firstMode, const std::string& secondMode, int x, int y) {
    return rig_->Apply("[(0, 0, 1.0, 0, true, [('" + first_ + "', '" + firstMode +
                       "', {})]), (" + std::to_string(x) + ", " + std::to_string(y) +
                       ", 1.0, 0, false, [('" + second_ + "', '" + secondMode + "', {})])]");
  }

  static inline MutterRig* rig_ = nullptr;
  static inline vantrel::test::ScopedEnv* bus_ = nullptr;
  static inline std::string first_, second_;
  std::unique_ptr<DisplayService> service_;
};

}  // namespace vantrel::mutter::test
