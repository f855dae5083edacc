/*
 * Reads screen and RandR state over a fresh X connection per call and throws runtime_error when a
 * read fails, so a test stops there instead of comparing empty values. A read of an output goes
 * from the connection to the screen resources, then to the named output and the CRTC driving it,
 * with the refresh rate worked out from the mode list in the same resources. Changes take another
 * route: the xrandr program, run as a child process.
 */
#include "ServerState.h"

#include <memory>
#include <span>
#include <stdexcept>

#include "Process.h"
#include "XConnection.h"
#include "XOwners.h"
#include "XrandrOwners.h"

namespace vantrel::x11::test {
namespace {

std::unique_ptr<XConnection> Connect(const std::string& display) {
  std::unique_ptr<XConnection> connection = XConnection::Open(display.c_str());
  if (!connection) throw std::runtime_error("cannot connect to " + display);
  return connection;
}

// Takes the configuration the server already holds, without making it probe the outputs again.
ScreenResourcesPtr Resources(Display* display) {
  ScreenResourcesPtr resources(XRRGetScreenResourcesCurrent(display, XDefaultRootWindow(display)));
  if (!resources) throw std::runtime_error("no screen resources");
  return resources;
}

// Refresh rate in Hz from the mode's timings: a 40 MHz dot clock over totals of 1056 x 628 gives
// about 60.3. It is 0 when the id is not in the list or a total is zero, which would otherwise be
// divided by.
double RateOf(const XRRScreenResources& resources, RRMode id) {
  for (const XRRModeInfo& mode :
       std::span(resources.modes, static_cast<std::size_t>(resources.nmode)))
    if (mode.id == id && mode.hTotal != 0 && mode.vTotal != 0)
      return static_cast<double>(mode.dotClock) /
             (static_cast<double>(mode.hTotal) * static_cast<double>(mode.vTotal));
  return 0;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const CrtcLayout& crtc) {
  // std::hex sticks to the stream, so without std::dec integers printed later would come out in
  // hex too.
  return out << crtc.width << "x" << crtc.height << "+" << crtc.x << "+" << crtc.y << " mode 0x"
             << std::hex << crtc.mode << std::dec << " at " << crtc.rate << " Hz";
}

std::ostream& operator<<(std::ostream& out, const ScreenLayout& screen) {
  return out << screen.width << "x" << screen.height << " (" << screen.mmWidth << "x"
             << screen.mmHeight << " mm)";
}

std::optional<CrtcLayout> ReadOutput(const std::string& display, const std::string& name) {
  const std::unique_ptr<XConnection> connection = Connect(display);
  const ScreenResourcesPtr resources = Resources(connection->Get());
  for (const RROutput id :
       std::span(resources->outputs, static_cast<std::size_t>(resources->noutput))) {
    const OutputInfoPtr output(XRRGetOutputInfo(connection->Get(), resources.get(), id));
    if (!output) throw std::runtime_error("no output info");
    if (name != std::string(output->name, static_cast<std::size_t>(output->nameLen))) continue;
    // An output that exists but is off ends here with nothing; a name that matches no output
    // leaves the loop and throws.
    if (output->crtc == None) return std::nullopt;
    const CrtcInfoPtr crtc(XRRGetCrtcInfo(connection->Get(), resources.get(), output->crtc));
    if (!crtc || !connection->Trap().Sync()) throw std::runtime_error("no CRTC info");
    return CrtcLayout{crtc->x,      crtc->y,    crtc->width,
                      crtc->height, crtc->mode, RateOf(*resources, crtc->mode)};
  }
  throw std::runtime_error("no output " + name);
}

ScreenLayout ReadScreen(const std::string& display) {
  // A new connection learns the screen's size as it is now.
  const std::unique_ptr<XConnection> connection = Connect(display);
  Display* x = connection->Get();
  const int screen = XDefaultScreen(x);
  return {static_cast<std::uint32_t>(XDisplayWidth(x, screen)),
          static_cast<std::uint32_t>(XDisplayHeight(x, screen)), XDisplayWidthMM(x, screen),
          XDisplayHeightMM(x, screen)};
}

std::size_t CountCrtcs(const std::string& display) {
  const std::unique_ptr<XConnection> connection = Connect(display);
  const ScreenResourcesPtr resources = Resources(connection->Get());
  if (!connection->Trap().Sync() || resources->ncrtc < 0) throw std::runtime_error("no CRTC list");
  return static_cast<std::size_t>(resources->ncrtc);
}

void Xrandr(const std::string& display, const std::vector<std::string>& args) {
  std::vector<std::string> all = {VANTREL_XRANDR, "-display", display};
  all.insert(all.end(), args.begin(), args.end());
  // A child that could not be started, was killed or returned nonzero fails this test alike, and
  // the message then carries the whole command line.
  if (vantrel::test::Run(all).Succeeded()) return;
  std::string line = "failed:";
  for (const std::string& arg : all) line += " " + arg;
  throw std::runtime_error(line);
}

}  // namespace vantrel::x11::test
