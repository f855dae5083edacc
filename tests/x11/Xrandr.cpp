/*
 * Runs the xrandr command as a child process and returns only once it has ended, so the caller can
 * read the new layout straight away. Failures throw with the whole command line in the message.
 */
#include "Xrandr.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace vantrel::x11::test {

void Xrandr(const std::string& display, const std::vector<std::string>& args) {
  std::vector<std::string> all = {VANTREL_XRANDR, "-display", display};
  all.insert(all.end(), args.begin(), args.end());
  std::string line;
  std::vector<char*> argv;
  for (std::string& arg : all) {
    argv.push_back(arg.data());
    line += arg + " ";
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, VANTREL_XRANDR, nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + line);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) throw std::runtime_error("lost " + line);
  // The exit code means something only after a normal exit, so WIFEXITED is asked first.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("failed: " + line);
}

}  // namespace vantrel::x11::test
