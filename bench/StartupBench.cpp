// Start-up of the Linux program: from process start to its window mapped and
// painted (the blue frame at the window's top-left pixel), and its peak
// resident memory, against a bare Qt 6 window of the same size, and against
// that window drawing Vantrel's texts too (what text alone costs). Runs the
// programs in turn on an Xorg dummy server of its own; prints medians.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Measure.h"
#include "Process.h"
#include "WindowTitle.h"
#include "XWindows.h"
#include "XorgServer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double milliseconds = -1;
  double peakMegabytes = -1;
};

Run StartOnce(const std::string& program, const char* argument, const std::string& display) {
  std::vector<std::string> args = {program};
  if (argument) args.emplace_back(argument);

  Run run;
  const Clock::time_point start = Clock::now();
  // The toolkit's notices would drown the figures.
  const pid_t pid = vantrel::test::Spawn(args, {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"},
                                         {"", "", "/dev/null"});
  if (pid < 0) return run;
  unsigned long window = 0;
  while (Clock::now() - start < std::chrono::seconds(30)) {
    const auto shown = vantrel::test::WindowsTitled(display, vantrel::test::kWindowTitle);
    if (!shown.empty()) {
      window = shown[0].id;
      const auto pixels = vantrel::test::ReadPixels(display, window);
      if (!pixels.rgb.empty() && pixels.At(0, 0) == 0x0000FF) break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  run.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (window) vantrel::test::RequestClose(display, window);
  const vantrel::test::Exit exit = vantrel::test::WaitExit(pid);
  if (exit.peakKilobytes >= 0) run.peakMegabytes = static_cast<double>(exit.peakKilobytes) / 1024.0;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <vantrel> <bare Qt window> [runs]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 3 ? std::atoi(argv[3]) : 10;
  std::string error;
  const auto server = vantrel::x11::test::XorgServer::StartDummy(error);
  if (!server) {
    std::fprintf(stderr, "no Xorg dummy server: %s\n", error.c_str());
    return 1;
  }
  struct Program {
    const char* label;
    const char* path;
    const char* argument;
    std::vector<double> time, memory;
  };
  Program programs[] = {{"vantrel", argv[1], nullptr, {}, {}},
                        {"bare Qt 6 window", argv[2], nullptr, {}, {}},
                        {"bare window, Vantrel's texts", argv[2], "texts", {}, {}}};
  for (int i = 0; i < runs; ++i)
    for (Program& p : programs) {
      const Run run = StartOnce(p.path, p.argument, server->DisplayName());
      if (run.peakMegabytes < 0) {
        std::fprintf(stderr, "%s did not start or end\n", p.label);
        return 1;
      }
      p.time.push_back(run.milliseconds);
      p.memory.push_back(run.peakMegabytes);
    }
  using vantrel::bench::Median;
  std::printf("Start-up to the first painted frame, median of %d runs each\n", runs);
  for (const Program& p : programs)
    std::printf("%-30s %9.1f ms %8.1f MB peak resident\n", p.label, Median(p.time), Median(p.memory));
  const Program& ours = programs[0];
  for (const Program* reference : {&programs[1], &programs[2]})
    std::printf("ratio vantrel / %-14s %9.2f    %8.2f\n",
                reference == &programs[1] ? "bare" : "bare + texts",
                Median(ours.time) / Median(reference->time),
                Median(ours.memory) / Median(reference->memory));
  return 0;
}
