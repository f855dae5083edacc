// A compositor with no output management (weston's headless back end) and
// no X server: no service finds a device, so every preset is refused and
// the process goes on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "ChangeMonitorResolution.h"
#include "Compositor.h"
#include "DisplayTrace.h"
#include "KdeProtocol.h"
#include "MonitorService.h"
#include "Presets.h"
#include "RandrProtocol.h"
#include "ScopedEnv.h"

namespace vantrel::kde::test {
namespace {

using vantrel::test::kPresets;
using vantrel::test::Preset;
using vantrel::test::ScopedEnv;

TEST(NoOutputManagement, NoServiceFindsADeviceAndEveryPresetIsRefused) {
  std::string error;
  const std::unique_ptr<Compositor> weston = Compositor::StartWeston(error);
  ASSERT_TRUE(weston != nullptr) << error;
  const ScopedEnv wayland("WAYLAND_DISPLAY", weston->Socket().c_str());
  const ScopedEnv noX("DISPLAY", nullptr);

  EXPECT_TRUE(monitors::IfAvailable(KdeProtocol()) == nullptr);
  DisplayDevice device;
  std::memset(&device, 0x5A, sizeof device);
  EXPECT_FALSE(monitors::MonitorService(KdeProtocol()).EnumDisplayDevices(0, device));
  EXPECT_FALSE(monitors::MonitorService(x11::RandrProtocol()).EnumDisplayDevices(0, device));

  // The platform's own choice, made here for the first time in this process.
  // The Wayland services reach weston and find their protocol missing (not
  // the compositor): RandR is taken, as it is where nothing else is, and it
  // finds no device either.
  const ScopedEnv automatic("VANTREL_DISPLAY", nullptr);
  DisplayService* chosen = nullptr;
  const std::string said = vantrel::test::DisplayTrace([&] { chosen = &ThePlatform().Display(); });
  EXPECT_NE(said.find("display service: randr (mutter: "), std::string::npos) << said;
  EXPECT_NE(said.find("; wlroots: the compositor offers no zwlr_output_manager_v1; kde: the compositor offers no "
                      "kde_output_management_v2 with kde_output_device_registry_v2 or kde_output_device_v2; the "
                      "first available, though "),
            std::string::npos)
      << said;
  EXPECT_FALSE(chosen->EnumDisplayDevices(0, device));
  for (const Preset& preset : kPresets)
    for (std::uint32_t index : {0u, 1u})
      EXPECT_FALSE(ChangeMonitorResolution(index, preset.width, preset.height))
          << preset.width << "x" << preset.height << " on device " << index;
  EXPECT_TRUE(weston->Log().find("headless") != std::string::npos) << weston->Log();
}

}  // namespace
}  // namespace vantrel::kde::test
