#include "QtFonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include "QtText.h"

namespace vantrel::qt {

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
