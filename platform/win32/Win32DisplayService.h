#pragma once
// The display-settings service over user32: EnumDisplayDevicesW and
// ChangeDisplaySettingsExW with the caller's records, unchanged.

#include <memory>

#include "Platform.h"

namespace vantrel::win32 {

std::unique_ptr<DisplayService> CreateDisplayService();

}  // namespace vantrel::win32
