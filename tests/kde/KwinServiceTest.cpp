// The KDE service against a real KWin with two virtual outputs. Each virtual
// output lists exactly one mode, so this proves the choice of the service,
// the devices' order and names, `applied` for the listed mode and the
// refusal of every other size; real size changes, on outputs given custom
// modes, are KwinModesTest's.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChangeMonitorResolution.h"
#include "Compositor.h"
#include "DisplayTrace.h"
#include "KdeProtocol.h"
#include "KdeOutputs.h"
#include "KwinEnvironment.h"
#include "KwinLayout.h"
#include "Presets.h"
#include "Process.h"
#include "ScopedEnv.h"

namespace vantrel::kde::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vantrel::test::kPresets;
using vantrel::test::Preset;
using vantrel::test::ScopedEnv;

// Both devices there.
KwinEnvironment* const theKwin = AddKwin([] {
  std::string why;
  const auto outputs = KdeOutputs::Read(std::chrono::steady_clock::now() + 5s, why);
  return outputs && outputs->Devices().size() == 2;
});

std::vector<OutputDevice> ReadDevices() {
  std::string why;
  const auto outputs = KdeOutputs::Read(std::chrono::steady_clock::now() + 10s, why);
  return outputs ? outputs->Devices() : std::vector<OutputDevice>{};
}

// What a change may alter, compared before and after.
struct Shown {
  std::string name;
  bool enabled;
  std::int32_t width, height, x, y;
  double scale;
  friend bool operator==(const Shown&, const Shown&) = default;
};
std::vector<Shown> Show(const std::vector<OutputDevice>& devices) {
  std::vector<Shown> shown;
  for (const OutputDevice& d : devices) {
    const auto& mode = d.modes.at(d.currentMode.value());
    shown.push_back({d.name, d.enabled, mode.width, mode.height, d.x, d.y, d.scale});
  }
  return shown;
}

std::u16string Utf16(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

class KwinService : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(theKwin->kwin != nullptr);
    before_ = ReadDevices();
    ASSERT_EQ(before_.size(), 2u) << theKwin->kwin->Log();
    for (const OutputDevice& d : before_) {
      ASSERT_TRUE(d.enabled);
      ASSERT_EQ(d.modes.size(), 1u);  // what KWin's virtual outputs offer
      ASSERT_TRUE(d.currentMode.has_value());
    }
  }

  std::vector<OutputDevice> before_;
  monitors::MonitorService service_{KdeProtocol()};
};

// The platform's own choice, made here for the first time in this process:
// Mutter and wlroots asked and found missing on KWin, then KDE taken as the
// first available (not named), and the service it makes finds KWin's devices.
TEST_F(KwinService, ChosenByThePlatformAndProbed) {
  const ScopedEnv automatic("VANTREL_DISPLAY", nullptr);
  DisplayService* chosen = nullptr;
  const std::string said = vantrel::test::DisplayTrace([&] { chosen = &ThePlatform().Display(); });
  EXPECT_NE(said.find("display service: kde (mutter: "), std::string::npos) << said;
  EXPECT_NE(said.find("; wlroots: the compositor offers no zwlr_output_manager_v1; the first available)"),
            std::string::npos)
      << said;
  DisplayDevice device{};
  ASSERT_TRUE(chosen->EnumDisplayDevices(0, device));
  EXPECT_EQ(std::u16string(device.DeviceName), Utf16(before_[0].name));
}

// In the order KWin announces them to a client of the test's own: KWin 6.7's
// registry announces Virtual-1 first.
TEST_F(KwinService, DevicesInAnnouncementOrderNamedAfterTheirConnectors) {
  const std::vector<std::string> announced = AnnouncedNames();
  ASSERT_EQ(announced.size(), 2u);
  std::set<std::u16string> names;
  for (std::uint32_t devNum = 0; devNum < 2; ++devNum) {
    DisplayDevice device;
    std::memset(&device, 0x5A, sizeof device);
    ASSERT_TRUE(service_.EnumDisplayDevices(devNum, device));
    EXPECT_EQ(std::u16string(device.DeviceName), Utf16(announced[devNum]));
    EXPECT_EQ(device.DeviceName[31], u'\0');
    names.insert(device.DeviceName);
  }
  EXPECT_EQ(names, (std::set<std::u16string>{u"Virtual-0", u"Virtual-1"}));
  // Side by side, whichever comes first.
  EXPECT_EQ(std::set<std::int32_t>({before_[0].x, before_[1].x}), (std::set<std::int32_t>{0, 1024}));
  DisplayDevice none{};
  EXPECT_FALSE(service_.EnumDisplayDevices(2, none));
}

