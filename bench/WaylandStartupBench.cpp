// Start-up of the Linux program as a Wayland client of a headless sway: from
// process start to its window's first frame, against the same window written
// by hand in Qt (the floor) and a bare Qt 6 window of the same size. sway
// maps a window when the client commits its first painted buffer and says so
// at once on its IPC socket (a "window" event, change "new", with the
// client's pid): the time that event arrives is the end of the start-up.
// Prints medians of that time, of the processor time the client took to get
// there, and of its peak resident memory.
//
// On sway 1.7 a Qt window can miss a close that comes right after its first
// frame, and then every later one: the close is asked again, and after a
// bound the process is killed and counted (Ending.h).
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "CpuTime.h"
#include "Ending.h"
#include "Measure.h"
#include "Process.h"
#include "SwayServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using vantrel::wlroots::test::SwayServer;

// sway's IPC: "i3-ipc", payload length, message type, payload.
constexpr char kMagic[] = "i3-ipc";
constexpr std::uint32_t kSubscribe = 2;
constexpr std::uint32_t kWindowEvent = 0x80000003;

// A connection to sway's IPC subscribed to window events; closed when it goes.
class WindowEvents {
 public:
  explicit WindowEvents(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd_ < 0 || path.size() >= sizeof address.sun_path) return;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return;
    std::uint32_t type = 0;
    std::string reply;
    subscribed_ = Send(kSubscribe, R"(["window"])") && Receive(type, reply, 10000) &&
                  type == kSubscribe && reply.find("true") != std::string::npos;
  }
  ~WindowEvents() {
    if (fd_ >= 0) close(fd_);
  }
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;

  bool Subscribed() const { return subscribed_; }

  // Waits for the window of process `pid` to map; false after `timeoutMs`.
  bool WaitMapped(pid_t pid, int timeoutMs) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const std::regex created(R"re("change": *"new")re");
    const std::regex ofPid("\"pid\": *" + std::to_string(pid) + "[,} ]");
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
      std::uint32_t type = 0;
      std::string payload;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
      if (!Receive(type, payload, static_cast<int>(left))) return false;
      if (type == kWindowEvent && std::regex_search(payload, created) && std::regex_search(payload, ofPid))
        return true;
    }
    return false;
  }

 private:
  bool Send(std::uint32_t type, const std::string& payload) {
    std::string message(kMagic, sizeof kMagic - 1);
    const auto length = static_cast<std::uint32_t>(payload.size());
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    message.append(reinterpret_cast<const char*>(&type), sizeof type);
    message += payload;
    return write(fd_, message.data(), message.size()) == static_cast<ssize_t>(message.size());
  }

  bool ReadExactly(char* to, std::size_t size, int timeoutMs) {
    for (std::size_t done = 0; done < size;) {
      pollfd ready{fd_, POLLIN, 0};
      if (poll(&ready, 1, timeoutMs) != 1) return false;
      const ssize_t got = read(fd_, to + done, size - done);
      if (got <= 0) return false;
      done += static_cast<std::size_t>(got);
    }
    return true;
  }

  bool Receive(std::uint32_t& type, std::string& payload, int timeoutMs) {
    char header[sizeof kMagic - 1 + 8];
    if (!ReadExactly(header, sizeof header, timeoutMs) || std::memcmp(header, kMagic, sizeof kMagic - 1) != 0)
      return false;
    std::uint32_t length = 0;
    std::memcpy(&length, header + sizeof kMagic - 1, sizeof length);
    std::memcpy(&type, header + sizeof kMagic - 1 + sizeof length, sizeof type);
    payload.assign(length, '\0');
    return ReadExactly(payload.data(), length, timeoutMs);
  }

  int fd_;
  bool subscribed_ = false;
};

struct Run {
  double milliseconds = -1;
  double cpuMilliseconds = -1;
  double peakMegabytes = -1;
  vantrel::bench::Ending ending;
};

Run StartOnce(const SwayServer& sway, const std::string& runtime, const std::string& program) {
  Run run;
  WindowEvents events(sway.IpcSocket());
  if (!events.Subscribed()) return run;
  const Clock::time_point start = Clock::now();
  // The toolkit's notices would drown the figures.
  const pid_t pid = vantrel::test::Spawn({program},
                                         {"WAYLAND_DISPLAY=" + sway.Socket(), "XDG_RUNTIME_DIR=" + runtime,
                                          "QT_QPA_PLATFORM=wayland", "DISPLAY="},
                                         {"/dev/null", "/dev/null", "/dev/null"});
  if (pid < 0) return run;
  const bool mapped = events.WaitMapped(pid, 30000);
  const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.cpuMilliseconds = vantrel::bench::CpuMilliseconds(pid);
  // Closed as a user closes it.
  run.ending = vantrel::bench::EndProgram(
      pid, [&] { return mapped && sway.Swaymsg({"[pid=" + std::to_string(pid) + "]", "kill"}); });
  if (!mapped) {
    std::fprintf(stderr, "%s: no window within 30 s\n", program.c_str());
    return run;
  }
  if (run.ending.exit.peakKilobytes < 0 || run.cpuMilliseconds < 0) return run;
  run.milliseconds = elapsed;
  run.peakMegabytes = static_cast<double>(run.ending.exit.peakKilobytes) / 1024.0;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <vantrel> <hand-written Qt window> <bare Qt window> [runs]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 4 ? std::atoi(argv[4]) : 10;
  SwayServer sway;
  if (!sway.Started()) {
    std::fprintf(stderr, "sway did not start (needs root, sway, setpriv, python3)\n");
    return 1;
  }
  // The clients' own runtime folder (sway's is its user's).
  char runtime[] = "/tmp/vantrel-bench-run-XXXXXX";
  if (!mkdtemp(runtime)) return 1;
  struct Program {
    const char* label;
    const char* path;
    std::vector<double> time, cpu, memory;
    vantrel::bench::EndingCounts endings;
  };
  Program programs[] = {{"vantrel", argv[1], {}, {}, {}, {}},
                        {"hand-written Qt window", argv[2], {}, {}, {}, {}},
                        {"bare Qt window", argv[3], {}, {}, {}, {}}};
  int status = 0;
  constexpr std::size_t kPrograms = std::size(programs);
  for (int i = 0; i < runs && status == 0; ++i)
    for (std::size_t turn = 0; turn < kPrograms && status == 0; ++turn) {
      Program& p = programs[vantrel::bench::InTurn(i, turn, kPrograms)];
      std::this_thread::sleep_for(vantrel::bench::kSettle);
      const Run run = StartOnce(sway, runtime, p.path);
      p.endings.Add(run.ending);
      if (run.milliseconds < 0) {
        std::fprintf(stderr, "%s did not show its window\n", p.label);
        status = 1;
        break;
      }
      p.time.push_back(run.milliseconds);
      p.cpu.push_back(run.cpuMilliseconds);
      p.memory.push_back(run.peakMegabytes);
    }
  std::error_code ignored;
  std::filesystem::remove_all(runtime, ignored);
  if (status != 0) return status;

  std::printf("Start-up to the first frame on headless sway (Wayland, QT_QPA_PLATFORM=wayland), median of %d runs each\n", runs);
  std::printf("  first frame: sway's IPC window event \"new\" for the client's pid (sent when its first buffer maps)\n");
  vantrel::bench::PrintStartups(programs);
  vantrel::bench::PrintEndings(programs);
  return 0;
}
