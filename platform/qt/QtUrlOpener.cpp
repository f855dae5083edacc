#include "QtUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

#include "QtConversions.h"

namespace vantrel::qt {

// The owner window has no part to play: the desktop places the browser.
bool QtUrlOpener::OpenUrl(const TForm&, std::u16string_view url) {
  return QDesktopServices::openUrl(QUrl(ToQString(url), QUrl::StrictMode));
}

}  // namespace vantrel::qt
