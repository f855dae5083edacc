#include "LabwcServer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Process.h"

namespace vantrel::wlroots::test {
namespace {

using vantrel::test::Spawn;
using vantrel::test::WaitExit;

// No title bar or border, and the top-left corner: the window's buttons stand
// where the window definition puts them, in layout coordinates.
constexpr const char* kRcXml = R"(<?xml version="1.0"?>
<labwc_config>
  <windowRules>
    <windowRule identifier="vantrel">
      <action name="SetDecorations" decorations="none"/>
      <action name="MoveTo" x="0" y="0"/>
    </windowRule>
  </windowRules>
</labwc_config>
)";

// wlr-randr's text: a line per head ("NAME \"description\""), then indented
// lines, among them "Enabled: yes", "Modes:" with one more indented line per
// mode (the one shown ends in "(current)") and "Position: X,Y".
std::vector<RandrHead> ParseWlrRandr(const std::string& text) {
  std::vector<RandrHead> heads;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    if (line[0] != ' ') {
      heads.emplace_back().shown.name = line.substr(0, line.find(' '));
      continue;
    }
    if (heads.empty()) continue;
    ShownOutput& output = heads.back().shown;
    int x = 0, y = 0, w = 0, h = 0;
    if (line.find("Enabled: yes") != std::string::npos) output.active = true;
    if (std::sscanf(line.c_str(), " Position: %d,%d", &x, &y) == 2) {
      output.x = x;
      output.y = y;
    }
    if (std::sscanf(line.c_str(), " %dx%d px", &w, &h) == 2) {
      heads.back().modes.push_back(line.substr(line.find_first_not_of(' ')));
      if (line.find("(current)") != std::string::npos) {
        output.width = w;
        output.height = h;
      }
    }
  }
  return heads;
}

}  // namespace

LabwcServer::LabwcServer() {
  if (compositor_.Dir().empty()) return;
  const std::string config = compositor_.Dir() + "/config";
  if (!std::filesystem::create_directory(config)) return;
  std::ofstream(config + "/rc.xml") << kRcXml;
  started_ = compositor_.Start({VANTREL_LABWC, "-d", "-C", config}, [this] { return !Heads().empty(); });
}

std::vector<RandrHead> LabwcServer::Heads() const {
  const std::string text = compositor_.Dir() + "/wlr-randr.txt";
  const pid_t pid = Spawn({VANTREL_WLR_RANDR}, {"WAYLAND_DISPLAY=" + Socket()}, {"/dev/null", text, "/dev/null"});
  if (pid < 0 || !WaitExit(pid).Succeeded()) return {};
  std::stringstream content;
  content << std::ifstream(text).rdbuf();
  return ParseWlrRandr(content.str());
}

std::optional<RandrHead> LabwcServer::Head(const std::string& name) const {
  for (RandrHead& head : Heads())
    if (head.shown.name == name) return head;
  return std::nullopt;
}

bool LabwcServer::Mapped(const std::string& identifier) const {
  return Log().find("[map] identifier=" + identifier + ",") != std::string::npos;
}

}  // namespace vantrel::wlroots::test
