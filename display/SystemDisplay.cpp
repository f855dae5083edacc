// The display mode control on the platform's own display-settings service.
#include "ChangeMonitorResolution.h"
#include "PresetCaption.h"

namespace vantrel {

bool ChangeMonitorResolution(std::uint32_t Index, std::uint32_t Width,
                             std::uint32_t Height) {
  return ChangeMonitorResolution(SystemDisplayService(), Index, Width, Height);
}

void ApplyPresetCaption(std::u16string_view caption) {
  ApplyPresetCaption(caption, SystemDisplayService());
}

}  // namespace vantrel
