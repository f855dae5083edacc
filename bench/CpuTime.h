#pragma once
// The processor time a running process has taken so far (Linux): the sum of
// its threads' time on a processor, from /proc/<pid>/task/<tid>/schedstat,
// in nanoseconds. Read at the first frame, it is the work the process did
// to show it, which, unlike the time to the frame, hardly moves when other
// processes share the processors.

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace vantrel::bench {

// Milliseconds, or a negative figure when the process cannot be read.
inline double CpuMilliseconds(pid_t pid) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator task("/proc/" + std::to_string(pid) + "/task", error);
  if (error) return -1;
  double nanoseconds = 0;
  for (; !error && task != fs::directory_iterator(); task.increment(error)) {
    std::ifstream stat(task->path() / "schedstat");
    double onCpu = 0;
    if (stat >> onCpu) nanoseconds += onCpu;  // a thread that just ended has no file left
  }
  return error ? -1 : nanoseconds / 1e6;
}

}  // namespace vantrel::bench
