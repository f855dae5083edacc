#pragma once
// Sets a layout up with the xrandr command, as a user would.

#include <string>
#include <vector>

namespace vantrel::x11::test {

// Runs `xrandr -display <display> <args...>`; throws when it fails.
void Xrandr(const std::string& display, const std::vector<std::string>& args);

}  // namespace vantrel::x11::test
