// Web addresses go to the shell, which hands them to the registered browser.
// Links shell32.
#include <windows.h>
#include <shellapi.h>

#include "Forms.h"
#include "UrlOpener.h"
#include "Win32Api.h"

namespace vantrel {
namespace {

class ShellUrlOpener final : public UrlOpener {
 public:
  bool OpenUrl(const TForm& owner, std::u16string_view url) override {
    const std::wstring address = win32::Wide(url);
    const HINSTANCE result = ::ShellExecuteW(static_cast<HWND>(owner.Handle()), nullptr, address.c_str(), nullptr,
                                             nullptr, SW_SHOWNORMAL);
    // Above 32 is success, by the function's old convention.
    return reinterpret_cast<INT_PTR>(result) > 32;
  }
};

}  // namespace

UrlOpener& SystemUrlOpener() {
  static ShellUrlOpener opener;
  return opener;
}

}  // namespace vantrel
