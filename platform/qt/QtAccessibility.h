#pragma once
// The accessible objects of our own widgets (the window, labels, images), for
// screen readers through Qt's accessibility bridge.

namespace vantrel::qt {

// Makes Qt ask us first for the accessible object of every widget; once is
// enough, again does nothing.
void InstallAccessibility();

}  // namespace vantrel::qt
