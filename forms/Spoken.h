#pragma once
// What a screen reader says of a control, on every backend: its name and its
// description. Buttons are named by the toolkit from their captions.

#include <string>

#include "Controls.h"

namespace vantrel {

// The form's accessible name, else what the control shows: a label's
// caption, an image's hint. Empty for a control that says nothing (a panel,
// a shape).
std::u16string SpokenName(const TControl& control);

// The hint, where it shows and is not already the name.
std::u16string SpokenDescription(const TControl& control);

}  // namespace vantrel
