// The real program as a screen reader finds it: on an Xorg dummy server of
// the test's own, with a session bus of its own and the accessibility bus
// (at-spi2-core) it starts, the program's tree walked through AT-SPI
// (atspi_probe.py, python3-gi with gir1.2-atspi-2.0): what is named, what
// gives its text, the reading order, the six presets as push buttons, the
// focus order with real Tab keys, the Press action of each preset read back
// from the server, and that of the logo and the address seen opening the web
// site through the desktop's opener (a recording xdg-open). Then the default
// look while another window has the activation, which the window's own
// accessible state tells.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "KeyRows.h"
#include "Presets.h"
#include "Process.h"
#include "ServerState.h"
#include "WindowTitle.h"
#include "XWindows.h"
#include "XorgServer.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using x11::test::ReadOutput;
using x11::test::XorgServer;

constexpr char kAddress[] = "www.zorvik.example";
constexpr char kTextLine[] = "支持GPU通用公共授權";
constexpr char kLogoHint[] = "Double Click 進入Zorvik";
constexpr char kLogoName[] = "Zorvik logo";
constexpr char kSite[] = "http://www.zorvik.example/";

// One object as atspi_probe.py prints it.
struct Shown {
  int depth = 0;
  std::string role, name, states, text, actions, description;
  bool Has(const std::string& state) const { return ("," + states + ",").find("," + state + ",") != std::string::npos; }
  bool Offers(const std::string& action) const {
    return ("," + actions + ",").find("," + action + ",") != std::string::npos;
  }
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << std::string(static_cast<std::size_t>(s.depth) * 2, ' ') << s.role << " \"" << s.name << "\" ["
             << s.states << "] text \"" << s.text << "\" actions " << s.actions << " description \""
             << s.description << "\"";
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Roles a reader passes over while they have no name: containers.
bool Silent(const Shown& s) { return s.role == "filler" || s.role == "panel"; }

class AccessibilityTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    server = XorgServer::StartDummy(error).release();
    ASSERT_NE(server, nullptr) << error;
    work = fs::temp_directory_path() / ("vantrel-atspi-" + std::to_string(getpid()));
    fs::create_directories(work);
    fs::permissions(work, fs::perms::owner_all);
    const std::string socket = (work / "bus").string();
    bus = Spawn({VANTREL_DBUS_DAEMON, "--session", "--nofork", "--nopidfile", "--address=unix:path=" + socket},
                {}, {"/dev/null", (work / "bus.log").string(), (work / "bus.log").string()});
    ASSERT_TRUE(test::WaitFor([&] { return access(socket.c_str(), F_OK) == 0; }, 20s))
        << "no session bus: " << ReadFile(work / "bus.log");
    environment = {"DISPLAY=" + server->DisplayName(), "DBUS_SESSION_BUS_ADDRESS=unix:path=" + socket,
                   "XDG_RUNTIME_DIR=" + work.string()};
    // The desktop's opener: records its arguments.
    const fs::path opener = work / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$VANTREL_URL_LOG\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    std::vector<std::string> programEnv = environment;
    programEnv.insert(programEnv.end(), {"QT_QPA_PLATFORM=xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1",
                                         "PATH=" + work.string() + ":" + (path ? path : "/usr/bin:/bin"),
                                         "VANTREL_URL_LOG=" + UrlLog().string(),
                                         "LSAN_OPTIONS=suppressions=" VANTREL_LSAN_SUPPRESSIONS});
    program = Spawn({VANTREL_PROGRAM}, programEnv, {"/dev/null", "", (work / "program.log").string()});
    ASSERT_GT(program, 0);
    std::vector<ShownWindow> windows;
    ASSERT_TRUE(test::WaitFor(
        [&] { return (windows = WindowsTitled(server->DisplayName(), kWindowTitle)).size() == 1; }, 30s))
        << "the window never showed";
    window = windows[0].id;
    // Keys go to the window once it has the server's input focus.
    ASSERT_TRUE(test::WaitFor([] { return FocusedWindow(server->DisplayName()) == window; }, 30s));
    // The program joins the accessibility bus on its own time.
    ASSERT_TRUE(test::WaitFor([] { return Probe({"tree"}).has_value() && !Tree().empty(); }, 60s))
        << "the program never showed on the accessibility bus: " << ReadFile(work / "probe.err")
        << ReadFile(work / "program.log");
  }

  static void TearDownTestSuite() {
    for (pid_t* pid : {&program, &bus})
      if (*pid > 0) {
        kill(*pid, SIGTERM);
        if (!WaitExit(*pid, 10s)) {
          kill(*pid, SIGKILL);
          WaitExit(*pid);
        }
        *pid = -1;
      }
    delete server;
    server = nullptr;
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }

  // What atspi_probe.py prints for `args`; nothing when it fails.
  static std::optional<std::string> Probe(const std::vector<std::string>& args) {
    std::vector<std::string> all = {VANTREL_PYTHON, VANTREL_ATSPI_PROBE, std::to_string(program)};
    all.insert(all.end(), args.begin(), args.end());
    const fs::path out = work / "probe.out";
    const pid_t pid = Spawn(all, environment, {"/dev/null", out.string(), (work / "probe.err").string()});
    const std::optional<Exit> exit = WaitExit(pid, 30s);
    if (!exit) {
      kill(pid, SIGKILL);
      WaitExit(pid);
      return std::nullopt;
    }
    if (!exit->Succeeded()) return std::nullopt;
    return ReadFile(out);
  }

  static std::vector<Shown> Tree() {
    std::vector<Shown> tree;
    const std::optional<std::string> text = Probe({"tree"});
    if (!text) return tree;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> fields;
      std::istringstream parts(line);
      for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
      if (fields.size() == 6) fields.emplace_back();  // no description
      if (fields.size() != 7) continue;
      tree.push_back({std::stoi(fields[0]), fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]});
    }
    return tree;
  }

  static fs::path UrlLog() { return work / "urls.log"; }

  static std::string Focused() { return Probe({"focused"}).value_or("(none)\n"); }

  static std::string Mode() {
    const auto crtc = ReadOutput(server->DisplayName(), "DUMMY0");
    return crtc ? std::to_string(crtc->width) + "x" + std::to_string(crtc->height) : "off";
  }

  static inline XorgServer* server = nullptr;
  static inline fs::path work;
  static inline pid_t bus = -1, program = -1;
  static inline unsigned long window = 0;
  static inline std::vector<std::string> environment;
};

