/*
 * Converts text between UTF-8 and UTF-16 both ways: well-formed text must survive the round trip,
 * and ill-formed input must yield U+FFFD.
 */
#include "Utf.h"

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

TEST(Utf, RoundTripsEveryPlane) {
  const std::u16string text = u"800 x 600 快速設定 \U0001F5B5";
  EXPECT_EQ(ToUtf16(ToUtf8(text)), text);
  EXPECT_EQ(ToUtf8(u"é"), "\xC3\xA9");
}

TEST(Utf, IllFormedInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  for (const Case& c : {Case{"\xFF", u"\uFFFD"}, Case{"\xC3", u"\uFFFD"},
                        Case{"\xC0\xAF", u"\uFFFD\uFFFD"},  // overlong
                        Case{"\xED\xA0\x80", u"\uFFFD"},    // encoded surrogate
                        Case{"a\xE4\xBD", u"a\uFFFD"}})
    EXPECT_EQ(ToUtf16(c.utf8), c.utf16) << c.utf8;
  // 0xD800 is followed by a letter and 0xDC00 ends the text, so neither has a partner and each
  // becomes EF BF BD.
  const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00};
  EXPECT_EQ(ToUtf8(std::u16string_view(lone, 4)), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vantrel::test
