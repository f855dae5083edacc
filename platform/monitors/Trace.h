#pragma once
// The display services' trace: the logging category "vantrel.display", off
// by default; QT_LOGGING_RULES="vantrel.display.info=true" has every choice
// and every answer said on standard error, a refusal with its reason. Kept
// out of MonitorService.h, which X code includes: Qt's headers and Xlib's
// macros do not mix.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDisplay)
