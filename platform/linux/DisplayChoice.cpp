#include "DisplayChoice.h"

#include <array>
#include <cstdlib>
#include <string>

#include "KdeDisplayService.h"
#include "MutterDisplayService.h"
#include "RandrDisplayService.h"
#include "Trace.h"
#include "WlrootsDisplayService.h"

namespace vantrel::monitors {
namespace {

std::unique_ptr<MonitorService> Automatic(std::span<const MakeProtocol> protocols, std::string passed) {
  for (std::size_t i = 0; i < protocols.size(); ++i) {
    std::unique_ptr<Protocol> protocol = protocols[i]();
    const std::optional<std::string> unavailable = protocol->Unavailable();
    if (unavailable && i + 1 < protocols.size()) {
      passed += std::string(protocol->Name()) + ": " + *unavailable + "; ";
      continue;
    }
    const std::string last = unavailable ? ", though " + *unavailable : std::string();
    qCInfo(lcDisplay, "display service: %s (%sthe first at hand%s)", protocol->Name().data(), passed.c_str(),
           last.c_str());
    return std::make_unique<MonitorService>(std::move(protocol));
  }
  return nullptr;
}

}  // namespace

std::span<const MakeProtocol> KnownProtocols() {
  // RandR comes last and is taken even when no X server answers now: it then
  // finds no device, and refuses on Xwayland, where RandR changes are only
  // pretended.
  static const std::array<MakeProtocol, 4> known = {
      [] { return mutter::MutterProtocol(); },
      [] { return wlroots::WlrootsProtocol(); },
      [] { return kde::KdeProtocol(); },
      [] { return x11::RandrProtocol(); },
  };
  return known;
}

std::unique_ptr<MonitorService> ChooseDisplayService(std::string_view named,
                                                     std::span<const MakeProtocol> protocols) {
  if (named.empty()) return Automatic(protocols, {});
  std::string names;
  for (const MakeProtocol& make : protocols) {
    std::unique_ptr<Protocol> protocol = make();
    if (protocol->Name() != named) {
      names += (names.empty() ? "" : ", ") + std::string(protocol->Name());
      continue;
    }
    if (const std::optional<std::string> unavailable = protocol->Unavailable()) {
      qCWarning(lcDisplay, "VANTREL_DISPLAY=%.*s is not at hand (%s); choosing automatically",
                static_cast<int>(named.size()), named.data(), unavailable->c_str());
      return Automatic(protocols, {});
    }
    qCInfo(lcDisplay, "display service: %s (VANTREL_DISPLAY)", protocol->Name().data());
    return std::make_unique<MonitorService>(std::move(protocol));
  }
  qCWarning(lcDisplay, "VANTREL_DISPLAY=%.*s is none of %s; choosing automatically", static_cast<int>(named.size()),
            named.data(), names.c_str());
  return Automatic(protocols, {});
}

std::unique_ptr<MonitorService> ChooseDisplayService(std::string_view named) {
  return ChooseDisplayService(named, KnownProtocols());
}

std::unique_ptr<MonitorService> ChooseDisplayService() {
  const char* named = std::getenv("VANTREL_DISPLAY");
  return ChooseDisplayService(named != nullptr ? named : "");
}

}  // namespace vantrel::monitors
