#pragma once
// Reading the system's font configuration is the largest single cost of the
// first text a Qt program draws on Linux. Begun before the QApplication is
// made, it runs on another core while the toolkit loads and connects to the
// display; fontconfig keeps the configuration of whichever thread finishes
// first, so Qt then finds it made. Where no thread can be started, Qt reads
// the configuration itself, as it always does.

#include <thread>

namespace vantrel::qt {

class FontConfigWarmUp {
 public:
  FontConfigWarmUp() noexcept;
  ~FontConfigWarmUp();
  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace vantrel::qt
