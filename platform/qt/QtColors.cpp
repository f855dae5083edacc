#include "QtColors.h"

namespace vantrel::qt {
namespace {

// The Windows COLOR_* indexes the definitions use, by the palette role that
// plays the same part.
QPalette::ColorRole RoleOf(int systemIndex) {
  switch (systemIndex) {
    case 5:  // COLOR_WINDOW
      return QPalette::Base;
    case 8:  // COLOR_WINDOWTEXT
      return QPalette::WindowText;
    case 15:  // COLOR_BTNFACE
      return QPalette::Button;
    case 18:  // COLOR_BTNTEXT
      return QPalette::ButtonText;
    case 20:  // COLOR_BTNHIGHLIGHT
      return QPalette::Light;
    case 16:  // COLOR_BTNSHADOW
      return QPalette::Dark;
    case 13:  // COLOR_HIGHLIGHT
      return QPalette::Highlight;
    case 14:  // COLOR_HIGHLIGHTTEXT
      return QPalette::HighlightedText;
    default:
      return QPalette::Window;
  }
}

}  // namespace

QColor ToQColor(TColor color, const QPalette& palette) {
  if (IsSystemColor(color)) return palette.color(RoleOf(SystemColorIndex(color)));
  return QColor(Red(color), Green(color), Blue(color));
}

}  // namespace vantrel::qt
