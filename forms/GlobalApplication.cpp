// The program's one application object. Its own file, so that only programs
// that use it need a platform's backend to link.
#include "Application.h"

namespace vantrel {
namespace {

TApplication theApplication(&CreateSystemBackend);

}  // namespace

TApplication* Application = &theApplication;

}  // namespace vantrel
