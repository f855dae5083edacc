#pragma once
// One KWin with two virtual outputs for a whole test program (it takes
// seconds to start, and the platform chooses its service once per process):
// WAYLAND_DISPLAY names it and DISPLAY is unset while it lives. KWin makes
// its socket before its outputs: the tests begin once `ready` holds.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Compositor.h"
#include "Process.h"
#include "ScopedEnv.h"

namespace vantrel::kde::test {

class KwinEnvironment : public ::testing::Environment {
 public:
  explicit KwinEnvironment(std::function<bool()> ready) : ready_(std::move(ready)) {}

  void SetUp() override {
    std::string error;
    kwin = Compositor::StartKwin(2, error);
    ASSERT_TRUE(kwin != nullptr) << error;
    wayland = std::make_unique<vantrel::test::ScopedEnv>("WAYLAND_DISPLAY", kwin->Socket().c_str());
    noX = std::make_unique<vantrel::test::ScopedEnv>("DISPLAY", nullptr);
    ASSERT_TRUE(vantrel::test::WaitFor(ready_, std::chrono::seconds(90))) << kwin->Log();
  }
  void TearDown() override {
    noX.reset();
    wayland.reset();
    kwin.reset();
  }

  std::unique_ptr<Compositor> kwin;
  std::unique_ptr<vantrel::test::ScopedEnv> wayland;
  std::unique_ptr<vantrel::test::ScopedEnv> noX;

 private:
  std::function<bool()> ready_;
};

// Registers the program's one KWin with gtest, which owns it.
inline KwinEnvironment* AddKwin(std::function<bool()> ready) {
  return static_cast<KwinEnvironment*>(::testing::AddGlobalTestEnvironment(new KwinEnvironment(std::move(ready))));
}

}  // namespace vantrel::kde::test