TEST_F(AccessibilityTest, EveryObjectAReaderAnnouncesHasANameAndTheTextsAreRead) {
  const std::vector<Shown> tree = Tree();
  std::ostringstream shown;
  for (const Shown& s : tree) shown << s << "\n";
  SCOPED_TRACE("the tree:\n" + shown.str());
  ASSERT_FALSE(tree.empty());

  // The window: a frame named by its title.
  EXPECT_EQ(tree[0].role, "frame");
  EXPECT_EQ(tree[0].name, kWindowTitle);
  std::vector<std::string> buttons, labels, images, read;
  for (const Shown& s : tree) {
    if (Silent(s)) {
      // Panels and shapes: nothing to say and no stop for the focus.
      EXPECT_EQ(s.name, "") << s;
      EXPECT_FALSE(s.Has("focusable")) << s;
      continue;
    }
    read.push_back(s.name);
    EXPECT_NE(s.name, "") << "announced without a name: " << s;
    if (s.role == "push-button") {
      buttons.push_back(s.name);
      EXPECT_TRUE(s.Has("focusable")) << s;
      EXPECT_TRUE(s.Offers("Press")) << "no Press action: " << s;
    } else {
      // The logo and the address are no stop for the focus; what a
      // double-click on them does is their Press action, and only theirs.
      EXPECT_FALSE(s.Has("focusable")) << s;
      EXPECT_EQ(s.Offers("Press"), s.name == kLogoName || s.name == kAddress) << s;
    }
    if (s.role == "label") {
      labels.push_back(s.name);
      EXPECT_EQ(s.text, s.name) << "the text interface gives another text than the name: " << s;
      EXPECT_EQ(s.description, "") << s;
    }
    if (s.role == "image") {
      images.push_back(s.name);
      EXPECT_EQ(s.description, kLogoHint) << "the logo's hint: " << s;
    }
  }
  std::vector<std::string> captions;
  for (const Preset& p : kPresets) captions.push_back(p.caption);
  EXPECT_EQ(buttons, captions) << "the six presets as push buttons, in the window's order";
  EXPECT_EQ(labels, (std::vector<std::string>{kTextLine, kAddress})) << "the two labels, top first";
  EXPECT_EQ(images, std::vector<std::string>{kLogoName});
  // As the window shows them: the presets line by line, then the logo, and
  // beside it the text line above the address.
  std::vector<std::string> seen = {kWindowTitle};
  seen.insert(seen.end(), captions.begin(), captions.end());
  seen.insert(seen.end(), {kLogoName, kTextLine, kAddress});
  EXPECT_EQ(read, seen) << "the reading order";
}

