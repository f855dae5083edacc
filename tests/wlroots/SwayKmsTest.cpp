// The wlroots service against sway as the display server on a kernel display
// device (wlroots' DRM back end): a virtio GPU with two heads in an emulated
// machine, each listing the modes of its EDID (tests/vm). ctest's wlroots_kms
// boots the machine and runs these tests inside it under tests/vm/sway-kms.sh;
// anywhere else they skip.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ChangeMonitorResolution.h"
#include "Process.h"
#include "Utf.h"
#include "WlrootsProtocol.h"

namespace vantrel::wlroots::test {
namespace {

using namespace std::chrono_literals;

// What sway shows on an output: its place and logical size, its mode and turn.
struct Shown {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0, modeWidth = 0, modeHeight = 0;
  std::string transform;
  friend bool operator==(const Shown&, const Shown&) = default;
};
void PrintTo(const Shown& s, std::ostream* out) {
  *out << s.name << " " << s.modeWidth << "x" << s.modeHeight << " " << s.transform << " at " << s.x << ","
       << s.y << " (" << s.width << "x" << s.height << ")";
}

constexpr char kOutputsToLines[] = R"(
import json, sys
for o in json.load(open(sys.argv[1])):
    r, m = o["rect"], o.get("current_mode") or {"width": 0, "height": 0}
    print(o["name"], r["x"], r["y"], r["width"], r["height"], m["width"], m["height"], o.get("transform", "normal"))
)";

bool Command(const std::vector<std::string>& args, const std::string& out = "/dev/null") {
  const pid_t pid = vantrel::test::Spawn(args, {}, {"/dev/null", out, "/dev/null"});
  return pid > 0 && vantrel::test::WaitExit(pid).Succeeded();
}

std::optional<Shown> Output(const std::string& name) {
  const std::string json = "/tmp/sway-kms/outputs.json", lines = "/tmp/sway-kms/outputs.txt";
  if (!Command({"/usr/bin/swaymsg", "-r", "-t", "get_outputs"}, json) ||
      !Command({"/usr/bin/python3", "-c", kOutputsToLines, json}, lines))
    return std::nullopt;
  std::ifstream in(lines);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Shown s;
    if (fields >> s.name >> s.x >> s.y >> s.width >> s.height >> s.modeWidth >> s.modeHeight >> s.transform &&
        s.name == name)
      return s;
  }
  return std::nullopt;
}

class SwayKms : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("VANTREL_SWAY_KMS"))
      GTEST_SKIP() << "runs inside the emulated machine, started by ctest's wlroots_kms (tests/vm)";
    service_ = monitors::IfAvailable(WlrootsProtocol());
    ASSERT_NE(service_, nullptr);
    for (std::uint32_t i = 0; i < 2; ++i) {
      DisplayDevice device{};
      device.cb = sizeof device;
      ASSERT_TRUE(service_->EnumDisplayDevices(i, device)) << i;
      names_.push_back(ToUtf8(device.DeviceName));
    }
  }

  // Device 0 at the origin showing width x height turned as `transform`,
  // device 1 right of it at its mode, as a user sets them up.
  void Arrange(int width, int height, const std::string& transform) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const int right = transform == "90" ? height : width;
    ASSERT_TRUE(Command({"/usr/bin/swaymsg", "--", "output", names_[0], "mode", size, "position", "0", "0", "transform",
                     transform}));
    ASSERT_TRUE(Command({"/usr/bin/swaymsg", "--", "output", names_[1], "mode", "1024x768", "position",
                     std::to_string(right), "0", "transform", "normal"}));
    ASSERT_TRUE(vantrel::test::WaitFor(
        [&] {
          const auto first = Output(names_[0]), second = Output(names_[1]);
          return first && second && first->modeWidth == width && second->x == right;
        },
        20s));
  }

  std::unique_ptr<monitors::MonitorService> service_;
  std::vector<std::string> names_;
};

// A bigger and a smaller listed preset, turned or not: device 0 shows it and
// stays turned, device 1 moves to its new right edge keeping its mode.
TEST_F(SwayKms, ListedPresetsSwitchAndTheNeighbourReflows) {
  struct Case {
    int width, height;
    const char* transform;
  } cases[] = {{1920, 1080, "normal"}, {800, 600, "normal"}, {1920, 1080, "90"}, {800, 600, "90"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.transform);
    Arrange(1024, 768, c.transform);
    ASSERT_TRUE(ChangeMonitorResolution(*service_, 0, static_cast<std::uint32_t>(c.width),
                                        static_cast<std::uint32_t>(c.height)));
    const bool turned = c.transform == std::string("90");
    const int across = turned ? c.height : c.width, down = turned ? c.width : c.height;
    EXPECT_EQ(Output(names_[0]), (Shown{names_[0], 0, 0, across, down, c.width, c.height, c.transform}));
    EXPECT_EQ(Output(names_[1]), (Shown{names_[1], across, 0, 1024, 768, 1024, 768, "normal"}));
  }
}

// A preset the monitor does not list changes nothing.
TEST_F(SwayKms, UnlistedPresetChangesNothing) {
  Arrange(1024, 768, "normal");
  const auto first = Output(names_[0]), second = Output(names_[1]);
  EXPECT_FALSE(ChangeMonitorResolution(*service_, 0, 1280, 720));
  EXPECT_EQ(Output(names_[0]), first);
  EXPECT_EQ(Output(names_[1]), second);
}

}  // namespace
}  // namespace vantrel::wlroots::test
