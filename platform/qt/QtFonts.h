#pragma once
// A definition's font as Qt's, with stand-ins for the Windows families that
// Linux lacks.

#include <QFont>
#include <QString>

#include "Graphics.h"

namespace vantrel::qt {

// `font` at its own scale (the caller scales it with FontAt): a negative
// height is the character height in pixels, a positive one the cell height.
QFont ToQFont(const TFont& font);

// `family` when it is installed; otherwise the first installed metric twin or
// look-alike with the glyphs needed (Arial Narrow: Liberation Sans Narrow;
// DFKai-SB: a Kai CJK font); otherwise `family`, left to Qt's fallback.
// Naming the installed family spares Qt's search for one, which costs more
// at start-up than all else the window draws.
QString InstalledFamily(const QString& family);

}  // namespace vantrel::qt
