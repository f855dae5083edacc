// The Debian package, as a user gets it: made by CPack from the build's
// install rules (or the package file VANTREL_DEB names, made elsewhere),
// checked by Debian's own tools (lintian, hardening-check), installed with
// apt-get, the installed program started on an Xorg dummy server of the
// test's own and clicked, then removed again. Runs as root and
// changes the machine's package set (the package is removed at the end, also
// when a test fails).
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Presets.h"
#include "Process.h"
#include "ServerState.h"
#include "WindowTitle.h"
#include "XWindows.h"
#include "XorgServer.h"

namespace vantrel::test {
namespace {

namespace fs = std::filesystem;
using x11::test::ReadOutput;
using x11::test::XorgServer;

const std::string kProgram = "/usr/bin/vantrel";
const std::string kMetainfo = "/usr/share/metainfo/example.zorvik.vantrel.metainfo.xml";
// The address the program opens, which the package and the AppStream file
// give as the program's home page.
const std::string kWebSite = "http://www.zorvik.example/";
// The screenshots the AppStream file names by their address on that site,
// installed under the same names here.
const std::string kScreenshotsAt = kWebSite + "vantrel/screenshots/";
const std::string kScreenshots = "/usr/share/doc/vantrel/screenshots/";

// What the package puts on the machine: the program's files, nothing of the
// tests or benchmarks.
const std::vector<std::string> kFiles = {
    "/usr/bin/vantrel",
    "/usr/share/applications/vantrel.desktop",
    "/usr/share/doc/vantrel/changelog.gz",
    "/usr/share/doc/vantrel/copyright",
    "/usr/share/doc/vantrel/screenshots/wayland.png",
    "/usr/share/doc/vantrel/screenshots/windows.png",
    "/usr/share/doc/vantrel/screenshots/x11.png",
    "/usr/share/icons/hicolor/16x16/apps/vantrel.png",
    "/usr/share/icons/hicolor/24x24/apps/vantrel.png",
    "/usr/share/icons/hicolor/256x256/apps/vantrel.png",
    "/usr/share/icons/hicolor/32x32/apps/vantrel.png",
    "/usr/share/icons/hicolor/48x48/apps/vantrel.png",
    "/usr/share/man/man1/vantrel.1.gz",
    kMetainfo,
};

std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A PNG file's width and height, from its header; nothing when it is no PNG.
std::optional<std::pair<unsigned, unsigned>> PngSize(const fs::path& file) {
  const std::string bytes = Slurp(file).substr(0, 24);
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  const auto big = [&](std::size_t at) {
    unsigned value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
  };
  return std::pair{big(16), big(20)};
}

std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class DebPackageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    work = fs::temp_directory_path() / ("vantrel-deb-" + std::to_string(getpid()));
    fs::create_directories(work);
    // A package made elsewhere (on another release, say) is tested as it is.
    if (const char* given = std::getenv("VANTREL_DEB"); given && *given) {
      deb = fs::absolute(given);
      ASSERT_TRUE(fs::is_regular_file(deb)) << "VANTREL_DEB=" << given << " is not a file";
      return;
    }
    // A package directory of the test's own, so that the build's is left alone.
    const Exit cpack = RunLogged({VANTREL_CPACK, "--config", VANTREL_BUILD_DIR "/CPackConfig.cmake", "-G", "DEB",
                                  "-B", (work / "out").string()});
    ASSERT_TRUE(cpack.Succeeded()) << Slurp(work / "log");
    for (const auto& entry : fs::directory_iterator(work / "out"))
      if (entry.path().extension() == ".deb") deb = entry.path();
    ASSERT_FALSE(deb.empty()) << "cpack made no .deb";
  }

  static void TearDownTestSuite() {
    if (Installed()) Apt({"purge", "-y", "vantrel"});
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }

  // Runs `args`, its output and errors in the file `log`.
  static Exit RunLogged(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    const std::string log = (work / "log").string();
    const pid_t pid = Spawn(args, env, {"/dev/null", log, log});
    return pid > 0 ? WaitExit(pid) : Exit{};
  }

  // The output of `args`, or nothing when it fails.
  static std::optional<std::string> Output(const std::vector<std::string>& args) {
    const std::string out = (work / "out.txt").string();
    const pid_t pid = Spawn(args, {}, {"/dev/null", out, (work / "log").string()});
    if (pid <= 0 || !WaitExit(pid).Succeeded()) return std::nullopt;
    return Slurp(out);
  }

