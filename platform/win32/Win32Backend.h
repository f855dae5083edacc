#pragma once
// The forms backend over Win32: window classes, the message loop with dialog
// keyboard handling, the error box.

#include <memory>

#include "Platform.h"

namespace vantrel::win32 {

std::unique_ptr<Backend> CreateBackend();

}  // namespace vantrel::win32
