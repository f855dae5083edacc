#include "StartFailure.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace vantrel::qt {
namespace {

QtMessageHandler passOn = nullptr;

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (passOn)
      passOn(type, context, message);
    else
      std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return;
  }
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "Vantrel cannot start: there is no display to show its window on (DISPLAY=%s).\n",
               display ? display : "");
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

StartFailure::StartFailure() noexcept : previous_(qInstallMessageHandler(&Handle)) { passOn = previous_; }

StartFailure::~StartFailure() {
  qInstallMessageHandler(previous_);
  passOn = nullptr;
}

}  // namespace vantrel::qt
