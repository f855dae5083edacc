/*
 * Picks the display service by probing protocols in table order. A name from the caller or from
 * VANTREL_DISPLAY is tried first; when it is unknown or unavailable, Automatic walks the table and
 * settles for the last entry whatever its probe says. One deadline runs through all the probes,
 * and the winning probe's session moves into the service.
 */
#include "DisplayChoice.h"

#include <cstdlib>
#include <string>

#include "KdeProtocol.h"
#include "MutterProtocol.h"
#include "RandrProtocol.h"
#include "Trace.h"
#include "WlrootsProtocol.h"

namespace vantrel::monitors {
namespace {

// The service over `protocol` with the session its probe opened, which the
// click that asked for the choice then uses.
std::unique_ptr<MonitorService> Chosen(std::unique_ptr<Protocol> protocol, Probe& probe, Deadline deadline) {
  return std::make_unique<MonitorService>(std::move(protocol), std::move(probe.session), deadline);
}

std::unique_ptr<MonitorService> Automatic(std::span<const MakeProtocol> protocols, Deadline deadline) {
  std::string passed;
  for (std::size_t i = 0; i < protocols.size(); ++i) {
    std::unique_ptr<Protocol> protocol = protocols[i]();
    Probe probe = protocol->Find(deadline);
    // The last protocol is not skipped: with four entries, i + 1 < 4 fails at i = 3, so it is
    // chosen even when its probe found it unavailable, and the trace adds that reason after
    // "though".
    if (probe.unavailable && i + 1 < protocols.size()) {
      passed += std::string(protocol->Name()) + ": " + *probe.unavailable + "; ";
      continue;
    }
    const std::string last = probe.unavailable ? ", though " + *probe.unavailable : std::string();
    // %s reads up to a terminating null, so Name has to return a view of a null-terminated string,
    // as a literal is.
    qCInfo(lcDisplay, "display service: %s (%sthe first available%s)", protocol->Name().data(), passed.c_str(),
           last.c_str());
    return Chosen(std::move(protocol), probe, deadline);
  }
  return nullptr;
}

}  // namespace

// The table is static, so the span handed out stays valid for callers after the return.
std::span<const MakeProtocol> KnownProtocols() {
  // RandR comes last and is taken even when no X server answers now: it then
  // finds no device, and refuses on Xwayland, where RandR changes are only
  // pretended.
  static const MakeProtocol known[] = {
      [] { return mutter::MutterProtocol(); },
      [] { return wlroots::WlrootsProtocol(); },
      [] { return kde::KdeProtocol(); },
      [] { return x11::RandrProtocol(); },
  };
  return known;
}

std::unique_ptr<MonitorService> ChooseDisplayService(std::string_view named, std::span<const MakeProtocol> protocols,
                                                     Deadline deadline) {
  if (named.empty()) return Automatic(protocols, deadline);
  std::string names;
  for (const MakeProtocol& make : protocols) {
    // A protocol has to be made before its name can be compared, but only the one that matches is
    // probed.
    std::unique_ptr<Protocol> protocol = make();
    if (protocol->Name() != named) {
      names += (names.empty() ? "" : ", ") + std::string(protocol->Name());
      continue;
    }
    Probe probe = protocol->Find(deadline);
    if (probe.unavailable) {
      // `named` is a view that need not end in a null, hence the explicit length.
      qCWarning(lcDisplay, "VANTREL_DISPLAY=%.*s is not available (%s); choosing automatically",
                static_cast<int>(named.size()), named.data(), probe.unavailable->c_str());
      // The automatic choice starts at the top of the table, so this protocol may be probed again,
      // within what is left of the same deadline.
      return Automatic(protocols, deadline);
    }
    qCInfo(lcDisplay, "display service: %s (VANTREL_DISPLAY)", protocol->Name().data());
    return Chosen(std::move(protocol), probe, deadline);
  }
  qCWarning(lcDisplay, "VANTREL_DISPLAY=%.*s is none of %s; choosing automatically", static_cast<int>(named.size()),
            named.data(), names.c_str());
  return Automatic(protocols, deadline);
}

std::unique_ptr<MonitorService> ChooseDisplayService(std::string_view named) {
  return ChooseDisplayService(named, KnownProtocols(), std::chrono::steady_clock::now() + kClickTimeout);
}

std::unique_ptr<MonitorService> ChooseDisplayService() {
  const char* named = std::getenv("VANTREL_DISPLAY");
  // A string_view must not be built from a null pointer, so an unset variable becomes the empty
  // name, which means the automatic choice.
  return ChooseDisplayService(named != nullptr ? named : "");
}

}  // namespace vantrel::monitors
