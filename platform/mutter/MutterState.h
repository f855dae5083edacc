#pragma once
// Mutter's monitor configuration as plain values: what GetCurrentState
// reports and what ApplyMonitorsConfig takes, with no bus and no Qt, so that
// the request can be built and tested on fixtures.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::mutter {

// A monitor's identity: connector ("HDMI-A-1"), vendor, product, serial.
struct MonitorSpec {
  std::string connector;
  std::string vendor;
  std::string product;
  std::string serial;
  friend bool operator==(const MonitorSpec&, const MonitorSpec&) = default;
};

struct MonitorMode {
  std::string id;  // "1920x1080@60.000"
  std::int32_t width = 0;
  std::int32_t height = 0;
  double refreshHz = 0;
  double preferredScale = 1;
  std::vector<double> supportedScales;
  bool current = false;
  bool preferred = false;
};

struct Monitor {
  MonitorSpec spec;
  std::vector<MonitorMode> modes;
  std::optional<bool> underscanning;   // absent: not supported
  std::optional<std::uint32_t> colorMode;  // absent: not reported
  bool forLease = false;
};

struct LogicalMonitor {
  std::int32_t x = 0;
  std::int32_t y = 0;
  double scale = 1;
  std::uint32_t transform = 0;  // 0-7; odd values turn the monitor on its side
  bool primary = false;
  std::vector<MonitorSpec> monitors;
};

// Logical: a logical monitor's size is its mode's size divided by its scale;
// physical: the mode's size.
enum class LayoutMode : std::uint32_t { kLogical = 1, kPhysical = 2 };

struct DisplayState {
  std::uint32_t serial = 0;
  std::vector<Monitor> monitors;
  std::vector<LogicalMonitor> logicalMonitors;
  LayoutMode layoutMode = LayoutMode::kLogical;  // Mutter's word when it gives none
  bool layoutModeChangeable = false;
};

// One monitor of a logical monitor in the request.
struct MonitorAssignment {
  std::string connector;
  std::string modeId;
  std::optional<bool> underscanning;
  std::optional<std::uint32_t> colorMode;
};

struct LogicalMonitorConfig {
  std::int32_t x = 0;
  std::int32_t y = 0;
  double scale = 1;
  std::uint32_t transform = 0;
  bool primary = false;
  std::vector<MonitorAssignment> monitors;
};

// ApplyMonitorsConfig's arguments but the method.
struct MonitorsConfig {
  std::uint32_t serial = 0;
  std::vector<LogicalMonitorConfig> logicalMonitors;
  std::optional<LayoutMode> layoutMode;  // sent only where Mutter lets it change
  std::vector<MonitorSpec> forLease;
};

}  // namespace vantrel::mutter
