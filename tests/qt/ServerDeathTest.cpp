// The X server going away under the running program, or missing at its
// start: the process ends by itself, says why on its error output, and is not
// killed by a signal (no core dump).
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "Process.h"
#include "WindowTitle.h"
#include "XWindows.h"
#include "XorgServer.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

// The program on `display` through Qt's `platform`, its error output going
// to `errors`.
pid_t Spawn(const std::string& display, const fs::path& errors, const std::string& platform = "xcb") {
  return test::Spawn({VANTREL_PROGRAM},
                     {"DISPLAY=" + display, "LSAN_OPTIONS=suppressions=" VANTREL_LSAN_SUPPRESSIONS,
                      "QT_QPA_PLATFORM=" + platform},
                     {"", "", errors.string()});
}

// Waits for the program to end by itself; fails the test if it does not.
void ExpectEndsSaying(pid_t pid, const fs::path& errors, const std::string& said) {
  const std::optional<Exit> ended = WaitExit(pid, std::chrono::seconds(30));
  if (!ended) {
    kill(pid, SIGKILL);
    WaitExit(pid);
    FAIL() << "the program went on without its X server";
  }
  EXPECT_TRUE(ended->exited) << "killed by signal " << ended->code;
  EXPECT_NE(ended->code, 0);
  std::stringstream text;
  text << std::ifstream(errors).rdbuf();
  EXPECT_NE(text.str().find(said), std::string::npos) << text.str();
  fs::remove(errors);
}

fs::path ErrorsFile(const char* name) {
  return fs::temp_directory_path() / ("vantrel-" + std::string(name) + "-" + std::to_string(getpid()));
}

TEST(ServerDeath, ProgramEndsWithAMessageAndNoCrash) {
  std::string error;
  auto server = x11::test::XorgServer::StartDummy(error);
  ASSERT_NE(server, nullptr) << error;
  const std::string display = server->DisplayName();
  const fs::path errors = ErrorsFile("death");
  const pid_t pid = Spawn(display, errors);
  ASSERT_GT(pid, 0);

  bool shown = false;
  for (int i = 0; i < 600 && !shown; ++i) {
    shown = !WindowsTitled(display, kWindowTitle).empty();
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(shown) << "the window never showed";

  server.reset();  // the server ends
  ExpectEndsSaying(pid, errors, "X11 connection broke");
}

// No server where DISPLAY points: Qt's own way is to abort, leaving a core.
TEST(ServerDeath, NoServerAtStartEndsWithAMessage) {
  int unused = 990;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(unused))) ++unused;
  const fs::path errors = ErrorsFile("noserver");
  std::string display = ":";
  display += std::to_string(unused);
  const pid_t pid = Spawn(display, errors);
  ASSERT_GT(pid, 0);
  ExpectEndsSaying(pid, errors, "Vantrel cannot start: there is no display");
}

// A platform Qt has no plugin for: the plugin is named, not the display.
TEST(ServerDeath, NoPluginAtStartSaysSo) {
  std::string error;
  auto server = x11::test::XorgServer::StartDummy(error);
  ASSERT_NE(server, nullptr) << error;
  const fs::path errors = ErrorsFile("noplugin");
  const pid_t pid = Spawn(server->DisplayName(), errors, "nosuchplatform");
  ASSERT_GT(pid, 0);
  ExpectEndsSaying(pid, errors,
                   "Vantrel cannot start: Qt has no platform plugin it can start (Could not find the Qt platform "
                   "plugin \"nosuchplatform\"");
}

}  // namespace
}  // namespace vantrel::test
