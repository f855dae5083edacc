// Reads what Vantrel's process holds, from another process in the same Wine
// desktop: its GDI and USER object counts and its kernel handle count, plus
// what Wine does count when those are stubs (the handles in the system handle
// list, the windows the process owns). Writes them to a file that appears
// whole, by a rename, when done.
// Usage: ResourceProbe <out file>              counts for Vantrel's process
//        ResourceProbe <out file> switch <n>   what n mode switches leave in
//          this process's handle list: Wine's own cost, which the soak allows
//          for each switch (Wine 8 keeps handles per ChangeDisplaySettingsExW)
#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Win32Probe.h"
#include "WindowTitle.h"

namespace {

using vantrel::test::KernelHandle;
using vantrel::test::kWindowTitleWide;

bool IsMain(HWND hwnd) {
  wchar_t cls[64]{};
  if (::GetClassNameW(hwnd, cls, 64) > 0 && std::wstring(cls) == L"#32770") return false;
  wchar_t text[128]{};
  DWORD_PTR length = 0;
  if (!::SendMessageTimeoutW(hwnd, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                             &length))
    return false;
  return std::wstring(text, length) == kWindowTitleWide;
}

BOOL CALLBACK AddIfMain(HWND hwnd, LPARAM p) {
  if (::IsWindowVisible(hwnd) && IsMain(hwnd)) reinterpret_cast<std::vector<HWND>*>(p)->push_back(hwnd);
  return TRUE;
}

struct Owned {
  DWORD pid;
  unsigned count;
};

BOOL CALLBACK CountChild(HWND, LPARAM p) {
  ++reinterpret_cast<Owned*>(p)->count;
  return TRUE;
}

BOOL CALLBACK CountOwned(HWND hwnd, LPARAM p) {
  auto* owned = reinterpret_cast<Owned*>(p);
  DWORD pid = 0;
  if (::GetWindowThreadProcessId(hwnd, &pid) != 0 && pid == owned->pid) {
    ++owned->count;
    ::EnumChildWindows(hwnd, &CountChild, p);
  }
  return TRUE;
}

// Windows of the process, top-level and child: USER objects Wine keeps in its server.
bool WindowsOf(DWORD pid, unsigned& count) {
  Owned owned{pid, 0};
  if (!::EnumWindows(&CountOwned, reinterpret_cast<LPARAM>(&owned))) return false;
  count = owned.count;
  return true;
}

// The process's entries in the system handle list (answered by Wine's server).
bool SystemHandlesOf(DWORD pid, unsigned& count) {
  std::vector<unsigned char> buffer(1 << 16);
  for (int attempt = 0; attempt < 8; ++attempt) {
    ULONG needed = 0;
    const NTSTATUS status = ::NtQuerySystemInformation(static_cast<SYSTEM_INFORMATION_CLASS>(SystemHandleInformation),
                                                       buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == static_cast<NTSTATUS>(0xC0000004L)) {  // STATUS_INFO_LENGTH_MISMATCH
      buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096u));
      continue;
    }
    if (status < 0) return false;
    const auto* info = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(buffer.data());
    count = 0;
    for (ULONG i = 0; i < info->Count; ++i)
      if (info->Handle[i].OwnerPid == pid) ++count;
    return true;
  }
  return false;
}

int Measure(FILE* out) {
  std::vector<HWND> windows;
  if (!::EnumWindows(&AddIfMain, reinterpret_cast<LPARAM>(&windows))) return 10;
  std::fprintf(out, "windows %zu\n", windows.size());
  if (windows.size() != 1) return 11;
  DWORD pid = 0;
  if (::GetWindowThreadProcessId(windows[0], &pid) == 0 || pid == 0) return 12;
  const KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (!process) return 13;
  // Zero is also what these return on failure: the error code tells them apart.
  ::SetLastError(ERROR_SUCCESS);
  const DWORD gdi = ::GetGuiResources(process.Get(), GR_GDIOBJECTS);
  const DWORD gdiError = ::GetLastError();
  ::SetLastError(ERROR_SUCCESS);
  const DWORD user = ::GetGuiResources(process.Get(), GR_USEROBJECTS);
  const DWORD userError = ::GetLastError();
  // An emulator may not count GUI objects: say so rather than report zeros.
  if (gdiError == ERROR_SUCCESS) std::fprintf(out, "gdi %lu\n", gdi);
  else std::fprintf(out, "gdi unavailable %lu\n", gdiError);
  if (userError == ERROR_SUCCESS) std::fprintf(out, "user %lu\n", user);
  else std::fprintf(out, "user unavailable %lu\n", userError);
  DWORD handles = 0;
  if (!::GetProcessHandleCount(process.Get(), &handles)) return 15;
  std::fprintf(out, "pid %lu\nhandles %lu\n", pid, handles);
  unsigned systemHandles = 0, windowCount = 0;
  if (!SystemHandlesOf(pid, systemHandles)) return 16;
  if (!WindowsOf(pid, windowCount)) return 17;
  std::fprintf(out, "systemhandles %u\nwindows_owned %u\n", systemHandles, windowCount);
  return 0;
}

// Switches once unmeasured (Wine sets up on the first switch), then
// alternates n times between 800 x 600 and 1024 x 768, ending in 1024 x 768
// when n is even, the way the program's presets do it (test, then apply).
int Switches(FILE* out, int n) {
  const DWORD self = ::GetCurrentProcessId();
  unsigned before = 0, after = 0;
  for (int i = -1; i < n; ++i) {
    if (i == 0 && !SystemHandlesOf(self, before)) return 16;
    DISPLAY_DEVICEW device{};
    device.cb = sizeof device;
    if (!::EnumDisplayDevicesW(nullptr, 0, &device, 0)) return 20;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = i % 2 != 0 ? 1024 : 800;
    mode.dmPelsHeight = i % 2 != 0 ? 768 : 600;
    if (::ChangeDisplaySettingsExW(device.DeviceName, &mode, nullptr, CDS_TEST, nullptr) != DISP_CHANGE_SUCCESSFUL)
      return 21;
    if (::ChangeDisplaySettingsExW(device.DeviceName, &mode, nullptr, 0, nullptr) != DISP_CHANGE_SUCCESSFUL) return 22;
  }
  if (!SystemHandlesOf(self, after)) return 16;
  std::fprintf(out, "switches %d\nhandles_before %u\nhandles_after %u\n", n, before, after);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  vantrel::test::ProbeFile file(argv[1]);
  if (!file.Get()) return 3;
  const int status =
      argc >= 4 && std::wstring(argv[2]) == L"switch" ? Switches(file.Get(), _wtoi(argv[3])) : Measure(file.Get());
  std::fprintf(file.Get(), "status %d\n", status);
  return file.Finish(status);
}
