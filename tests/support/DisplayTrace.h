#pragma once
// What the display services' trace says while `work` runs: the
// "vantrel.display" category switched on as QT_LOGGING_RULES would, standard
// error captured, the rules put back after.

#include <QLoggingCategory>
#include <gtest/gtest.h>

#include <string>

namespace vantrel::test {

template <typename Work>
std::string DisplayTrace(Work&& work) {
  QLoggingCategory::setFilterRules(QStringLiteral("vantrel.display.info=true"));
  ::testing::internal::CaptureStderr();
  work();
  std::string said = ::testing::internal::GetCapturedStderr();
  QLoggingCategory::setFilterRules(QString());
  return said;
}

}  // namespace vantrel::test
