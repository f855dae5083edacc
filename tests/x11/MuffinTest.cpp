// The RandR re-flow under Cinnamon's window manager (Muffin 5.6, Debian 12):
// Muffin on an Xorg dummy server of the test's own, with a session bus of
// its own, lays the two outputs out as it likes when it starts; then a click
// through RandR changes device 0 and moves the other output to its new edge,
// and Muffin leaves both as the click set them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ChangeMonitorResolution.h"
#include "Process.h"
#include "RandrProtocol.h"
#include "ServerState.h"
#include "XorgServer.h"

namespace vantrel::x11::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vantrel::test::KilledAtEnd;
using vantrel::test::Spawn;
using vantrel::test::WaitFor;

class Muffin : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    server_ = XorgServer::StartDummy(error);
    ASSERT_NE(server_, nullptr) << error;
    for (const char* mode : {"800x600", "1024x768", "1280x1024", "1920x1080", "2560x1440"})
      Xrandr(Display(), {"--addmode", "DUMMY1", mode});
    Xrandr(Display(), {"--output", "DUMMY1", "--mode", "1280x1024", "--right-of", "DUMMY0"});

    home_ = fs::temp_directory_path() / ("vantrel-muffin-" + std::to_string(getpid()));
    fs::create_directories(home_);
    fs::permissions(home_, fs::perms::owner_all);
    const std::string socket = (home_ / "bus").string();
    bus_ = std::make_unique<KilledAtEnd>(Spawn({VANTREL_DBUS_DAEMON, "--session", "--nofork", "--nopidfile",
                                                "--address=unix:path=" + socket},
                                               {}, {"/dev/null", "/dev/null", "/dev/null"}));
    ASSERT_TRUE(WaitFor([&] { return access(socket.c_str(), F_OK) == 0; }, 20s)) << "no session bus";
    const std::string log = (home_ / "muffin.log").string();
    muffin_ = std::make_unique<KilledAtEnd>(
        Spawn({VANTREL_MUFFIN, "--replace"},
              {"DISPLAY=" + Display(), "DBUS_SESSION_BUS_ADDRESS=unix:path=" + socket, "HOME=" + home_.string(),
               "XDG_CONFIG_HOME=" + (home_ / "config").string(), "XDG_RUNTIME_DIR=" + home_.string(),
               "GSETTINGS_BACKEND=memory"},
              {"/dev/null", log, log}));
    // Muffin sets its own layout up once it manages the screen: both outputs
    // at their preferred mode, side by side.
    ASSERT_TRUE(WaitFor(
        [&] {
          const auto first = ReadOutput(Display(), "DUMMY0"), second = ReadOutput(Display(), "DUMMY1");
          return first && second && second->x == static_cast<std::int32_t>(first->width) && first->width == 2560;
        },
        30s))
        << "Muffin did not lay the outputs out";
  }
  void TearDown() override {
    muffin_.reset();
    bus_.reset();
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }

  const std::string& Display() const { return server_->DisplayName(); }

  std::unique_ptr<XorgServer> server_;
  fs::path home_;
  std::unique_ptr<KilledAtEnd> bus_, muffin_;
};

TEST_F(Muffin, ReflowHoldsUnderIt) {
  monitors::MonitorService service{RandrProtocol(Display())};
  for (const auto& [width, height] : {std::pair{1920u, 1080u}, std::pair{800u, 600u}, std::pair{2560u, 1440u}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const std::optional<CrtcLayout> other = ReadOutput(Display(), "DUMMY1");
    ASSERT_TRUE(other);
    ASSERT_TRUE(ChangeMonitorResolution(service, 0, width, height));
    // Muffin hears the change and may answer it: give it the time to.
    std::this_thread::sleep_for(2s);
    const std::optional<CrtcLayout> first = ReadOutput(Display(), "DUMMY0"), second = ReadOutput(Display(), "DUMMY1");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->x, 0);
    EXPECT_EQ(first->width, width);
    EXPECT_EQ(first->height, height);
    EXPECT_EQ(second->x, static_cast<std::int32_t>(width));
    EXPECT_EQ(second->y, 0);
    EXPECT_EQ(second->mode, other->mode);
    const ScreenLayout screen = ReadScreen(Display());
    EXPECT_EQ(screen.width, width + second->width);
  }
}

}  // namespace
}  // namespace vantrel::x11::test
