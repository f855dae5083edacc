#pragma once
// Stands in for the desktop's handler of a URL scheme
// (QDesktopServices::setUrlHandler) and records what it is asked to open.

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace vantrel::test {

class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QStringList opened;

 public slots:
  void Open(const QUrl& url);
};

}  // namespace vantrel::test
