#pragma once
// A pointer device of the test's own on a wlroots compositor
// (zwlr_virtual_pointer_manager_v1): a seat with no real input gains a
// pointer, and clicks go through the compositor's seat as a mouse's would.

#include <cstdint>
#include <memory>
#include <string>

namespace vantrel::wlroots::test {

class VirtualPointer {
 public:
  // On the display at `socket` (an absolute path); null when it does not
  // connect or offers no virtual pointers.
  static std::unique_ptr<VirtualPointer> Create(const std::string& socket);
  ~VirtualPointer();
  VirtualPointer(const VirtualPointer&) = delete;
  VirtualPointer& operator=(const VirtualPointer&) = delete;

  // Moves to (x, y) of a layout `width` x `height` and clicks the left
  // button; true when the compositor took every request.
  bool Click(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height);

  // Moves to (x, y) of a layout `width` x `height`.
  bool MoveTo(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height);

  // Presses the left button at (x, y) and lets it go at (toX, toY), so the
  // control pressed takes the focus but sees no click.
  bool PressAndLetGoElsewhere(std::uint32_t x, std::uint32_t y, std::uint32_t toX, std::uint32_t toY,
                              std::uint32_t width, std::uint32_t height);

  struct Objects;  // the Wayland objects, known to the .cpp only

 private:
  explicit VirtualPointer(std::unique_ptr<Objects> objects);
  std::unique_ptr<Objects> objects_;
};

}  // namespace vantrel::wlroots::test
