#pragma once
// The real program as a Wayland client of a test's own compositor, and its
// six preset buttons clicked for real through a pointer of the test's own,
// each switch read back from the compositor.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessCompositor.h"
#include "VirtualPointer.h"

namespace vantrel::wlroots::test {

class ProgramClient {
 public:
  // Starts `program` on the display at `socket` (QT_QPA_PLATFORM=wayland), in
  // a runtime folder of its own, with `env` added; its errors kept.
  ProgramClient(const std::string& program, const std::string& socket, const std::vector<std::string>& env);
  ~ProgramClient();  // killed
  ProgramClient(const ProgramClient&) = delete;
  ProgramClient& operator=(const ProgramClient&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  bool Ended() const;
  std::string Errors() const;
  // Its runtime folder, which the test may use too.
  const std::string& Runtime() const { return runtime_; }

 private:
  std::string runtime_;
  pid_t pid_ = -1;
};

// Where the window stands before a click: its top-left corner in the output
// layout and the layout's size, which the pointer's absolute motion spans.
struct WindowPlace {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t layoutWidth = 0;
  std::int32_t layoutHeight = 0;
};

// Clicks each preset button of the program's window in turn with `pointer`
// and expects `shown` (the first output as the compositor reports it) to take
// the button's size; `place` says where the window stands, nothing while it
// does not show. Failures are the test's.
void ClickEachPresetAndReadBack(const ProgramClient& program, VirtualPointer& pointer,
                                const std::function<std::optional<WindowPlace>()>& place,
                                const std::function<std::optional<ShownOutput>()>& shown);

}  // namespace vantrel::wlroots::test
