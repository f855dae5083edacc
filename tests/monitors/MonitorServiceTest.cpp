// The one shape of the Linux display services, on a scripted protocol: the
// answers, the lookup by the names as listed, one session per click, and the
// trace of every answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChangeMonitorResolution.h"
#include "DisplayTrace.h"
#include "MonitorService.h"

namespace vantrel::monitors {
namespace {

// State shared by a test and its fakes: the test sets the names and answers, and the protocol and
// its sessions write back what was opened and called. The service owns the protocol through a
// unique_ptr, so the test keeps this struct and the fakes hold only references to it. Each test
// therefore declares it before the service, so that it is destroyed last. A default Answer counts
// as success, so a test sets only the answers that must fail.
struct Script {
  std::vector<std::u16string> names{u"DP-1", u"HDMI-A-1"};
  bool opens = true;
  Answer test{};
  Answer apply{};
  int opened = 0;  // sessions
  std::vector<std::string> calls;  // "<session> test|apply <device> <w>x<h>"
};

class ScriptedSession final : public Session {
 public:
  ScriptedSession(Script& script, int number) : script_(script), number_(number) {}
  std::vector<std::u16string> Names() const override { return script_.names; }
  // Records the call before answering, so a refused test or apply still shows in the list. The
  // device is logged as the index it arrives as, which lets tests check which name was resolved.
  Answer Change(std::size_t device, std::uint32_t width, std::uint32_t height, bool test) override {
    script_.calls.push_back(std::to_string(number_) + (test ? " test " : " apply ") + std::to_string(device) + " " +
                            std::to_string(width) + "x" + std::to_string(height));
    return test ? script_.test : script_.apply;
  }

 private:
  Script& script_;
  int number_;
};

class ScriptedProtocol final : public Protocol {
 public:
  explicit ScriptedProtocol(Script& script) : script_(script) {}
  std::string_view Name() const override { return "scripted"; }
  // The counter goes up only when a session is really made; a refused open leaves it unchanged.
  // The first session gets number 1, and that number starts each line it logs.
  std::unique_ptr<Session> Open(Deadline, std::string& why) override {
    if (!script_.opens) {
      why = "no server";
      return nullptr;
    }
    return std::make_unique<ScriptedSession>(script_, ++script_.opened);
  }