TEST_F(KwinService, ListedModeAppliedOnEachDeviceOthersRefused) {
  for (std::uint32_t index = 0; index < 2; ++index) {
    const auto& current = before_[index].modes[0];
    const auto width = static_cast<std::uint32_t>(current.width);
    const auto height = static_cast<std::uint32_t>(current.height);
    EXPECT_TRUE(ChangeMonitorResolution(service_, index, width, height)) << "device " << index;
    EXPECT_EQ(Show(ReadDevices()), Show(before_));
    for (const Preset& preset : kPresets) {
      if (preset.width == width && preset.height == height) continue;
      EXPECT_FALSE(ChangeMonitorResolution(service_, index, preset.width, preset.height))
          << preset.width << "x" << preset.height << " on device " << index;
    }
    EXPECT_EQ(Show(ReadDevices()), Show(before_));
  }
}

TEST_F(KwinService, OutOfRangeSizesRefusedAndTheServiceGoesOn) {
  const auto width = static_cast<std::uint32_t>(before_[0].modes[0].width);
  const auto height = static_cast<std::uint32_t>(before_[0].modes[0].height);
  struct Size {
    std::uint32_t width, height;
  };
  const Size refused[] = {{0, 0}, {0, height}, {width, 0}, {4294967295u, height},
                          {width, 4294967295u}, {4294967295u, 4294967295u},
                          {2147483648u, height}};
  for (const Size& size : refused) {
    EXPECT_FALSE(ChangeMonitorResolution(service_, 0, size.width, size.height))
        << size.width << "x" << size.height;
    DeviceMode mode{};
    mode.dmFields = kDmPelsWidth | kDmPelsHeight;
    mode.dmPelsWidth = size.width;
    mode.dmPelsHeight = size.height;
    EXPECT_EQ(service_.ChangeDisplaySettingsEx(u"Virtual-0", mode, kCdsTest), kDispChangeBadMode);
    EXPECT_EQ(service_.ChangeDisplaySettingsEx(u"Virtual-0", mode, 0), kDispChangeBadMode);
  }
  EXPECT_EQ(Show(ReadDevices()), Show(before_));
  EXPECT_TRUE(ChangeMonitorResolution(service_, 0, width, height));
}

TEST_F(KwinService, UnknownDeviceAndFlagsRefused) {
  DeviceMode mode{};
  mode.dmFields = kDmPelsWidth | kDmPelsHeight;
  mode.dmPelsWidth = static_cast<std::uint32_t>(before_[0].modes[0].width);
  mode.dmPelsHeight = static_cast<std::uint32_t>(before_[0].modes[0].height);
  EXPECT_EQ(service_.ChangeDisplaySettingsEx(u"Virtual-7", mode, 0), kDispChangeBadParam);
  EXPECT_EQ(service_.ChangeDisplaySettingsEx(nullptr, mode, 0), kDispChangeBadParam);
  EXPECT_EQ(service_.ChangeDisplaySettingsEx(u"Virtual-0", mode, 1), kDispChangeBadFlags);
  mode.dmFields = kDmPelsWidth;
  EXPECT_EQ(service_.ChangeDisplaySettingsEx(u"Virtual-0", mode, 0), kDispChangeBadMode);
}

// Every file under KWin's configuration, data and home folders, with its
// size and time of last change.
std::set<std::string> StoredFiles() {
  std::set<std::string> files;
  const fs::path root = theKwin->kwin->ConfigHome().parent_path();
  for (const char* sub : {"config", "data", "home"})
    for (const auto& entry : fs::recursive_directory_iterator(root / sub)) {
      std::error_code error;
      const auto size = entry.is_regular_file(error) ? entry.file_size(error) : 0;
      const auto changed = fs::last_write_time(entry.path(), error).time_since_epoch().count();
      files.insert(entry.path().string() + " " + std::to_string(size) + " " +
                   std::to_string(changed));
    }
  return files;
}

