#pragma once
// Ending a program a start-up benchmark started, as its user would: its
// window is asked to close, asked again while the process still runs, and
// after a bound the process is killed, so that one window that misses its
// closes cannot stop the benchmark. What it took is counted, to be printed beside
// the figures; the peak memory of a killed process is known all the same.

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <optional>

#include "Process.h"

namespace vantrel::bench {

// Closes asked before the process is killed, and the wait after each.
inline constexpr int kCloses = 3;
inline constexpr std::chrono::milliseconds kCloseWait{1500};

struct Ending {
  test::Exit exit;
  int repeatedCloses = 0;  // closes asked again: the process still ran after one
  bool killed = false;     // still running after every close
};

// `close()` asks the window to close (whether the asking failed makes no
// difference: the process is waited for all the same).
template <class Close>
Ending EndProgram(pid_t pid, Close&& close) {
  Ending ending;
  for (int i = 0; i < kCloses; ++i) {
    if (i > 0) ++ending.repeatedCloses;
    close();
    if (const std::optional<test::Exit> exit = test::WaitExit(pid, kCloseWait)) {
      ending.exit = *exit;
      return ending;
    }
  }
  kill(pid, SIGKILL);
  ending.exit = test::WaitExit(pid);
  ending.killed = true;
  return ending;
}

// What ending took, over all the runs of one program.
struct EndingCounts {
  int repeatedCloses = 0;
  int killed = 0;
  void Add(const Ending& e) {
    repeatedCloses += e.repeatedCloses;
    killed += e.killed ? 1 : 0;
  }
};

// A line for each program whose window missed a close or was killed, after
// the figures; nothing when every window closed at the first asking.
// `programs`: each with a `label` and its `endings`.
template <class Programs>
void PrintEndings(const Programs& programs) {
  for (const auto& p : programs) {
    if (p.endings.repeatedCloses > 0)
      std::printf("  %s: still running %.1f s after its window was asked to close, %d time(s); asked again\n", p.label,
                  std::chrono::duration<double>(kCloseWait).count(), p.endings.repeatedCloses);
    if (p.endings.killed > 0)
      std::printf("  %s: killed %d time(s), still running after its window was asked to close %d times\n", p.label, p.endings.killed,
                  kCloses);
  }
}

}  // namespace vantrel::bench