  // apt-get, one at a time with other users of apt on this machine.
  static Exit Apt(std::vector<std::string> args) {
    args.insert(args.begin(), {VANTREL_FLOCK, "/tmp/vantrel-apt.lock", VANTREL_APT_GET});
    return RunLogged(args, {"DEBIAN_FRONTEND=noninteractive"});
  }

  static bool Installed() {
    const auto status = Output({VANTREL_DPKG_QUERY, "-W", "-f=${db:Status-Abbrev}", "vantrel"});
    return status && status->rfind("ii", 0) == 0;
  }

  static std::string Field(const std::string& name) {
    const auto value = Output({VANTREL_DPKG_DEB, "-f", deb.string(), name});
    return value ? value->substr(0, value->find_last_not_of('\n') + 1) : "(unreadable)";
  }

  static inline fs::path work;
  static inline fs::path deb;
};

// Tests of one package's life, in order.

TEST_F(DebPackageTest, IsNamedAfterTheProgramItsVersionAndArchitecture) {
  const std::string arch = Output({VANTREL_DPKG, "--print-architecture"}).value_or("?\n");
  EXPECT_EQ(deb.filename().string(), "vantrel_" VANTREL_VERSION "_" + arch.substr(0, arch.size() - 1) + ".deb");
  EXPECT_EQ(Field("Package"), "vantrel");
  EXPECT_EQ(Field("Version"), VANTREL_VERSION);
  EXPECT_EQ(Field("Section"), "utils");
  EXPECT_EQ(Field("Homepage"), kWebSite);
  EXPECT_FALSE(Field("Maintainer").empty());
}

TEST_F(DebPackageTest, HoldsOnlyTheProgramsFiles) {
  const auto listing = Output({VANTREL_DPKG_DEB, "-c", deb.string()});
  ASSERT_TRUE(listing.has_value()) << Slurp(work / "log");
  std::vector<std::string> files;
  for (const std::string& line : Lines(*listing)) {
    if (line.empty() || line[0] == 'd') continue;  // folders
    const auto path = line.find("./");
    ASSERT_NE(path, std::string::npos) << line;
    files.push_back(line.substr(path + 1));
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> expected = kFiles;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files, expected) << *listing;
}

// lintian at its default level: no error and no warning (information is
// shown, not judged).
TEST_F(DebPackageTest, LintianFindsNoErrorOrWarning) {
  const Exit lintian = RunLogged({VANTREL_LINTIAN, "--fail-on", "error,warning", deb.string()});
  EXPECT_TRUE(lintian.Succeeded()) << Slurp(work / "log");
}

// Depends is computed from the program's libraries; the Wayland platform
// and the fonts the window names are recommended.
TEST_F(DebPackageTest, DependsOnTheLibrariesTheProgramLinks) {
  const std::string depends = Field("Depends");
  for (const char* library : {"libc6", "libstdc++6", "libqt6widgets6", "libqt6gui6", "libqt6core6", "libx11-6"})
    EXPECT_NE(depends.find(library), std::string::npos) << library << " not in " << depends;
  // The buttons' narrow face: its own package on Debian 13, part of
  // fonts-liberation 1.07 on Debian 12 (2.x lacks it).
  EXPECT_EQ(Field("Recommends"),
            "qt6-wayland, fonts-liberation-sans-narrow | fonts-liberation (<< 1:2), fonts-arphic-ukai");
}

TEST_F(DebPackageTest, InstallsWithApt) {
  const Exit install = Apt({"install", "-y", "--no-install-recommends", deb.string()});
  ASSERT_TRUE(install.Succeeded()) << Slurp(work / "log");
  ASSERT_TRUE(Installed());
  const auto listed = Output({VANTREL_DPKG, "-L", "vantrel"});
  ASSERT_TRUE(listed.has_value());
  const std::vector<std::string> lines = Lines(*listed);
  for (const std::string& file : kFiles) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), file), lines.end()) << file << " not listed";
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
  }
  EXPECT_EQ(fs::status(kProgram).permissions() & fs::perms::others_exec, fs::perms::others_exec);
  // The stripped program keeps the build's hardening, as Debian's
  // hardening-check finds it too.
  EXPECT_TRUE(RunLogged({VANTREL_CHECK_HARDENING, kProgram}).Succeeded()) << Slurp(work / "log");
  // What a software centre reads: valid, with nothing to mend even when
  // pedantic (what it says for information, such as the plain web address,
  // aside).
  EXPECT_TRUE(RunLogged({VANTREL_APPSTREAMCLI, "validate", "--pedantic", "--no-net", kMetainfo}).Succeeded())
      << Slurp(work / "log");
  for (const std::string& line : Lines(Slurp(work / "log")))
    EXPECT_FALSE(line.starts_with("E:") || line.starts_with("W:") || line.starts_with("P:")) << line;
  EXPECT_NE(Slurp(kMetainfo).find("<url type=\"homepage\">" + kWebSite + "</url>"), std::string::npos);
}

