#pragma once
// Sets KWin's output devices up as a user would in the display settings:
// each device's place, scale, turn and mirroring, or its custom modes, sent
// over kde_output_management_v2 by a client of the test's own, apart from
// the code under test.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::kde::test {

struct Arrangement {
  std::int32_t x = 0;
  std::int32_t y = 0;
  double scale = 1;
  std::int32_t transform = 0;  // wl_output transform
  // KWin's own mirroring: the device whose picture this one shows (needs
  // kde_output_management_v2 version 13). Set or cleared only where the
  // compositor knows it.
  std::optional<std::size_t> mirrorOf = std::nullopt;
};

// Arranges device i (in the order announced) as `devices[i]`, on the
// compositor $WAYLAND_DISPLAY names; true when KWin answers `applied`.
bool Arrange(const std::vector<Arrangement>& devices, std::string& error);

struct CustomMode {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t milliHz = 0;
};

// Gives device `device` the list of custom modes `modes` (needs
// kde_output_management_v2 version 18: KWin 6.7, not 6.3); true when KWin
// answers `applied`.
bool SetCustomModes(std::size_t device, const std::vector<CustomMode>& modes, std::string& error);

// The devices' connector names in the order the compositor announces them
// (KWin 6.7's registry: not the order of their names).
std::vector<std::string> AnnouncedNames();

// Whether the compositor's kde_output_management_v2 is at least `version`.
bool ManagementHas(std::uint32_t version);

// KWin's own apply, as a client with its connection open and the devices
// read gives it: one configuration setting one device's listed mode. The
// floor a mode switch is measured against.
class ModeSetter {
 public:
  static std::unique_ptr<ModeSetter> Open(std::size_t device, std::string& error);
  ~ModeSetter();
  ModeSetter(const ModeSetter&) = delete;
  ModeSetter& operator=(const ModeSetter&) = delete;

  // Reads what KWin announced since (new modes, a mode's removal).
  bool Settle();
  // Sets the device's listed width x height mode; true when KWin answers `applied`.
  bool Set(std::int32_t width, std::int32_t height, std::string& error);

 private:
  struct Connection;
  ModeSetter(std::unique_ptr<Connection> connection, std::size_t device);

  std::unique_ptr<Connection> connection_;
  std::size_t device_;
};

}  // namespace vantrel::kde::test
