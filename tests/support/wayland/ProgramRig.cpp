/*
 * Starts a program as a Wayland client in a temporary runtime folder, then clicks its preset
 * buttons and checks each switch against what the compositor reports. The client object owns both
 * process and folder, and its captured error text is added to failure messages. The click routine
 * learns the window's place and the output's state through callbacks, so it isn't tied to one
 * compositor.
 */
#include "ProgramRig.h"

#include <signal.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Presets.h"
#include "Process.h"

namespace vantrel::wlroots::test {
namespace {

using namespace std::chrono_literals;
using vantrel::test::kPresets;
using vantrel::test::Preset;
using vantrel::test::WaitExit;
using vantrel::test::WaitFor;

}  // namespace

ProgramClient::ProgramClient(const std::string& program, const std::string& socket,
                             const std::vector<std::string>& env) {
  // The program's own runtime folder (the compositor's belongs to its user).
  char runtime[] = "/tmp/vantrel-client-XXXXXX";
  // On failure both members keep their defaults: Started() is false, Ended() is true, and the
  // destructor has nothing to kill or remove.
  if (mkdtemp(runtime) == nullptr) return;
  runtime_ = runtime;
  std::vector<std::string> all{"WAYLAND_DISPLAY=" + socket, "XDG_RUNTIME_DIR=" + runtime_,
                               "QT_QPA_PLATFORM=wayland", "DISPLAY="};
  all.insert(all.end(), env.begin(), env.end());
  // Standard error goes to a file in the runtime folder, where Errors() reads it back.
  pid_ = vantrel::test::Spawn({program}, all, {"/dev/null", "", runtime_ + "/errors"});
}

// Kills and reaps the process before removing the folder, so the client can't still be writing
// there during the removal.
ProgramClient::~ProgramClient() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    WaitExit(pid_);
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  if (!runtime_.empty()) std::filesystem::remove_all(runtime_, ignored);
}

// Polls with a zero timeout, so it doesn't wait for a running client. A client that never started
// counts as ended.
bool ProgramClient::Ended() const { return pid_ <= 0 || WaitExit(pid_, 0ms).has_value(); }

// Reads what has been written so far, so it also works while the client runs. A file that can't be
// opened gives an empty string.
std::string ProgramClient::Errors() const {
  std::stringstream text;
  text << std::ifstream(runtime_ + "/errors").rdbuf();
  return text.str();
}

// The ASSERT lines leave the function at once, while a size that doesn't arrive is only an EXPECT,
// so the remaining presets are still tried.
void ClickEachPresetAndReadBack(const ProgramClient& program, VirtualPointer& pointer,
                                const std::function<std::optional<WindowPlace>()>& place,
                                const std::function<std::optional<ShownOutput>()>& shown) {
  for (const Preset& p : kPresets) {
    SCOPED_TRACE(p.caption);
    std::optional<WindowPlace> window;
    // Asked again for each preset, because the previous switch may have moved the window or
    // changed the layout size.
    ASSERT_TRUE(WaitFor([&] { return (window = place()).has_value(); }, 60s))
        << "the window never showed\n" << program.Errors();
    const std::optional<ShownOutput> before = shown();
    ASSERT_TRUE(before && before->active);
    // The button's centre is relative to the window, so the window's corner is added: a corner at
    // x 100 and a centre at 50 click layout x 150.
    ASSERT_TRUE(pointer.Click(static_cast<std::uint32_t>(window->x + CentreX(p)),
                              static_cast<std::uint32_t>(window->y + CentreY(p)),
                              static_cast<std::uint32_t>(window->layoutWidth),
                              static_cast<std::uint32_t>(window->layoutHeight)));
    // Declared outside the lambda so that the failure message can show the last state read.
    std::optional<ShownOutput> after;
    EXPECT_TRUE(WaitFor([&] {
      after = shown();
      return after && after->width == static_cast<std::int32_t>(p.width) &&
             after->height == static_cast<std::int32_t>(p.height);
    }, 20s)) << ::testing::PrintToString(before) << " became " << ::testing::PrintToString(after)
             << "; window at " << window->x << "," << window->y;
  }
  // Catches a client that switched the output and then went down.
  EXPECT_FALSE(program.Ended()) << "the program ended\n" << program.Errors();
}

}  // namespace vantrel::wlroots::test
