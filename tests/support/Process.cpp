/*
 * Starts children with posix_spawn and collects them with wait4, which reports peak memory along
 * with the exit status. Spawn hands out a bare pid, which the caller must wait for or give to
 * KilledAtEnd, and the first successful wait reaps it. The blocking and the timed wait share Reap;
 * the timed one polls it through WaitFor.
 */
#include "Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace vantrel::test {
namespace {

// File actions for the redirects, destroyed with their owner.
class FileActions {
 public:
  explicit FileActions(const Redirects& redirects) {
    ok_ = posix_spawn_file_actions_init(&actions_) == 0;
    Open(0, redirects.input, O_RDONLY);
    Open(1, redirects.output, O_WRONLY | O_CREAT | O_TRUNC);
    Open(2, redirects.errors, O_WRONLY | O_CREAT | O_TRUNC);
  }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  const posix_spawn_file_actions_t* Get() const { return ok_ ? &actions_ : nullptr; }

 private:
  void Open(int fd, const std::string& path, int flags) {
    if (ok_ && !path.empty())
      ok_ = posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, 0600) == 0;
  }

  posix_spawn_file_actions_t actions_;
  bool ok_ = false;
};

// Empty means the child still runs, which needs WNOHANG; with options 0 there is a value to
// dereference. A failed wait4 gives a default Exit, which does not count as success.
std::optional<Exit> Reap(pid_t pid, int options) {
  int status = 0;
  rusage usage{};
  pid_t done = 0;
  while ((done = wait4(pid, &status, options, &usage)) < 0 && errno == EINTR) {
  }
  if (done == 0) return std::nullopt;  // still running
  if (done != pid) return Exit{};
  return Exit{WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status),
              usage.ru_maxrss};
}

}  // namespace

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const Redirects& redirects) {
  if (args.empty()) return -1;
  // posix_spawn takes arrays of writable char*, so these copies own the text and must outlive the
  // call.
  std::vector<std::string> argCopy = args, envCopy = env;
  std::vector<char*> argv, envp;
  for (std::string& a : argCopy) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : envCopy) envp.push_back(e.data());
  for (char** e = environ; *e; ++e) envp.push_back(*e);  // the first of a name wins
  envp.push_back(nullptr);
  const FileActions actions(redirects);
  if (!actions.Get()) return -1;
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], actions.Get(), nullptr, argv.data(), envp.data());
  if (!failed) return pid;
  // posix_spawn returns its error instead of setting errno, where Spawn's callers look for it.
  errno = failed;
  return -1;
}

Exit WaitExit(pid_t pid) { return pid > 0 ? *Reap(pid, 0) : Exit{}; }

std::optional<Exit> WaitExit(pid_t pid, std::chrono::milliseconds timeout) {
  if (pid <= 0) return Exit{};
  std::optional<Exit> exit;
  // Polling must stop once the child is reaped: another wait4 would fail and replace the status
  // with a default Exit.
  WaitFor([&] { return (exit = Reap(pid, WNOHANG)).has_value(); }, timeout);
  return exit;
}

Exit Run(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  return WaitExit(Spawn(args, env));
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // One check after the deadline, so a zero timeout still tests once and a change during the last
  // sleep counts.
  return done();
}

KilledAtEnd::~KilledAtEnd() {
  kill(pid_, SIGKILL);
  WaitExit(pid_);
}

}  // namespace vantrel::test
