// Windows: windows over Win32, the display mode over user32, web addresses
// through the shell, resources from the program's own RCDATA.
#include "Forms.h"
#include "Platform.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "Win32Api.h"
#include "Win32Backend.h"
#include "Win32DisplayService.h"

namespace vantrel {
namespace {

class Win32Platform final : public Platform {
 public:
  std::unique_ptr<Backend> CreateBackend() override { return win32::CreateBackend(); }

  DisplayService& Display() override { return *display_; }

  // The shell hands the address to the registered browser.
  bool OpenUrl(const TForm& owner, std::u16string_view url) override {
    const std::wstring address = win32::Wide(url);
    const HINSTANCE result = ::ShellExecuteW(static_cast<HWND>(owner.Handle()), nullptr, address.c_str(),
                                             nullptr, nullptr, SW_SHOWNORMAL);
    // Above 32 is success, by the function's old convention.
    return reinterpret_cast<INT_PTR>(result) > 32;
  }

  std::optional<std::string_view> StoredResource(std::string_view name) override {
    const std::wstring wide(name.begin(), name.end());
    const HMODULE program = ::GetModuleHandleW(nullptr);
    const HRSRC found = ::FindResourceW(program, wide.c_str(), win32::IntResource(10));  // RT_RCDATA
    if (!found) return std::nullopt;
    const HGLOBAL loaded = ::LoadResource(program, found);
    const DWORD size = ::SizeofResource(program, found);
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes) return std::nullopt;
    // Resources stay mapped for the life of the process.
    return std::string_view(static_cast<const char*>(bytes), size);
  }

 private:
  std::unique_ptr<DisplayService> display_ = win32::CreateDisplayService();
};

}  // namespace

Platform& ThePlatform() {
  static Win32Platform platform;
  return platform;
}

}  // namespace vantrel
