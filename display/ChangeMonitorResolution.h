#pragma once

#include <cstdint>

#include "Platform.h"

namespace vantrel {

// Tests, then applies Width x Height on display device Index of the
// platform's display-settings service, without making it permanent. True
// only when the mode was applied.
bool ChangeMonitorResolution(std::uint32_t Index, std::uint32_t Width, std::uint32_t Height);

// The same on `service`.
bool ChangeMonitorResolution(DisplayService& service, std::uint32_t Index,
                             std::uint32_t Width, std::uint32_t Height);

}  // namespace vantrel
