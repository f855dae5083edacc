#pragma once
// What the Windows probes and benchmark share: the file they write their
// findings to, which appears whole (by a rename) only when they are done, so
// a rig waiting for it never reads half of it; an owner for kernel handles;
// and the UTF-8 they write the system's UTF-16 texts in.
#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>

#include "Win32Owners.h"

namespace vantrel::test {

struct KernelHandleTraits {
  static void Free(HANDLE h) { ::CloseHandle(h); }
};
using KernelHandle = win32::Owned<HANDLE, KernelHandleTraits>;

inline std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                        nullptr);
  return out;
}

class ProbeFile {
 public:
  explicit ProbeFile(const wchar_t* path)
      : path_(path), part_(path_ + L".part"), file_(_wfopen(part_.c_str(), L"wb")) {}
  ~ProbeFile() {
    if (file_) std::fclose(file_);
  }
  ProbeFile(const ProbeFile&) = delete;
  ProbeFile& operator=(const ProbeFile&) = delete;

  // Null when the file could not be made.
  FILE* Get() const { return file_; }

  // Closes the file and gives it its name: `status`, or 6 or 7 when that fails.
  int Finish(int status) {
    FILE* file = std::exchange(file_, nullptr);
    if (!file || std::fclose(file) != 0) return 6;
    if (!::MoveFileExW(part_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING)) return 7;
    return status;
  }

 private:
  std::wstring path_;
  std::wstring part_;
  FILE* file_;
};

}  // namespace vantrel::test
