#pragma once

#include <cstdint>

#include "DisplayService.h"

namespace vantrel {

// Tests, then applies Width x Height on display device Index, without making
// it permanent. True only when the mode was applied.
bool ChangeMonitorResolution(DisplayService& service, std::uint32_t Index,
                             std::uint32_t Width, std::uint32_t Height);

// The same on the platform's own display-settings service.
bool ChangeMonitorResolution(std::uint32_t Index, std::uint32_t Width,
                             std::uint32_t Height);

}  // namespace vantrel
