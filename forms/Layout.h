#pragma once
// A form's layout at a density: what a backend asks when it creates a window,
// on a resize and on a move to a monitor of another density. Pure: the form
// is read, never changed.

#include <vector>

#include "Form.h"
#include "Geometry.h"
#include "Scaling.h"

namespace vantrel {

struct Placement {
  const TControl* Control;
  TRect Rect;  // device pixels, relative to the parent's top-left corner
};

// The scale from the form's design units to `dpi`.
DensityScale ScaleFor(const TForm& form, int dpi);

// The form's client size at `dpi`, before the user resizes it.
TSize ClientSizeAt(const TForm& form, int dpi);

// The font a control shows at `dpi` (its own or its parent's, scaled).
TFont FontAt(const TControl& control, int dpi);

// Every control of the form's tree placed for a client area of `client`
// device pixels at `dpi`: sizes scale from the design, aligned controls follow
// their parent's area (inset by its bevel), the others keep their place.
// Parents come before their children.
std::vector<Placement> LayOut(const TForm& form, TSize client, int dpi);

}  // namespace vantrel
