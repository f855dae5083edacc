// A failed Win32 call's exception: the call, the code and the system's words
// for it, on one line.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Win32Api.h"

namespace vantrel::win32 {
namespace {

std::string MessageFor(DWORD code) {
  ::SetLastError(code);
  try {
    ThrowLastError("CreateFileW");
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "nothing thrown";
}

TEST(ThrowLastErrorTest, NamesTheCallTheCodeAndTheSystemsWords) {
  const std::string what = MessageFor(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(what.rfind("CreateFileW: error 2 (", 0), 0u) << what;
  EXPECT_GT(what.size(), std::string("CreateFileW: error 2 ()").size()) << what;
  EXPECT_EQ(what.back(), ')') << what;
  EXPECT_EQ(what.find_first_of("\r\n"), std::string::npos) << "the system's line break was kept";
}

TEST(ThrowLastErrorTest, ACodeWithoutWordsGivesTheNumberAlone) {
  // The customer bit: no system message exists for it.
  EXPECT_EQ(MessageFor(0xE0001234), "CreateFileW: error 3758101044");
}

}  // namespace
}  // namespace vantrel::win32
