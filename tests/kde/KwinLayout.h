#pragma once
// Sets KWin's output devices up as a user would in the display settings:
// each device's place, scale and turn, sent over kde_output_management_v2 by
// a client of the test's own, apart from the code under test.

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::kde::test {

struct Arrangement {
  std::int32_t x = 0;
  std::int32_t y = 0;
  double scale = 1;
  std::int32_t transform = 0;  // wl_output transform
};

// Arranges device i (in the registry's order) as `devices[i]`, on the
// compositor $WAYLAND_DISPLAY names; true when KWin answers `applied`.
bool Arrange(const std::vector<Arrangement>& devices, std::string& error);

}  // namespace vantrel::kde::test
