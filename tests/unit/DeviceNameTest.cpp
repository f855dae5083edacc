// The one rule every display service names devices by (DisplayRecords.h):
// at most 31 UTF-16 units, the record's 32 with the terminator, never half a
// surrogate pair.
#include <gtest/gtest.h>

#include <string>

#include "DisplayRecords.h"

namespace vantrel {
namespace {

TEST(DeviceNameOf, CutsTo31UnitsAndNeverHalfAPair) {
  struct Case {
    std::u16string name;
    std::u16string listed;
  };
  const std::u16string pair = u"\U0001F5A5";  // two units
  for (const Case& c : {
           Case{u"", u""},
           Case{u"HDMI-A-1", u"HDMI-A-1"},
           Case{std::u16string(31, u'A'), std::u16string(31, u'A')},
           Case{std::u16string(32, u'A'), std::u16string(31, u'A')},
           Case{std::u16string(40, u'A'), std::u16string(31, u'A')},
           Case{std::u16string(29, u'B') + pair, std::u16string(29, u'B') + pair},  // 31 units, whole
           Case{std::u16string(30, u'B') + pair, std::u16string(30, u'B')},          // the pair at 31, 32
           Case{std::u16string(29, u'B') + pair + u"C", std::u16string(29, u'B') + pair},
       }) {
    EXPECT_EQ(DeviceNameOf(c.name), c.listed) << c.name.size();
  }
}

TEST(DeviceNameOf, IsWhatTheRecordCarries) {
  DisplayDevice device{};
  std::fill(std::begin(device.DeviceName), std::end(device.DeviceName), u'x');
  SetDeviceName(device, std::u16string(30, u'B') + u"\U0001F5A5");
  EXPECT_EQ(std::u16string(device.DeviceName), std::u16string(30, u'B'));
  EXPECT_EQ(device.DeviceName[30], u'\0');
  EXPECT_EQ(device.DeviceName[31], u'\0');
  SetDeviceName(device, std::u16string(40, u'A'));
  EXPECT_EQ(std::u16string(device.DeviceName), std::u16string(31, u'A'));
  EXPECT_EQ(DeviceNameIn(device.DeviceName), DeviceNameOf(std::u16string(40, u'A')));
}

}  // namespace
}  // namespace vantrel
