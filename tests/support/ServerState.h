#pragma once
// What the server shows, read through a connection of its own opened per
// call, independently of the service under test; and layouts set up with the
// xrandr command, as a user would.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vantrel::x11::test {

struct CrtcLayout {
  std::int32_t x;
  std::int32_t y;
  std::uint32_t width;
  std::uint32_t height;
  unsigned long mode;
  double rate;
  bool operator==(const CrtcLayout&) const = default;
};

struct ScreenLayout {
  std::uint32_t width;
  std::uint32_t height;
  int mmWidth;
  int mmHeight;
  bool operator==(const ScreenLayout&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CrtcLayout& crtc);
std::ostream& operator<<(std::ostream& out, const ScreenLayout& screen);

// The CRTC showing output `name`, or nothing when the output is off. Throws
// when the server cannot be read.
std::optional<CrtcLayout> ReadOutput(const std::string& display, const std::string& name);
ScreenLayout ReadScreen(const std::string& display);
std::size_t CountCrtcs(const std::string& display);

// Runs `xrandr -display <display> <args...>`; throws when it fails.
void Xrandr(const std::string& display, const std::vector<std::string>& args);

}  // namespace vantrel::x11::test
