#pragma once
// The order in which the Tab key visits controls: depth first through the
// containers, siblings by TabOrder. Backends follow it (z-order on Win32,
// QWidget::setTabOrder under Qt).

#include <vector>

#include "Control.h"

namespace vantrel {

// The controls under `root` that take focus by Tab, in visiting order.
std::vector<TWinControl*> TabSequence(const TWinControl& root);

}  // namespace vantrel
