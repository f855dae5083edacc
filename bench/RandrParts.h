#pragma once
// The parts of a RandR click, each timed on its own with the service's own
// pieces (platform/x11) on an Xorg dummy server: connecting, each reading of
// the configuration, the grab, each step of a switch and its confirmation,
// closing. What a click spends above the server's own set-and-sync is these.

#include <string>
#include <vector>

namespace vantrel::bench {

struct Part {
  const char* label;
  std::vector<double> times;  // ms
};

// `rounds` rounds on `display`, each switching output `output` between
// `small` and `large`, the size its screen has now (so that one switch
// shrinks the screen and the other grows it back). Empty, with `why` said,
// when a step fails.
struct PartSize {
  unsigned width, height;
};
std::vector<Part> TimeRandrParts(const std::string& display, const std::u16string& output, PartSize small,
                                 PartSize large, int rounds, std::string& why);

}  // namespace vantrel::bench
