#include "FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace vantrel::qt {

FontConfigWarmUp::FontConfigWarmUp() noexcept {
  try {
    thread_ = std::thread([] { static_cast<void>(FcInit()); });
  } catch (const std::system_error&) {
    // No thread: nothing is lost but the head start.
  }
}

FontConfigWarmUp::~FontConfigWarmUp() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace vantrel::qt
