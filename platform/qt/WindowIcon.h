#pragma once
// The program's icon (res/icons) for its windows and the taskbar.

#include <QIcon>

namespace vantrel::qt {

// Every size stored with the program; a null icon when none is.
QIcon ProgramIcon();

}  // namespace vantrel::qt
