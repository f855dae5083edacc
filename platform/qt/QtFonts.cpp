#include "QtFonts.h"

#include <QFontDatabase>
#include <QStringList>

#include "QtText.h"

namespace vantrel::qt {

QFont ToQFont(const TFont& font) {
  QFont q(ToQString(font.Name));
  // Qt counts the character height too; a cell height is close enough to it.
  q.setPixelSize(std::max(1, font.Height < 0 ? -font.Height : font.Height));
  q.setBold(font.Style.Contains(TFontStyle::fsBold));
  q.setItalic(font.Style.Contains(TFontStyle::fsItalic));
  q.setUnderline(font.Style.Contains(TFontStyle::fsUnderline));
  q.setStrikeOut(font.Style.Contains(TFontStyle::fsStrikeOut));
  return q;
}

void InstallFontSubstitutes() {
  struct Substitute {
    const char* family;
    QStringList standIns;  // in order of preference
  };
  static const Substitute kSubstitutes[] = {
      {"Arial Narrow", {"Liberation Sans Narrow", "Nimbus Sans Narrow"}},
      {"Tahoma", {"DejaVu Sans", "Liberation Sans"}},
      {"Ebrima", {"Liberation Sans", "DejaVu Sans"}},
      {"DFKai-SB",
       {"AR PL UKai TW", "AR PL UKai HK", "AR PL UKai CN", "Noto Serif CJK TC", "Noto Sans CJK TC",
        "WenQuanYi Zen Hei", "Droid Sans Fallback"}},
  };
  static bool installed = false;
  if (installed) return;
  installed = true;
  const QStringList families = QFontDatabase::families();
  for (const Substitute& s : kSubstitutes)
    if (!families.contains(QString::fromLatin1(s.family), Qt::CaseInsensitive))
      QFont::insertSubstitutions(QString::fromLatin1(s.family), s.standIns);
}

}  // namespace vantrel::qt
