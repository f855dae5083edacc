#include "QtConversions.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <algorithm>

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

QFont ToQFont(const TFont& font) {
  QFont q(InstalledFamily(ToQString(font.Name)));
  // Qt counts the character height too; a cell height is close enough to it.
  q.setPixelSize(std::max(1, font.Height < 0 ? -font.Height : font.Height));
  q.setBold(font.Style.Contains(TFontStyle::fsBold));
  q.setItalic(font.Style.Contains(TFontStyle::fsItalic));
  q.setUnderline(font.Style.Contains(TFontStyle::fsUnderline));
  q.setStrikeOut(font.Style.Contains(TFontStyle::fsStrikeOut));
  return q;
}

QString InstalledFamily(const QString& family) {
  struct StandIns {
    const char* family;
    QStringList families;  // in order of preference
  };
  static const StandIns kStandIns[] = {
      {"Arial Narrow", {"Liberation Sans Narrow", "Nimbus Sans Narrow"}},
      {"Tahoma", {"DejaVu Sans", "Liberation Sans"}},
      {"Ebrima", {"Liberation Sans", "DejaVu Sans"}},
      {"DFKai-SB",
       {"AR PL UKai TW", "AR PL UKai HK", "AR PL UKai CN", "Noto Serif CJK TC", "Noto Sans CJK TC",
        "WenQuanYi Zen Hei", "Droid Sans Fallback"}},
  };
  static QHash<QString, QString> resolved;
  if (const auto it = resolved.constFind(family); it != resolved.constEnd()) return *it;
  // The installed families, once: QFontDatabase::hasFamily asks fontconfig
  // to resolve aliases on every call, which costs more than listing them all.
  static const QStringList installed = QFontDatabase::families();
  const auto isInstalled = [](const QString& f) { return installed.contains(f, Qt::CaseInsensitive); };
  QString chosen = family;
  if (!isInstalled(family))
    for (const StandIns& s : kStandIns)
      if (family.compare(QLatin1String(s.family), Qt::CaseInsensitive) == 0) {
        for (const QString& standIn : s.families)
          if (isInstalled(standIn)) {
            chosen = standIn;
            break;
          }
        break;
      }
  resolved.insert(family, chosen);
  return chosen;
}

}  // namespace vantrel::qt
