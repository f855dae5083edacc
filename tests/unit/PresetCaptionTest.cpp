/*
 * Clicks a preset button with a given caption on a new form and checks, through a fake display
 * service, what the click led to. ResetPlatform hands out that service and runs first in each
 * test, since the assertions count the calls recorded there. A caption either spells a mode, which
 * reaches the service, or raises EConvertError before the service is called. Cases() pairs
 * captions with the outcome expected; two further tests cover a refused mode and an empty device
 * list.
 */
#include "PresetCaption.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FakePlatform.h"
#include "Presets.h"
#include "StrToInt.h"
#include "ufVantrel.h"

namespace vantrel::test {
namespace {

struct CaptionCase {
  std::string name;
  std::u16string caption;
  // The mode asked of device 0, or the conversion error's message.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> mode;
  std::string error;
};

std::u16string Zeros(std::size_t n) { return std::u16string(n, u'0'); }

// A click on a preset button with that caption, as the window passes it on.
void ClickPreset(std::u16string_view caption) {
  TForm70 form;
  TButton button;
  button.Caption = caption;
  form.Button1Click(&button);
}

std::vector<CaptionCase> Cases() {
  // The presets' own captions, then others.
  std::vector<CaptionCase> cases;
  for (const Preset& p : kPresets) {
    std::string name = "p";  // appended, not "p" + …: g++ 12 warns falsely on that (-Wrestrict)
    name += ModeName(p);
    cases.push_back({name, Caption16(p), {{p.width, p.height}}, ""});
  }
  // The split is at the first lower-case " x ", spaces included; without one the width text is
  // empty, hence the '' in the message. Negative numbers wrap: -800 becomes 4294967296 - 800 =
  // 4294966496. The height text is cut to 255 characters, the width text is not: 252 zeros and 600
  // fill the 255 and the letters drop out, while 253 zeros leave room only for 60.
  cases.insert(cases.end(), {
      {"no_spaces", u"1024x768", std::nullopt, "'' is not a valid integer value"},
      {"upper_case_x", u"1024 X 768", std::nullopt, "'' is not a valid integer value"},
      {"empty", u"", std::nullopt, "'' is not a valid integer value"},
      {"separator_only", u" x ", std::nullopt, "'' is not a valid integer value"},
      {"no_height", u"800 x ", std::nullopt, "'' is not a valid integer value"},
      {"negative_width", u"-800 x 600", {{4294966496u, 600}}, ""},
      {"int_min", u"-2147483648 x 1", {{0x80000000u, 1}}, ""},
      {"int_max", u"2147483647 x 1", {{0x7FFFFFFFu, 1}}, ""},
      {"past_int_max", u"2147483648 x 1", std::nullopt, "'2147483648' is not a valid integer value"},
      {"past_int_min", u"1 x -2147483649", std::nullopt, "'-2147483649' is not a valid integer value"},
      {"second_separator", u"800 x 600 x 2", std::nullopt, "'600 x 2' is not a valid integer value"},
      {"letters_in_width", u"8O0 x 600", std::nullopt, "'8O0' is not a valid integer value"},
      {"width_checked_first", u"a x b", std::nullopt, "'a' is not a valid integer value"},
      {"space_in_height", u"800 x  600", std::nullopt, "' 600' is not a valid integer value"},
      {"non_ascii_text", u"宽 x 600", std::nullopt, "'宽' is not a valid integer value"},
      {"height_252_zeros_600_letters", u"1 x " + Zeros(252) + u"600abc", {{1, 600}}, ""},
      {"height_253_zeros_600", u"1 x " + Zeros(253) + u"600", {{1, 60}}, ""},
      {"long_width_not_cut", Zeros(300) + u"7 x 1", {{7, 1}}, ""},
  });
  return cases;
}

class CaptionScenario : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionScenario, AsksForTheModeItSpellsOrRaises) {
  const CaptionCase& c = GetParam();
  FakeDisplayService& fake = ResetPlatform().display;
  if (c.mode) {
    ClickPreset(c.caption);
    ASSERT_EQ(fake.enumCalls, std::vector<std::uint32_t>{0});
    // An accepted mode takes two calls; when the first is refused, as in RefusedModeIsNotAnError,
    // the second is not made.
    ASSERT_EQ(fake.modeCalls.size(), 2u);
    EXPECT_EQ(fake.modeCalls[0].mode.dmPelsWidth, c.mode->first);
    EXPECT_EQ(fake.modeCalls[0].mode.dmPelsHeight, c.mode->second);
  } else {
    try {
      ClickPreset(c.caption);
      ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    // Both numbers are converted before the service is called: "1 x -2147483649" has a good width
    // and still leaves no call behind.
    EXPECT_TRUE(fake.enumCalls.empty());
    EXPECT_TRUE(fake.modeCalls.empty());
  }
}

// GoogleTest needs each case name to be unique and made of ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Captions, CaptionScenario, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return p.param.name; });

TEST(PresetCaption, RefusedModeIsNotAnError) {
  FakeDisplayService& fake = ResetPlatform().display;
  fake.testResult = kDispChangeBadMode;
  EXPECT_NO_THROW(ClickPreset(u"2560 x 1440"));
  EXPECT_EQ(fake.modeCalls.size(), 1u);
}

TEST(PresetCaption, NoDeviceIsNotAnError) {
  FakeDisplayService& fake = ResetPlatform().display;
  fake.devices.clear();
  EXPECT_NO_THROW(ClickPreset(u"800 x 600"));
  EXPECT_TRUE(fake.modeCalls.empty());
}

}  // namespace
}  // namespace vantrel::test
