#pragma once
// Processes a test or benchmark starts and waits for, and waiting for
// anything else a test expects to happen.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::test {

// Where the child's standard streams go: a file opened for it (created and
// emptied for output), or, when empty, the caller's own.
struct Redirects {
  std::string input;
  std::string output;
  std::string errors;
};

// Starts args[0] (a path) with `args`; `env` ("NAME=value") goes before this
// process's environment, so its names win. -1, with the reason in errno, when
// it cannot be started.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
            const Redirects& redirects = {});

struct Exit {
  bool exited = false;      // rather than killed by a signal
  int code = -1;            // the exit status, or the signal
  long peakKilobytes = -1;  // the child's peak resident memory
  bool Succeeded() const { return exited && code == 0; }
};

// Waits for the child to end.
Exit WaitExit(pid_t pid);
// Waits up to `timeout`; nothing when the child is still running then.
std::optional<Exit> WaitExit(pid_t pid, std::chrono::milliseconds timeout);

// Owns a started child: kills and reaps it when the owner goes, however the
// test ends.
class KilledAtEnd {
 public:
  explicit KilledAtEnd(pid_t pid) : pid_(pid) {}
  ~KilledAtEnd();
  KilledAtEnd(const KilledAtEnd&) = delete;
  KilledAtEnd& operator=(const KilledAtEnd&) = delete;

 private:
  pid_t pid_;
};

// Starts and waits; a child that cannot be started has not exited.
Exit Run(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

// Checks `done` every 50 ms for up to `timeout`; false when it never holds.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout);

}  // namespace vantrel::test
