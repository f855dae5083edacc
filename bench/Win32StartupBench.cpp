// Start-up of the Windows program: from process creation to its window shown
// and painted (the blue frame at the client area's top-left pixel), against a
// bare Win32 window of the same title and size, and against that window
// drawing Vantrel's texts too (what text alone costs). Runs inside one Wine virtual
// desktop, starting the two programs alternately; writes medians to a file
// (a program started in a Wine desktop has no console to print to).
// Usage: Win32StartupBench <out file> <Vantrel.exe> <BareWin32Window.exe> [runs]
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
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

// Milliseconds to the painted window, or a negative figure if it never came.
double StartOnce(const std::wstring& program, const wchar_t* argument = nullptr) {
  std::wstring commandLine = L"\"" + program + L"\"";
  if (argument) commandLine += std::wstring(L" ") + argument;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  const Clock::time_point start = Clock::now();
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
    return -1;
  const KernelHandle process(info.hProcess);
  const KernelHandle thread(info.hThread);
  double milliseconds = -2;
  HWND window = nullptr;
  while (Clock::now() - start < std::chrono::seconds(60)) {
    window = ::FindWindowW(nullptr, vantrel::test::kWindowTitleWide);
    if (window && PaintedBlueAtOrigin(window)) {
      milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
    ::Sleep(1);
  }
  if (window) ::PostMessageW(window, WM_CLOSE, 0, 0);
  if (::WaitForSingleObject(process.Get(), 20000) != WAIT_OBJECT_0) {
    if (!::TerminateProcess(process.Get(), 1)) return -3;
    if (::WaitForSingleObject(process.Get(), 20000) != WAIT_OBJECT_0) return -3;
  }
  return milliseconds;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) return 2;
  const int runs = argc > 4 ? _wtoi(argv[4]) : 10;
  std::vector<double> ours, bare, texts;
  int status = 0;
  for (int i = 0; i < runs && status == 0; ++i) {
    const double o = StartOnce(argv[2]);
    const double b = StartOnce(argv[3]);
    const double t = StartOnce(argv[3], L"texts");
    if (o < 0 || b < 0 || t < 0) status = 1;
    ours.push_back(o);
    bare.push_back(b);
    texts.push_back(t);
  }
  vantrel::test::ProbeFile out(argv[1]);
  FILE* file = out.Get();
  if (!file) return 3;
  using vantrel::bench::Median;
  if (status == 0) {
    std::fprintf(file, "Start-up to the first painted frame under Wine, median of %d runs each\n", runs);
    std::fprintf(file, "%-30s %9.1f ms\n", "Vantrel.exe (x86_64)", Median(ours));
    std::fprintf(file, "%-30s %9.1f ms\n", "bare Win32 window", Median(bare));
    std::fprintf(file, "%-30s %9.1f ms\n", "bare window, Vantrel's texts", Median(texts));
    std::fprintf(file, "%-30s %9.2f\n", "ratio Vantrel / bare", Median(ours) / Median(bare));
    std::fprintf(file, "%-30s %9.2f\n", "ratio Vantrel / bare + texts", Median(ours) / Median(texts));
  } else {
    std::fprintf(file, "a program did not show its painted window or did not end\n");
  }
  return out.Finish(status);
}
