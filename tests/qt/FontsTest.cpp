// Which installed family draws a definition's font: the family itself when it
// is installed, else its first installed stand-in, else the name left to Qt.
// The stand-ins are the packages the test set-up installs.
#include <gtest/gtest.h>

#include <QFontDatabase>

#include "QtConversions.h"

namespace vantrel::qt {
namespace {

TEST(FontsTest, NamesAnInstalledFamily) {
  const struct {
    const char* requested;
    const char* expected;
  } cases[] = {
      {"Arial Narrow", "Liberation Sans Narrow"},  // metric twin
      {"arial narrow", "Liberation Sans Narrow"},  // Windows names ignore case
      {"DFKai-SB", "AR PL UKai TW"},               // a Kai face with the glyphs
      {"DejaVu Sans", "DejaVu Sans"},              // installed: kept
      {"No Such Family", "No Such Family"},        // left to Qt's fallback
  };
  for (const auto& c : cases) {
    const QString requested = QString::fromLatin1(c.requested);
    if (QFontDatabase::hasFamily(requested) && QString::fromLatin1(c.expected) != requested) {
      ADD_FAILURE() << c.requested << " is installed here; this test expects it not to be";
      continue;
    }
    EXPECT_EQ(InstalledFamily(requested), QString::fromLatin1(c.expected)) << c.requested;
  }
}

}  // namespace
}  // namespace vantrel::qt
