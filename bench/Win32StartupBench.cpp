// Start-up of the Windows program: from process creation to its window shown
// and painted (the blue frame at the client area's top-left pixel), against
// the same window written by hand in Win32 (the floor) and a bare Win32 window
// of the same title and size. Runs inside one Wine virtual desktop, starting
// the three programs in turn; writes medians to a file (a program started in
// a Wine desktop has no console to print to). A window still open 20 s after
// its close is ended with its process and counted.
// Usage: Win32StartupBench <out file> <Vantrel.exe> <HandWin32Window.exe> <BareWin32Window.exe> [runs]
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Measure.h"
#include "Win32Probe.h"
#include "WindowTitle.h"

namespace {

using Clock = std::chrono::steady_clock;
using vantrel::test::KernelHandle;

bool PaintedBlueAtOrigin(HWND hwnd) {
  if (!::IsWindowVisible(hwnd)) return false;
  POINT origin{0, 0};
  if (!::ClientToScreen(hwnd, &origin)) return false;
  const HDC screen = ::GetDC(nullptr);
  if (!screen) return false;
  const COLORREF colour = ::GetPixel(screen, origin.x, origin.y);
  ::ReleaseDC(nullptr, screen);
  return colour == RGB(0, 0, 255);
}

struct Run {
  double milliseconds = -1;  // to the painted window; negative when it never came
  bool ended = false;        // the process ended by us: its window stayed open after the close
};

Run StartOnce(const std::wstring& program) {
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  Run run;
  const Clock::time_point start = Clock::now();
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
    return run;
  const KernelHandle process(info.hProcess);
  const KernelHandle thread(info.hThread);
  HWND window = nullptr;
  while (Clock::now() - start < std::chrono::seconds(60)) {
    window = ::FindWindowW(nullptr, vantrel::test::kWindowTitleWide);
    if (window && PaintedBlueAtOrigin(window)) {
      run.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
    ::Sleep(1);
  }
  if (window) ::PostMessageW(window, WM_CLOSE, 0, 0);
  if (::WaitForSingleObject(process.Get(), 20000) != WAIT_OBJECT_0) {
    run.ended = true;
    if (!::TerminateProcess(process.Get(), 1) || ::WaitForSingleObject(process.Get(), 20000) != WAIT_OBJECT_0)
      run.milliseconds = -1;
  }
  return run;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 5) return 2;
  const int runs = argc > 5 ? _wtoi(argv[5]) : 10;
  struct Program {
    const char* label;
    const wchar_t* path;
    std::vector<double> time;
    int ended = 0;
  };
  Program programs[] = {{"Vantrel.exe (x86_64)", argv[2], {}, 0},
                        {"hand-written Win32 window", argv[3], {}, 0},
                        {"bare Win32 window", argv[4], {}, 0}};
  const char* failed = nullptr;
  constexpr std::size_t kPrograms = sizeof programs / sizeof programs[0];
  for (int i = 0; i < runs && !failed; ++i)
    for (std::size_t turn = 0; turn < kPrograms && !failed; ++turn) {
      Program& p = programs[vantrel::bench::InTurn(i, turn, kPrograms)];
      ::Sleep(static_cast<DWORD>(vantrel::bench::kSettle.count()));
      const Run run = StartOnce(p.path);
      p.ended += run.ended ? 1 : 0;
      if (run.milliseconds < 0) {
        failed = p.label;
        break;
      }
      p.time.push_back(run.milliseconds);
    }
  vantrel::test::ProbeFile out(argv[1]);
  FILE* file = out.Get();
  if (!file) return 3;
  using vantrel::bench::Median;
  if (failed) {
    std::fprintf(file, "%s did not show its painted window or did not end\n", failed);
    return out.Finish(1);
  }
  std::fprintf(file, "Start-up to the first painted frame under Wine, median of %d runs each\n", runs);
  for (const Program& p : programs) std::fprintf(file, "%-30s %9.1f ms\n", p.label, Median(p.time));
  const Program& ours = programs[0];
  for (const Program* reference : {&programs[1], &programs[2]})
    std::fprintf(file, "ratio Vantrel / %-14s %9.2f\n", reference == &programs[1] ? "hand-written" : "bare",
                 Median(ours.time) / Median(reference->time));
  for (const Program& p : programs)
    if (p.ended > 0)
      std::fprintf(file, "  %s: ended %d time(s), still running 20 s after its window was asked to close\n", p.label, p.ended);
  return out.Finish(0);
}
