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

using MakeProtocol = std::unique_ptr<Protocol> (*)();

// In the order of the automatic choice. RandR comes last and is taken even
// when no X server answers now: it then finds no device, and refuses on
// Xwayland, where RandR changes are only pretended.
const std::array<MakeProtocol, 4> kProtocols = {
    [] { return mutter::MutterProtocol(); },
    [] { return wlroots::WlrootsProtocol(); },
    [] { return kde::KdeProtocol(); },
    [] { return x11::RandrProtocol(); },
};

std::unique_ptr<MonitorService> Automatic(std::string passed) {
  for (std::size_t i = 0; i < kProtocols.size(); ++i) {
    std::unique_ptr<Protocol> protocol = kProtocols[i]();
    const std::optional<std::string> unavailable = protocol->Unavailable();
    if (unavailable && i + 1 < kProtocols.size()) {
      passed += std::string(protocol->Name()) + ": " + *unavailable + "; ";
      continue;
    }
    const std::string last = unavailable ? ", though " + *unavailable : std::string();
    qCInfo(lcDisplay, "display service: %s (%sthe first at hand%s)", protocol->Name().data(), passed.c_str(),
           last.c_str());
    return std::make_unique<MonitorService>(std::move(protocol));
  }
  return nullptr;  // never: the last is always taken
}

}  // namespace

std::unique_ptr<MonitorService> ChooseDisplayService(std::string_view named) {
  if (named.empty()) return Automatic({});
  for (const MakeProtocol make : kProtocols) {
    std::unique_ptr<Protocol> protocol = make();
    if (protocol->Name() != named) continue;
    if (const std::optional<std::string> unavailable = protocol->Unavailable()) {
      qCWarning(lcDisplay, "VANTREL_DISPLAY=%.*s is not at hand (%s); choosing automatically",
                static_cast<int>(named.size()), named.data(), unavailable->c_str());
      return Automatic({});
    }
    qCInfo(lcDisplay, "display service: %s (VANTREL_DISPLAY)", protocol->Name().data());
    return std::make_unique<MonitorService>(std::move(protocol));
  }
  qCWarning(lcDisplay, "VANTREL_DISPLAY=%.*s is none of mutter, wlroots, kde, randr; choosing automatically",
            static_cast<int>(named.size()), named.data());
  return Automatic({});
}

std::unique_ptr<MonitorService> ChooseDisplayService() {
  const char* named = std::getenv("VANTREL_DISPLAY");
  return ChooseDisplayService(named != nullptr ? named : "");
}

}  // namespace vantrel::monitors
