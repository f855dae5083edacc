// The platform functions the portable core calls, answered by the Qt backend.
#include "Backend.h"
#include "QtBackend.h"
#include "QtUrlOpener.h"

namespace vantrel {

std::unique_ptr<Backend> CreateSystemBackend() { return std::make_unique<qt::QtBackend>(); }

UrlOpener& SystemUrlOpener() {
  static qt::QtUrlOpener opener;
  return opener;
}

}  // namespace vantrel
