// The functions the program looks up at run time are called through pointer
// types of its own. Each must be the system's declaration exactly, calling
// convention included: on 32-bit Windows a pointer that calls a WINAPI
// (stdcall) function as cdecl unbalances the stack after every call, a fault
// the 64-bit build, with one convention, can never show. The i686 build of
// this file is the check; it compiles only if every type matches.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00  // declares the Windows 10 functions here only
#include <windows.h>
#include <uxtheme.h>

#include <type_traits>

#include "Win32Api.h"

namespace vantrel::win32 {
namespace {

template <class Member, class System>
constexpr bool kSameType = std::is_same_v<Member, System>;

static_assert(kSameType<decltype(DynamicApi::GetDpiForWindow), decltype(&::GetDpiForWindow)>,
              "DynamicApi::GetDpiForWindow must have the type of the system's GetDpiForWindow");
static_assert(kSameType<decltype(DynamicApi::GetDpiForSystem), decltype(&::GetDpiForSystem)>,
              "DynamicApi::GetDpiForSystem must have the type of the system's GetDpiForSystem");
static_assert(kSameType<decltype(DynamicApi::AdjustWindowRectExForDpi), decltype(&::AdjustWindowRectExForDpi)>,
              "DynamicApi::AdjustWindowRectExForDpi must have the type of the system's AdjustWindowRectExForDpi");
static_assert(kSameType<decltype(DynamicApi::SetDefaultDllDirectories), decltype(&::SetDefaultDllDirectories)>,
              "DynamicApi::SetDefaultDllDirectories must have the type of the system's SetDefaultDllDirectories");
static_assert(kSameType<decltype(DynamicApi::IsAppThemed), decltype(&::IsAppThemed)>,
              "DynamicApi::IsAppThemed must have the type of the system's IsAppThemed");
static_assert(kSameType<decltype(DynamicApi::IsThemeActive), decltype(&::IsThemeActive)>,
              "DynamicApi::IsThemeActive must have the type of the system's IsThemeActive");

// The check itself can tell the conventions apart on this processor.
#if defined(__i386__)
static_assert(!kSameType<UINT(WINAPI*)(HWND), UINT (*)(HWND)>,
              "a calling convention must make another type, or the checks above prove nothing");
#endif

}  // namespace
}  // namespace vantrel::win32
