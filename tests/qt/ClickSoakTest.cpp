// A thousand real clicks in the running program, alternating two presets:
// it keeps running, its memory and descriptors stay where they were after
// the first clicks, and the mode is the last one clicked.
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Presets.h"
#include "Process.h"
#include "ServerState.h"
#include "WindowTitle.h"
#include "XWindows.h"
#include "XorgServer.h"

namespace vantrel::test {
namespace {

bool WaitFor(const std::function<bool()>& done) { return test::WaitFor(done, std::chrono::seconds(60)); }

pid_t Spawn(const std::vector<std::string>& args, const std::string& display) {
  return test::Spawn(args, {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"});
}

bool RunToEnd(pid_t pid) { return WaitExit(pid).Succeeded(); }

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

int OpenDescriptors(pid_t pid) {
  DIR* dir = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
  if (!dir) return -1;
  int count = 0;
  while (readdir(dir)) ++count;
  closedir(dir);
  return count;
}

TEST(ClickSoak, AThousandClicksLeaveTheProgramAsItWas) {
  std::string error;
  auto server = x11::test::XorgServer::StartDummy(error);
  ASSERT_NE(server, nullptr) << error;
  const std::string display = server->DisplayName();
  const pid_t program = Spawn({VANTREL_PROGRAM}, display);
  ASSERT_GT(program, 0);
  std::vector<ShownWindow> shown;
  ASSERT_TRUE(WaitFor([&] {
    return !(shown = WindowsTitled(display, kWindowTitle)).empty();
  }));
  const std::string window = std::to_string(shown[0].id);
  // Both modes' screens hold the window at the origin.
  MoveWindow(display, shown[0].id, 0, 0);

  // Clicks in batches, each one xdotool run: 800 x 600, then 1024 x 768.
  constexpr const Preset& k800 = PresetCaptioned("800 x 600");
  constexpr const Preset& k1024 = PresetCaptioned("1024 x 768");
  auto click = [&](const std::vector<const Preset*>& presets) {
    std::vector<std::string> args = {VANTREL_XDOTOOL};
    for (const Preset* p : presets)
      args.insert(args.end(), {"mousemove", "--window", window, std::to_string(CentreX(*p)),
                               std::to_string(CentreY(*p)), "click", "1"});
    return RunToEnd(Spawn(args, display));
  };
  auto clickPairs = [&](int pairs) {
    std::vector<const Preset*> presets;
    for (int i = 0; i < pairs; ++i) presets.insert(presets.end(), {&k800, &k1024});
    return click(presets);
  };
  auto modeIs = [&](std::uint32_t width) {
    const auto crtc = x11::test::ReadOutput(display, "DUMMY0");
    return crtc && crtc->width == width;
  };

  ASSERT_TRUE(clickPairs(10));  // warm-up
  ASSERT_TRUE(WaitFor([&] { return modeIs(k1024.width); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const long memoryBefore = ResidentKilobytes(program);
  const int descriptorsBefore = OpenDescriptors(program);

  for (int batch = 0; batch < 10; ++batch) ASSERT_TRUE(clickPairs(50));
  // The last click is "1024 x 768"; a final "800 x 600" shows that every
  // queued click before it has been handled.
  ASSERT_TRUE(WaitFor([&] { return modeIs(k1024.width); }));
  ASSERT_TRUE(click({&k800}));
  ASSERT_TRUE(WaitFor([&] { return modeIs(k800.width); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  EXPECT_EQ(kill(program, 0), 0) << "the program ended";
  const long growth = ResidentKilobytes(program) - memoryBefore;
  std::printf("1000 clicks: resident memory grew by %ld kB\n", growth);
  EXPECT_LT(growth, 1024);
  EXPECT_EQ(OpenDescriptors(program), descriptorsBefore);

  RequestClose(display, shown[0].id);
  EXPECT_TRUE(RunToEnd(program));
}

}  // namespace
}  // namespace vantrel::test
