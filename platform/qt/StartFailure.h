#pragma once
// While the QApplication is made: when Qt cannot start its platform (no X
// server at DISPLAY, no plugin for the platform asked for) it aborts the
// process, leaving a core dump and advice to reinstall. Instead, the program
// says the cause Qt gives on its error output and ends with status 1. Qt's
// other messages pass unchanged.

#include <QtGlobal>

namespace vantrel::qt {

class StartFailure {
 public:
  StartFailure() noexcept;
  ~StartFailure();
  StartFailure(const StartFailure&) = delete;
  StartFailure& operator=(const StartFailure&) = delete;

 private:
  QtMessageHandler previous_;
};

}  // namespace vantrel::qt
