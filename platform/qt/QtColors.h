#pragma once
// A definition's colour as Qt's: $00BBGGRR as it is, a system colour from the
// application's palette.

#include <QColor>
#include <QPalette>

#include "Graphics.h"

namespace vantrel::qt {

QColor ToQColor(TColor color, const QPalette& palette);

}  // namespace vantrel::qt
