#include "StartFailure.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vantrel::qt {
namespace {

QtMessageHandler passOn = nullptr;
// What Qt said before it gave up: that it could not reach the display, and
// what its platform plugins last said.
std::string noDisplay;
std::string plugin;

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (message.contains(QStringLiteral("could not connect to display")) ||
        message.contains(QStringLiteral("Failed to create wl_display")))
      noDisplay = message.toStdString();
    if (context.category && std::string(context.category) == "qt.qpa.plugin") plugin = message.toStdString();
    if (passOn)
      passOn(type, context, message);
    else
      std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return;
  }
  // Qt's own cause, without its advice to reinstall: no display to reach,
  // else the plugin it could not find or start.
  if (!noDisplay.empty())
    std::fprintf(stderr, "Vantrel cannot start: there is no display to show its window on (%s).\n",
                 noDisplay.c_str());
  else
    std::fprintf(stderr, "Vantrel cannot start: Qt has no platform plugin it can start (%s).\n",
                 plugin.empty() ? message.section(QLatin1Char('\n'), 0, 0).toLocal8Bit().constData() : plugin.c_str());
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
