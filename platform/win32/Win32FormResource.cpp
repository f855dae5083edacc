// Window definitions are RCDATA resources of the program, named for the class.
#include <windows.h>

#include <string>

#include "FormResource.h"
#include "Win32Api.h"

namespace vantrel {

std::optional<std::string_view> FindFormResource(std::string_view name) {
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

}  // namespace vantrel
