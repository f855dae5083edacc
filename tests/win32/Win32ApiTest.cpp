// The dynamic table's visual-styles answer, the DLL search the program sets,
// and a failed Win32 call's exception: the call, the code and the system's
// words for it, on one line.
#include <gtest/gtest.h>

#include <cwchar>
#include <stdexcept>
#include <string>

#include "Win32Api.h"

namespace vantrel::win32 {
namespace {

// First in the file: the table is filled on first use, and nothing here has
// loaded uxtheme before it.
TEST(DynamicApiTest, VisualStylesAnsweredAsUxthemeDoes) {
  const bool loadedBefore = ::GetModuleHandleW(L"uxtheme.dll") != nullptr;
  const bool on = VisualStylesOn();
  ASSERT_NE(Api().IsAppThemed, nullptr) << "uxtheme loaded before: " << loadedBefore;
  ASSERT_NE(Api().IsThemeActive, nullptr);
  const HMODULE uxtheme = ::GetModuleHandleW(L"uxtheme.dll");
  ASSERT_NE(uxtheme, nullptr) << "the table's functions outlived their module";
  using Query = BOOL(WINAPI*)();
  const auto appThemed = reinterpret_cast<Query>(reinterpret_cast<void*>(::GetProcAddress(uxtheme, "IsAppThemed")));
  const auto themeActive =
      reinterpret_cast<Query>(reinterpret_cast<void*>(::GetProcAddress(uxtheme, "IsThemeActive")));
  ASSERT_NE(appThemed, nullptr);
  ASSERT_NE(themeActive, nullptr);
  EXPECT_EQ(on, appThemed() && themeActive());
  // Loaded from the system folder.
  wchar_t path[MAX_PATH]{};
  wchar_t folder[MAX_PATH]{};
  ASSERT_GT(::GetModuleFileNameW(uxtheme, path, MAX_PATH), 0u);
  const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(::_wcsnicmp(path, folder, length), 0);
}

TEST(DynamicApiTest, RestrictedSearchStillFindsTheProgramsFolder) {
  ASSERT_NE(Api().SetDefaultDllDirectories, nullptr) << "the system under test has SetDefaultDllDirectories";
  RestrictDllSearch();
  const HMODULE dll = ::LoadLibraryW(L"app_folder_dll.dll");
  ASSERT_NE(dll, nullptr) << "error " << ::GetLastError();
  using Answer = int (*)();
  const auto answer = reinterpret_cast<Answer>(reinterpret_cast<void*>(::GetProcAddress(dll, "VantrelAppFolderAnswer")));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_TRUE(::FreeLibrary(dll));
}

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
