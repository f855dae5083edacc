#pragma once
// The title of Vantrel's window, written once for every test and benchmark
// that finds the window by it or checks it (wine-rig.sh reads it from here).
// The window's definition holds it too: this is what the tests expect it to say.

#define VANTREL_WINDOW_TITLE "Zorvik - 快速設定屏幕解像"

namespace vantrel::test {

inline constexpr char kWindowTitle[] = VANTREL_WINDOW_TITLE;
inline constexpr char16_t kWindowTitle16[] = u"" VANTREL_WINDOW_TITLE;
inline constexpr wchar_t kWindowTitleWide[] = L"" VANTREL_WINDOW_TITLE;

}  // namespace vantrel::test
