// Asks the real user32 for each mode named on the command line and writes, per
// request, what ChangeMonitorResolution returned and the mode the system then
// reports: "<W>x<H> <true|false> <current W>x<current H>". The file appears
// whole, by a rename, only when every request is done.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "ChangeMonitorResolution.h"
#include "Win32Probe.h"

namespace {

bool CurrentMode(DWORD& width, DWORD& height) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return false;
  width = mode.dmPelsWidth;
  height = mode.dmPelsHeight;
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  vantrel::test::ProbeFile file(argv[1]);
  FILE* out = file.Get();
  if (out == nullptr) return 3;
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    unsigned width = 0, height = 0;
    if (std::swscanf(argv[i], L"%ux%u", &width, &height) != 2) {
      status = 4;
      break;
    }
    const bool applied = vantrel::ChangeMonitorResolution(0, width, height);
    DWORD nowWidth = 0, nowHeight = 0;
    if (!CurrentMode(nowWidth, nowHeight)) status = 5;
    std::fprintf(out, "%ux%u %s %lux%lu\n", width, height, applied ? "true" : "false",
                 static_cast<unsigned long>(nowWidth), static_cast<unsigned long>(nowHeight));
  }
  return file.Finish(status);
}