// From the first preset, which has the focus at start (and the default
// state), Tab visits the others in order and comes back round.
TEST_F(AccessibilityTest, TabMovesTheFocusThroughThePresetsInOrder) {
  std::string focused;
  test::WaitFor([&] { return (focused = Focused()) == std::string(kPresets[0].caption) + "\n"; }, 10s);
  ASSERT_EQ(focused, std::string(kPresets[0].caption) + "\n") << "the focus at start";
  for (const Shown& s : Tree()) {
    if (s.role == "push-button") {
      EXPECT_EQ(s.Has("default"), s.name == kPresets[0].caption) << s;
    }
  }
  for (std::size_t step = 1; step <= std::size(kPresets); ++step) {
    const std::string expected = std::string(kPresets[step % std::size(kPresets)].caption) + "\n";
    ASSERT_TRUE(test::Run({VANTREL_XDOTOOL, "key", "Tab"}, {"DISPLAY=" + server->DisplayName()}).Succeeded());
    test::WaitFor([&] { return (focused = Focused()) == expected; }, 10s);
    EXPECT_EQ(focused, expected) << "after Tab number " << step;
  }
}

// The window as the accessibility bus shows it: whether it is active, the
// push button with the default state, the one with the focus.
struct Activation {
  bool active = false;
  std::string defaults, focused;
};

Activation ReadActivation(const std::vector<Shown>& tree) {
  Activation a;
  for (const Shown& s : tree) {
    if (s.role == "frame") a.active = s.Has("active");
    if (s.role == "push-button" && s.Has("default")) a.defaults += (a.defaults.empty() ? "" : ", ") + s.name;
    if (s.Has("focused")) a.focused = s.name;
  }
  return a;
}

