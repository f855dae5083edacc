#pragma once
// A definition's font as Qt's, and stand-ins for the Windows families that
// Linux lacks.

#include <QFont>

#include "Graphics.h"

namespace vantrel::qt {

// `font` at its own scale (the caller scales it with FontAt): a negative
// height is the character height in pixels, a positive one the cell height.
QFont ToQFont(const TFont& font);

// Registers, once per process, metric twins or look-alikes with the glyphs
// needed for the Windows families the definitions name that are not
// installed (Arial Narrow: Liberation Sans Narrow; DFKai-SB: a Kai CJK font).
void InstallFontSubstitutes();

}  // namespace vantrel::qt
