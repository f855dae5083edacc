#pragma once
// The screen's size in millimetres for a size in pixels, at the density it
// has now, so that a mode change leaves the dots per inch alone.

#include <cstdint>

namespace vantrel::x11 {

// `pixels` at `referenceMm` per `referencePixels`, rounded; at 96 dpi when
// the reference has no size. Never 0 mm, which would leave the density
// undefined.
int PhysicalSizeMm(std::uint32_t pixels, int referencePixels, int referenceMm);

}  // namespace vantrel::x11
