// The service against Mutter as the display server on a kernel display
// device: a virtio GPU with two heads in an emulated machine, each listing
// the modes of its EDID (tests/vm). ctest's mutter_kms boots the machine and
// runs these tests inside it under tests/vm/mutter-kms.sh; anywhere else
// they skip.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ChangeMonitorResolution.h"
#include "MutterProtocol.h"
#include "MutterRig.h"
#include "Process.h"

namespace vantrel::mutter::test {
namespace {

using namespace std::chrono_literals;

// A logical monitor's width: its monitor's mode width at its scale.
int LogicalWidth(const ShownState& state, const std::string& connector) {
  const std::string mode = state.ModeOf(connector);
  const std::optional<ShownLogical> logical = state.LogicalOf(connector);
  if (mode.empty() || !logical) return -1;
  return static_cast<int>(std::lround(std::stod(mode) / (state.logicalLayout ? logical->scale : 1.0)));
}

class MutterKms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (!std::getenv("VANTREL_MUTTER_KMS") || !bus || !config) return;
    std::string error;
    rig_ = MutterRig::Attach(bus, config, error).release();
    if (!rig_) error_ = error;
  }
  static void TearDownTestSuite() {
    delete rig_;
    rig_ = nullptr;
  }

  void SetUp() override {
    if (!std::getenv("VANTREL_MUTTER_KMS"))
      GTEST_SKIP() << "runs inside the emulated machine, started by ctest's mutter_kms (tests/vm)";
    ASSERT_NE(rig_, nullptr) << error_;
    const std::optional<ShownState> state = Read();
    ASSERT_TRUE(state);
    ASSERT_EQ(state->monitors.size(), 2u) << state->text;
    first_ = state->monitors[0].connector;
    second_ = state->monitors[1].connector;
    service_ = monitors::IfAvailable(MutterProtocol());
    ASSERT_NE(service_, nullptr);
  }

  void TearDown() override {
    if (rig_ == nullptr) return;
    // Nothing this program does is stored.
    EXPECT_FALSE(std::filesystem::exists(rig_->ConfigHome() + "/monitors.xml"));
  }

  // GetCurrentState, waited for while Mutter is busy: under software
  // emulation a modeset and its first frame take seconds.
  static std::optional<ShownState> Read() {
    std::optional<ShownState> state;
    vantrel::test::WaitFor([&] { return (state = rig_->Read()).has_value(); }, 120s);
    return state;
  }

  static inline MutterRig* rig_ = nullptr;
  static inline std::string error_;
  std::string first_, second_;
  std::unique_ptr<DisplayService> service_;
};

// The kernel lists 800x600, 1024x768, 1280x1024 and 1920x1080 among its 21
// sizes, but neither 1280x720 nor 2560x1440. A listed size becomes device
// 0's mode (at the rate closest to the current one) and its neighbour keeps
// its own mode and touches it still, on the same side; an unlisted one
// changes nothing.
TEST_F(MutterKms, ListedModesApplyAndOthersChangeNothing) {
  struct Case {
    std::uint32_t width, height;
    bool listed;
  };
  const Case cases[] = {{1024, 768, true},  {1280, 720, false},   {800, 600, true},
                        {2560, 1440, false}, {1280, 1024, true}, {1920, 1080, true}};
  const std::optional<ShownState> start = Read();
  ASSERT_TRUE(start);
  const std::string secondMode = start->ModeOf(second_);
  ASSERT_FALSE(secondMode.empty()) << start->text;
  ASSERT_TRUE(start->LogicalOf(first_) && start->LogicalOf(second_)) << start->text;
  const bool firstLeft = start->LogicalOf(first_)->x < start->LogicalOf(second_)->x;
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    SCOPED_TRACE(size);
    const std::optional<ShownState> before = Read();
    ASSERT_TRUE(before);
    EXPECT_EQ(ChangeMonitorResolution(*service_, 0, c.width, c.height), c.listed);

    const std::optional<ShownState> after = Read();
    ASSERT_TRUE(after);
    if (c.listed) {
      EXPECT_EQ(after->ModeOf(first_).rfind(size + "@", 0), 0u) << after->ModeOf(first_);
    } else {
      EXPECT_EQ(after->ModeOf(first_), before->ModeOf(first_));
    }
    EXPECT_EQ(after->ModeOf(second_), secondMode);
    const std::optional<ShownLogical> first = after->LogicalOf(first_);
    const std::optional<ShownLogical> second = after->LogicalOf(second_);
    ASSERT_TRUE(first && second) << after->text;
    const int firstRight = first->x + LogicalWidth(*after, first_);
    const int secondRight = second->x + LogicalWidth(*after, second_);
    EXPECT_EQ(firstLeft ? firstRight : secondRight, firstLeft ? second->x : first->x) << after->text;
    EXPECT_EQ(first->y, second->y);
  }
}

}  // namespace
}  // namespace vantrel::mutter::test