 private:
  Script& script_;
};

// Both sizes are always filled in, while the fields mask says which of them count. Passing
// kDmPelsWidth alone gives a mode whose height is set but not declared.
DeviceMode Mode(std::uint32_t width, std::uint32_t height, std::uint32_t fields = kDmPelsWidth | kDmPelsHeight) {
  DeviceMode mode{};
  mode.dmSize = kDeviceModeSize;
  mode.dmFields = fields;
  mode.dmPelsWidth = width;
  mode.dmPelsHeight = height;
  return mode;
}

TEST(MonitorService, AClickIsOneSessionWithItsTestAndApply) {
  Script script;
  MonitorService service(std::make_unique<ScriptedProtocol>(script));
  EXPECT_TRUE(ChangeMonitorResolution(service, 1, 1024, 768));
  EXPECT_EQ(script.opened, 1);
  // The leading 1 on both lines shows that the apply went to the session that ran the test, not to
  // a second one.
  EXPECT_EQ(script.calls, (std::vector<std::string>{"1 test 1 1024x768", "1 apply 1 1024x768"}));

  // The next click reads afresh.
  EXPECT_TRUE(ChangeMonitorResolution(service, 0, 800, 600));
  EXPECT_EQ(script.opened, 2);
  EXPECT_EQ(script.calls.back(), "2 apply 0 800x600");

  // Outside a click, every call stands alone.
  DisplayDevice device{};
  ASSERT_TRUE(service.EnumDisplayDevices(0, device));
  EXPECT_EQ(service.ChangeDisplaySettingsEx(u"DP-1", Mode(800, 600), kCdsTest), kDispChangeSuccessful);
  // Two clicks, one enumeration and one lone change: 2 + 1 + 1 = 4 sessions.
  EXPECT_EQ(script.opened, 4);
}

TEST(MonitorService, ARefusedTestSendsNoApply) {
  Script script;
  script.test = BadMode("the monitor lists no mode of that size");
  MonitorService service(std::make_unique<ScriptedProtocol>(script));
  EXPECT_FALSE(ChangeMonitorResolution(service, 0, 1366, 768));
  EXPECT_EQ(script.calls, (std::vector<std::string>{"1 test 0 1366x768"}));
}

// The request's own faults come before any session; a missing server or
// device is BADPARAM; the protocol's refusal passes through as it is.
TEST(MonitorService, AnswersTheSameOnEveryProtocol) {
  struct Case {
    const char* name;
    const char16_t* device;
    DeviceMode mode;
    std::uint32_t flags;
    bool opens;
    Answer protocol;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"flags", u"DP-1", Mode(800, 600), 1, true, {}, kDispChangeBadFlags},
      {"no_height", u"DP-1", Mode(800, 600, kDmPelsWidth), 0, true, {}, kDispChangeBadMode},
      {"no_server", u"DP-1", Mode(800, 600), kCdsTest, false, {}, kDispChangeBadParam},
      {"no_device", u"DP-2", Mode(800, 600), 0, true, {}, kDispChangeBadParam},
      {"null_name", nullptr, Mode(800, 600), 0, true, {}, kDispChangeBadParam},
      {"refused", u"DP-1", Mode(800, 600), 0, true, Failed("cancelled"), kDispChangeFailed},
      {"applied", u"DP-1", Mode(800, 600), 0, true, {}, kDispChangeSuccessful},
  };
  for (const Case& c : cases) {
    Script script;
    script.opens = c.opens;
    // Test and apply get the same answer, so a row's result does not depend on which of the two
    // its flags lead to.
    script.test = script.apply = c.protocol;
    MonitorService service(std::make_unique<ScriptedProtocol>(script));
    EXPECT_EQ(service.ChangeDisplaySettingsEx(c.device, c.mode, c.flags), c.expected) << c.name;
    // Only these two refusals must come before a session. The no_server row also leaves the count
    // at 0, but only because its open fails.
    if (c.expected == kDispChangeBadFlags || c.expected == kDispChangeBadMode) {
      EXPECT_EQ(script.opened, 0) << c.name;
    }
  }
}

// Names are listed cut to the record's 31 units (never between the halves of
// a surrogate pair) and found by the name they are listed as.
TEST(MonitorService, ListsAndFindsDevicesByTheirCutNames) {
  Script script;
  // Forty units are cut to 31. Thirty Bs and a pair make 32 units, and a cut at 31 would keep half
  // the pair, so the whole pair goes and 30 are left.
  script.names = {u"DP-1", u"HDMI-A-1", std::u16string(40, u'A'),
                  std::u16string(30, u'B') + u"\U0001F5A5",  // a pair at 31, 32
                  u"\u00C9cran-1"};
  MonitorService service(std::make_unique<ScriptedProtocol>(script));
  const std::u16string listed[] = {u"DP-1", u"HDMI-A-1", std::u16string(31, u'A'), std::u16string(30, u'B'),
                                   u"\u00C9cran-1"};
  for (std::uint32_t i = 0; i < 5; ++i) {
    DisplayDevice device{};
    ASSERT_TRUE(service.EnumDisplayDevices(i, device));
    EXPECT_EQ(DeviceNameIn(device.DeviceName), listed[i]);
    EXPECT_EQ(service.ChangeDisplaySettingsEx(listed[i].c_str(), Mode(800, 600), kCdsTest), kDispChangeSuccessful);
    // The logged index proves the cut name led back to its own device, not merely to some device.
    // Enumerating and changing each open a session, so the first round logs "2 test 0 800x600".
    EXPECT_EQ(script.calls.back(), std::to_string(script.opened) + " test " + std::to_string(i) + " 800x600");
  }
  DisplayDevice none{};
  EXPECT_FALSE(service.EnumDisplayDevices(5, none));
  // Thirty As are a mere prefix of the listed 31, and dp-1 differs from DP-1 only in case: a name
  // must match exactly.
  for (const std::u16string& unknown : {std::u16string(u"DP-3"), std::u16string(), std::u16string(30, u'A'),
                                        std::u16string(u"dp-1")})
    EXPECT_EQ(service.ChangeDisplaySettingsEx(unknown.c_str(), Mode(800, 600), kCdsTest), kDispChangeBadParam);
}

TEST(MonitorService, TracesEveryAnswerWithItsReason) {
  Script script;
  // Only the apply fails, so one click yields both a successful and a refused answer to look for
  // in the trace.
  script.apply = Failed("cancelled: the outputs changed since they were read");
  MonitorService service(std::make_unique<ScriptedProtocol>(script));
  const std::string said = test::DisplayTrace([&] { EXPECT_FALSE(ChangeMonitorResolution(service, 1, 1024, 768)); });
  EXPECT_NE(said.find("scripted: device 1: HDMI-A-1"), std::string::npos) << said;
  EXPECT_NE(said.find("HDMI-A-1 1024x768 test: DISP_CHANGE_SUCCESSFUL"), std::string::npos) << said;
  EXPECT_NE(said.find("HDMI-A-1 1024x768 apply: DISP_CHANGE_FAILED: cancelled: the outputs changed"),
            std::string::npos)
      << said;

  // Off by default.
  ::testing::internal::CaptureStderr();
  // The same click fails again here, so there is an answer to report, and the empty stderr shows
  // that tracing is off.
  EXPECT_FALSE(ChangeMonitorResolution(service, 1, 1024, 768));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace vantrel::monitors
