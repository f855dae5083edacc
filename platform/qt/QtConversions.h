#pragma once
// The core's text, colours and fonts as Qt's: UTF-16 text as QString;
// $00BBGGRR as it is, system colours from the palette; fonts with stand-ins
// for the Windows families that Linux lacks.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <string_view>

#include "Graphics.h"

namespace vantrel::qt {

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ToQColor(TColor color, const QPalette& palette);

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
