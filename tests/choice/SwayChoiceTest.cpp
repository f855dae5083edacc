// The choice on a real headless sway, and with an X server beside it:
// VANTREL_DISPLAY names the service; a name that is unknown or has no server
// here is said on standard error, and the automatic choice is made.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ChangeMonitorResolution.h"
#include "DisplayChoice.h"
#include "ScopedEnv.h"
#include "ServerState.h"
#include "SwayServer.h"
#include "XorgServer.h"

namespace vantrel::monitors {
namespace {

using vantrel::test::ScopedEnv;

TEST(ChoiceOnSway, TheNamedServiceIsChosenElseTheAutomaticOne) {
  const wlroots::test::SwayServer sway;
  ASSERT_TRUE(sway.Started()) << "sway did not start (needs root, sway, setpriv, python3)";
  std::optional<ScopedEnv> wayland;
  wayland.emplace("WAYLAND_DISPLAY", sway.Socket().c_str());
  struct Case {
    const char* named;
    const char* chosen;
    const char* said;  // on standard error, trace off
  };
  for (const Case& c : {Case{"wlroots", "wlroots", ""}, Case{"", "wlroots", ""},
                        Case{"gnome", "wlroots", "VANTREL_DISPLAY=gnome is none of mutter, wlroots, kde, randr"},
                        Case{"kde", "wlroots", "VANTREL_DISPLAY=kde is not available (the compositor offers no kde_"}}) {
    ::testing::internal::CaptureStderr();
    const auto service = ChooseDisplayService(c.named);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(service, nullptr) << c.named;
    EXPECT_EQ(service->Name(), c.chosen) << c.named;
    if (*c.said == '\0')
      EXPECT_EQ(said, "") << c.named;
    else
      EXPECT_NE(said.find(c.said), std::string::npos) << c.named << ": " << said;
  }
  // With an X server beside sway, the automatic choice stays wlroots, and a
  // name turns it to RandR, which then changes the X server's mode.
  std::string error;
  const std::unique_ptr<x11::test::XorgServer> xorg = x11::test::XorgServer::StartDummy(error);
  ASSERT_NE(xorg, nullptr) << error;
  const ScopedEnv display("DISPLAY", xorg->DisplayName().c_str());
  const auto automatic = ChooseDisplayService("");
  const auto randr = ChooseDisplayService("randr");
  wayland.reset();
  EXPECT_EQ(automatic->Name(), "wlroots");
  ASSERT_EQ(randr->Name(), "randr");
  EXPECT_TRUE(ChangeMonitorResolution(*randr, 0, 800, 600));
  const auto shown = x11::test::ReadOutput(xorg->DisplayName(), "DUMMY0");
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->width, 800u);
  EXPECT_EQ(shown->height, 600u);
}

}  // namespace
}  // namespace vantrel::monitors