// Another window takes the activation (the server's input focus) and gives
// it back: meanwhile the preset the focus was on keeps the default state and
// look, as in the classic library, and only that one; back, Enter presses it.
TEST_F(AccessibilityTest, TheDefaultLookStaysWhileAnotherWindowIsActive) {
  const std::string display = server->DisplayName();
  const auto xdotool = [&](const std::vector<std::string>& args) {
    std::vector<std::string> all = {VANTREL_XDOTOOL};
    all.insert(all.end(), args.begin(), args.end());
    return test::Run(all, {"DISPLAY=" + display}).Succeeded();
  };
  const auto looks = [&] { return ReadButtonLooks(ReadPixels(display, window)).tinted; };
  ASSERT_TRUE(xdotool({"key", "Tab", "key", "Tab", "key", "Tab"}));
  Activation a;
  ASSERT_TRUE(test::WaitFor([&] { return (a = ReadActivation(Tree())).focused == "1280 x 1024"; }, 10s));
  EXPECT_EQ(a.defaults, "1280 x 1024");

  const pid_t other = Spawn({VANTREL_XMESSAGE, "-title", "vantrel-other", "-geometry", "+600+400", "another window"},
                            {"DISPLAY=" + display});
  ASSERT_GT(other, 0);
  const KilledAtEnd otherEnds(other);
  std::vector<ShownWindow> others;
  ASSERT_TRUE(test::WaitFor([&] { return (others = WindowsTitled(display, "vantrel-other")).size() == 1; }, 20s))
      << "the other window never showed";
  ASSERT_TRUE(xdotool({"windowfocus", "--sync", std::to_string(others[0].id)}));
  ASSERT_TRUE(test::WaitFor([&] { return !(a = ReadActivation(Tree())).active; }, 10s))
      << "the window stayed active";
  EXPECT_EQ(a.defaults, "1280 x 1024") << "the default state while another window is active";
  EXPECT_EQ(a.focused, "") << "the focus while another window is active";
  const std::string during = looks();
  EXPECT_EQ(during, "1280 x 1024") << "the default look while another window is active";

  ASSERT_TRUE(xdotool({"windowfocus", "--sync", std::to_string(window)}));
  ASSERT_TRUE(test::WaitFor([&] { return (a = ReadActivation(Tree())).active; }, 10s)) << "never active again";
  EXPECT_EQ(a.defaults, "1280 x 1024") << "the default state with the activation back";
  EXPECT_EQ(a.focused, "1280 x 1024") << "the focus with the activation back";
  EXPECT_EQ(looks(), "1280 x 1024") << "the default look with the activation back";
  x11::test::Xrandr(display, {"--output", "DUMMY0", "--mode", "960x600"});
  ASSERT_TRUE(xdotool({"key", "Return"}));
  test::WaitFor([&] { return Mode() == "1280x1024"; }, 10s);
  EXPECT_EQ(Mode(), "1280x1024") << "Enter with the activation back";
  // Back to the first preset, where the other tests start.
  ASSERT_TRUE(xdotool({"key", "Tab", "key", "Tab", "key", "Tab"}));
  test::WaitFor([&] { return Focused() == std::string(kPresets[0].caption) + "\n"; }, 10s);
  std::cout << "row: another window active | default look while it is active " << during << "\n";
}

// A reader's Press on the logo or on the address does what a double-click
// does: the web site opens, once.
class SiteActionTest : public AccessibilityTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SiteActionTest, PressOpensTheSiteOnce) {
  const std::size_t before = Lines(UrlLog()).size();
  ASSERT_TRUE(Probe({"press", GetParam()})) << "no object " << GetParam() << " with a Press action";
  test::WaitFor([&] { return Lines(UrlLog()).size() > before; }, 10s);
  // A second opening would be started by the same press, in the same call:
  // one more walk of the tree gives its opener the time to record it.
  Tree();
  std::vector<std::string> opened = Lines(UrlLog());
  opened.erase(opened.begin(), opened.begin() + static_cast<std::ptrdiff_t>(before));
  EXPECT_EQ(opened, std::vector<std::string>{kSite});
}

INSTANTIATE_TEST_SUITE_P(SiteObjects, SiteActionTest, ::testing::Values(kLogoName, kAddress),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           return std::string(p.param) == kLogoName ? "Logo" : "Address";
                         });

class PressTest : public AccessibilityTest, public ::testing::WithParamInterface<Preset> {};

// A mode no preset names, so that every press is seen to change the mode.
constexpr char kNeutralMode[] = "960x600";

TEST_P(PressTest, PressOnAPresetSwitchesTheServersMode) {
  const Preset& preset = GetParam();
  x11::test::Xrandr(server->DisplayName(), {"--output", "DUMMY0", "--mode", kNeutralMode});
  ASSERT_EQ(Mode(), kNeutralMode);
  ASSERT_TRUE(Probe({"press", preset.caption})) << "no push button " << preset.caption << " with a Press action";
  test::WaitFor([&] { return Mode() == ModeName(preset); }, 10s);
  EXPECT_EQ(Mode(), ModeName(preset));
}

INSTANTIATE_TEST_SUITE_P(Presets, PressTest, ::testing::ValuesIn(kPresets),
                         [](const ::testing::TestParamInfo<Preset>& p) { return ModeName(p.param); });

}  // namespace
}  // namespace vantrel::test
