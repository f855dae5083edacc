/*
 * Checks how CRTCs get device names and numbers, on screens built in memory. A name is derived
 * from the driving output, or from the CRTC id when there is no usable output name, and FindDevice
 * must lead back from that name to the same index. Numbering is checked apart, on bare CRTC lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanMode.h"
#include "ScreenFixtures.h"

namespace vantrel::x11::test {
namespace {

RandrScreen Named(std::string outputName) {
  RandrScreen screen = SingleOutput();
  screen.outputs[0].name = std::move(outputName);
  return screen;
}

TEST(DeviceName, IsTheFirstOutputsNameInUtf16) {
  struct Case {
    std::string output;
    std::u16string device;
  };
  // Thirty letters leave one of the 31 UTF-16 units free. The four-byte character appended below
  // needs a surrogate pair, two units, so it is dropped whole and the name stays at 30.
  const std::string thirty(30, 'A');
  for (const Case& c : {
           Case{"DP-1", u"DP-1"},
           Case{"\xC3\x89" "cran", u"\u00C9cran"},
           Case{std::string(40, 'B'), std::u16string(31, u'B')},  // the record holds 31
           Case{thirty + "\xF0\x9F\x96\xB5", std::u16string(30, u'A')},  // no half pair
           Case{"", u"CRTC-0x40"},  // a nameless output cannot be looked up by name
       }) {
    const std::u16string name = DeviceName(Named(c.output), 0);
    EXPECT_EQ(name, c.device) << c.output;
    EXPECT_LE(name.size(), kMaxDeviceNameLength);
  }
}

TEST(DeviceName, LongNamesAreFoundByTheNameTheyAreListedAs) {
  EXPECT_EQ(FindDevice(Named(std::string(40, 'B')), std::u16string(31, u'B')), 0u);
  EXPECT_EQ(FindDevice(Named(std::string(30, 'A') + "\xF0\x9F\x96\xB5"), std::u16string(30, u'A')), 0u);
  // Thirty letters are a mere prefix of the 31 the device is listed under, and a prefix is no
  // match.
  EXPECT_EQ(FindDevice(Named(std::string(40, 'B')), std::u16string(30, u'B')), std::nullopt);
}

TEST(DeviceName, IdleCrtcGetsANameOfItsOwn) {
  const RandrScreen screen = SingleOutput();
  // Index 1 drives no output, so its name comes from its id, 0x41, in hex.
  EXPECT_EQ(DeviceName(screen, 1), u"CRTC-0x41");
  EXPECT_EQ(FindDevice(screen, u"CRTC-0x41"), 1u);
}

TEST(DeviceName, LookupFindsTheCrtcDrivingTheOutput) {
  const RandrScreen screen = TwoOutputsSideBySide();
  EXPECT_EQ(FindDevice(screen, u"DP-1"), 0u);
  EXPECT_EQ(FindDevice(screen, u"HDMI-1"), 1u);
  EXPECT_EQ(FindDevice(screen, u"HDMI-2"), std::nullopt);
  EXPECT_EQ(FindDevice(screen, u"dp-1"), std::nullopt);  // exact, as the server spells it
  EXPECT_EQ(FindDevice(screen, u""), std::nullopt);
}

TEST(DeviceName, OutputWinsOverAnIdleCrtcOfTheSameName) {
  RandrScreen screen = SingleOutput();
  // CRTC 1 (0x41) is idle; give the active output the idle CRTC's made-up name.
  screen.outputs[0].name = "CRTC-0x41";
  // Both devices now go by one name; without this the lookup below would prove nothing about which
  // of them wins.
  ASSERT_EQ(DeviceName(screen, 1), u"CRTC-0x41");
  EXPECT_EQ(FindDevice(screen, u"CRTC-0x41"), 0u);
}

TEST(DeviceNumbering, PrimaryOutputDoesNotRenumberDevices) {
  // CRTC ids; CRTC 0x40+n drives output 0x50+n.
  const auto listed = [](std::vector<RandrId> ids) {
    std::vector<RandrCrtc> crtcs;
    for (const RandrId id : ids) crtcs.push_back({id, 0, 0, {}, kNoMode, 1, {id + 0x10}});
    return crtcs;
  };
  const auto ids = [](const std::vector<RandrCrtc>& crtcs) {
    std::vector<RandrId> out;
    for (const RandrCrtc& c : crtcs) out.push_back(c.id);
    return out;
  };
  struct Case {
    const char* name;
    std::vector<RandrId> listed;
    RandrId primary;
    std::vector<RandrId> devices;
  };
  for (const Case& c : {
           Case{"no_primary", {0x40, 0x41, 0x42}, 0, {0x40, 0x41, 0x42}},
           Case{"primary_on_the_first", {0x40, 0x41, 0x42}, 0x50, {0x40, 0x41, 0x42}},
           Case{"primary_in_the_middle", {0x42, 0x40, 0x41, 0x43}, 0x52, {0x40, 0x41, 0x42, 0x43}},
           Case{"primary_on_the_last", {0x42, 0x40, 0x41}, 0x52, {0x40, 0x41, 0x42}},
           Case{"primary_not_listed_first", {0x40, 0x41, 0x42}, 0x52, {0x40, 0x41, 0x42}},
           Case{"primary_without_crtc", {0x40, 0x41}, 0x5F, {0x40, 0x41}},
       }) {
    // Only a primary CRTC at the front is put back among the others by id. With 0x42, 0x40, 0x41,
    // 0x43 and primary output 0x52, CRTC 0x42 returns between 0x41 and 0x43.
    EXPECT_EQ(ids(InServerOrder(listed(c.listed), c.primary)), c.devices) << c.name;
  }
}

}  // namespace
}  // namespace vantrel::x11::test