// What KWin stores after an applied change; the README's Desktops section
// says the same. KWin 5.27 writes nothing in its configuration, data or home
// folders (in a full session KScreen's daemon stores output changes). KWin 6
// itself rewrites kwinoutputconfig.json with the applied mode within seconds
// and restores it at the next login: the protocol has no request that
// applies without storing.
TEST_F(KwinService, WhatKwinStoresAfterAnAppliedChange) {
  // KWin writes kwinrc (desktops, tiling) on a timer after it starts: wait
  // until the folders have been still for 3 s.
  std::set<std::string> before = StoredFiles();
  auto stillSince = std::chrono::steady_clock::now();
  ASSERT_TRUE(vantrel::test::WaitFor(
      [&] {
        std::set<std::string> now = StoredFiles();
        if (now != before) {
          before = std::move(now);
          stillSince = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - stillSince > 3s;
      },
      60s));
  const auto& mode = before_[1].modes[0];
  ASSERT_TRUE(ChangeMonitorResolution(service_, 1, static_cast<std::uint32_t>(mode.width),
                                      static_cast<std::uint32_t>(mode.height)));
  if (VANTREL_KWIN_MAJOR < 6) {
    EXPECT_FALSE(vantrel::test::WaitFor([&] { return StoredFiles() != before; }, 2s));
    EXPECT_EQ(StoredFiles(), before);
    return;
  }
  const fs::path stored = theKwin->kwin->ConfigHome() / "kwinoutputconfig.json";
  const auto rewritten = [&] {
    const std::set<std::string> now = StoredFiles();
    return std::any_of(now.begin(), now.end(), [&](const std::string& file) {
      return file.rfind(stored.string() + " ", 0) == 0 && !before.contains(file);
    });
  };
  EXPECT_TRUE(vantrel::test::WaitFor(rewritten, 10s));
  std::stringstream text;
  text << std::ifstream(stored).rdbuf();
  const std::string json = std::regex_replace(text.str(), std::regex("\\s+"), "");
  EXPECT_NE(json.find("\"connectorName\":\"" + before_[1].name + "\""), std::string::npos) << text.str();
  EXPECT_NE(json.find("\"width\":" + std::to_string(mode.width)), std::string::npos) << text.str();
  EXPECT_NE(json.find("\"height\":" + std::to_string(mode.height)), std::string::npos) << text.str();
}

// Devices as a user sets them up in the display settings, then a click on
// device 0's one listed mode: its scale and turn stay, a mirror follows, the
// neighbour stays adjacent.
struct ArrangedCase {
  const char* name;
  std::vector<Arrangement> layout;  // device 0, device 1 (in the order announced)
};

void PrintTo(const ArrangedCase& c, std::ostream* out) { *out << c.name; }

class KwinArranged : public KwinService, public ::testing::WithParamInterface<ArrangedCase> {
 protected:
  void TearDown() override {
    std::string error;
    EXPECT_TRUE(Arrange({{0, 0, 1, 0}, {1024, 0, 1, 0}}, error)) << error;
  }
};

TEST_P(KwinArranged, ScaleTurnAndMirrorSurviveAClick) {
  std::string error;
  ASSERT_TRUE(Arrange(GetParam().layout, error)) << error;
  const std::vector<OutputDevice> arranged = ReadDevices();
  ASSERT_EQ(arranged.size(), 2u);
  const auto& mode = arranged[0].modes.at(arranged[0].currentMode.value());
  ASSERT_TRUE(ChangeMonitorResolution(service_, 0, static_cast<std::uint32_t>(mode.width),
                                      static_cast<std::uint32_t>(mode.height)));
  const std::vector<OutputDevice> after = ReadDevices();
  ASSERT_EQ(after.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const Arrangement& want = GetParam().layout[i];
    EXPECT_EQ(after[i].x, want.x) << i;
    EXPECT_EQ(after[i].y, want.y) << i;
    EXPECT_DOUBLE_EQ(after[i].scale, want.scale) << i;
    EXPECT_EQ(after[i].transform, want.transform) << i;
  }
}

// Virtual outputs are 1024x768: at 1.5, 683x512 logical; turned, 768 wide.
INSTANTIATE_TEST_SUITE_P(
    Kwin, KwinArranged,
    ::testing::Values(ArrangedCase{"fractional_scale", {{0, 0, 1.5, 0}, {683, 0, 1, 0}}},
                      ArrangedCase{"turned", {{0, 0, 1, 1}, {768, 0, 1, 0}}},
                      ArrangedCase{"turned_and_scaled", {{0, 0, 1.25, 3}, {614, 0, 1, 0}}},
                      ArrangedCase{"mirrored", {{0, 0, 1, 0}, {0, 0, 1, 0}}}),
    [](const auto& p) { return std::string(p.param.name); });

// With the trace on, a refusal says why.
TEST_F(KwinService, TheTraceSaysWhy) {
  const std::string said =
      vantrel::test::DisplayTrace([&] { EXPECT_FALSE(ChangeMonitorResolution(service_, 0, 1366, 700)); });
  EXPECT_NE(said.find("kde: " + before_[0].name +
                      " 1366x700 test: DISP_CHANGE_BADMODE: the device lists no mode of that size"),
            std::string::npos)
      << said;
}

}  // namespace
}  // namespace vantrel::kde::test