// Every screenshot the AppStream file names is one the package installs, at
// the size the file gives; one of them is the default.
TEST_F(DebPackageTest, ScreenshotsNamedAreInstalledAtTheirSize) {
  ASSERT_TRUE(Installed());
  const std::string metainfo = Slurp(kMetainfo);
  EXPECT_NE(metainfo.find("<screenshot type=\"default\">"), std::string::npos);
  const std::regex image("<image type=\"source\" width=\"([0-9]+)\" height=\"([0-9]+)\">([^<]*)</image>");
  int named = 0;
  for (auto it = std::sregex_iterator(metainfo.begin(), metainfo.end(), image); it != std::sregex_iterator(); ++it) {
    const std::string url = (*it)[3];
    ++named;
    ASSERT_TRUE(url.starts_with(kScreenshotsAt)) << url;
    const fs::path file = kScreenshots + url.substr(kScreenshotsAt.size());
    const auto size = PngSize(file);
    ASSERT_TRUE(size) << url << ": " << file << " is not installed, or no PNG";
    EXPECT_EQ(std::to_string(size->first) + "x" + std::to_string(size->second),
              std::string((*it)[1]) + "x" + std::string((*it)[2]))
        << url;
  }
  EXPECT_EQ(named, 3) << "screenshots of X11, Wayland and Windows";
}

TEST_F(DebPackageTest, InstalledProgramSwitchesTheMode) {
  ASSERT_TRUE(Installed());
  std::string error;
  const std::unique_ptr<XorgServer> server = XorgServer::StartDummy(error);
  ASSERT_NE(server, nullptr) << error;
  const std::string display = "DISPLAY=" + server->DisplayName();
  const pid_t program = Spawn({kProgram}, {display, "QT_QPA_PLATFORM=xcb"});
  ASSERT_GT(program, 0) << "cannot start " << kProgram;
  std::vector<ShownWindow> found;
  const bool shown = WaitFor([&] { return !(found = WindowsTitled(server->DisplayName(), kWindowTitle)).empty(); },
                             std::chrono::seconds(30));
  if (!shown || found.size() != 1) {
    kill(program, SIGKILL);
    WaitExit(program);
  }
  ASSERT_TRUE(shown) << "no window titled " << kWindowTitle;
  ASSERT_EQ(found.size(), 1u);
  const unsigned long window = found[0].id;
  MoveWindow(server->DisplayName(), window, 0, 0);
  // The first preset.
  const Preset& preset = PresetCaptioned("800 x 600");
  const Exit click = test::Run({VANTREL_XDOTOOL, "mousemove", "--window", std::to_string(window),
                                std::to_string(CentreX(preset)), std::to_string(CentreY(preset)), "click", "1"},
                               {display});
  EXPECT_TRUE(click.Succeeded());
  EXPECT_TRUE(WaitFor(
      [&] {
        const auto crtc = ReadOutput(server->DisplayName(), "DUMMY0");
        return crtc && crtc->width == preset.width && crtc->height == preset.height;
      },
      std::chrono::seconds(30)));
  RequestClose(server->DisplayName(), window);
  std::optional<Exit> ended = WaitExit(program, std::chrono::seconds(30));
  if (!ended) {
    kill(program, SIGKILL);
    WaitExit(program);
  }
  ASSERT_TRUE(ended.has_value()) << "still running";
  EXPECT_TRUE(ended->Succeeded());
}

TEST_F(DebPackageTest, RemovesCleanly) {
  const Exit remove = Apt({"purge", "-y", "vantrel"});
  ASSERT_TRUE(remove.Succeeded()) << Slurp(work / "log");
  EXPECT_FALSE(Installed());
  for (const std::string& file : kFiles) EXPECT_FALSE(fs::exists(file)) << file;
}

}  // namespace
}  // namespace vantrel::test
