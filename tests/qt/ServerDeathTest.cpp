// The X server going away under the running program, or missing at its
// start: the process ends by itself, says why on its error output, and is not
// killed by a signal (no core dump).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "XWindows.h"
#include "XorgServer.h"

extern char** environ;

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;

struct Ended {
  bool exited = false;  // rather than killed by a signal
  int code = -1;
};

// Waits up to `seconds` for the child; not ended yet → nothing.
std::optional<Ended> WaitUpTo(pid_t pid, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid)
      return Ended{WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status)};
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

// The program on `display`, its error output going to `errors`.
pid_t Spawn(const std::string& display, const fs::path& errors) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string displayEnv = "DISPLAY=" + display;
  const std::string lsanEnv = "LSAN_OPTIONS=suppressions=" VANTREL_LSAN_SUPPRESSIONS;
  std::vector<char*> envp = {const_cast<char*>(displayEnv.c_str()),
                             const_cast<char*>(lsanEnv.c_str()),
                             const_cast<char*>("QT_QPA_PLATFORM=xcb")};
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(VANTREL_PROGRAM), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, VANTREL_PROGRAM, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

// Waits for the program to end by itself; fails the test if it does not.
void ExpectEndsSaying(pid_t pid, const fs::path& errors, const std::string& said) {
  const std::optional<Ended> ended = WaitUpTo(pid, 30);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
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
  auto server = x11::test::XorgServer::Start(VANTREL_DUMMY_CONF, error);
  ASSERT_NE(server, nullptr) << error;
  const std::string display = server->DisplayName();
  const fs::path errors = ErrorsFile("death");
  const pid_t pid = Spawn(display, errors);
  ASSERT_GT(pid, 0);

  bool shown = false;
  for (int i = 0; i < 600 && !shown; ++i) {
    shown = !WindowsTitled(display, "Zorvik - 快速設定屏幕解像").empty();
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

}  // namespace
}  // namespace vantrel::test
