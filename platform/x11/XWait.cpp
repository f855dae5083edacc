/*
 * Puts a time limit on waits for an X server. A ReplyDeadline keeps its connection and deadline in
 * a table shared by this code; WaitForReply looks the connection up there and polls its socket
 * until the answer or the deadline, and WaitForServer builds on that wait. A connection with no
 * entry waits as long as XCB does. Answers needs no XCB connection: it tries a local server
 * through a socket of its own.
 */
#include "XWait.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vantrel::x11 {
namespace {

using Clock = std::chrono::steady_clock;

// The connections with a deadline (one thread at a time).
struct Entry {
  xcb_connection_t* connection;
  Deadline deadline;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

// The pointer leads into the vector, so it holds only until an entry is added or removed.
const Deadline* DeadlineOf(xcb_connection_t* connection) {
  for (const Entry& e : Entries())
    if (e.connection == connection) return &e.deadline;
  return nullptr;
}

// Milliseconds left before `deadline`, for poll(); 0 once it has passed.
int MillisecondsLeft(Deadline deadline) {
  // The cast drops fractions, so 0.6 ms left gives 0 and poll() returns at once; the upper bound
  // keeps a distant deadline within int.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

// Waits for something to read on `fd` until `deadline`.
bool Readable(int fd, Deadline deadline) {
  // A signal restarts the poll with the time left worked out afresh, so interruptions don't extend
  // the deadline.
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, MillisecondsLeft(deadline));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

struct CloseFd {
  void operator()(const int* fd) const noexcept {
    close(*fd);
    delete fd;
  }
};

}  // namespace

ReplyDeadline::ReplyDeadline(xcb_connection_t* connection, Deadline deadline) : connection_(connection) {
  Entries().push_back({connection, deadline});
}

ReplyDeadline::~ReplyDeadline() {
  auto& entries = Entries();
  entries.erase(std::find_if(entries.begin(), entries.end(),
                             [this](const Entry& e) { return e.connection == connection_; }));
}

void* WaitForReply(xcb_connection_t* connection, unsigned int sequence, xcb_generic_error_t** error) {
  const Deadline* deadline = DeadlineOf(connection);
  if (deadline == nullptr) return xcb_wait_for_reply(connection, sequence, error);
  // Polling for a reply doesn't send buffered requests; unflushed, this one might never reach the
  // server.
  xcb_flush(connection);
  void* reply = nullptr;
  // Readable data may be an event or part of a reply, so each wake-up asks XCB again.
  while (xcb_poll_for_reply(connection, sequence, &reply, error) == 0) {
    if (xcb_connection_has_error(connection) != 0) return nullptr;
    if (!Readable(xcb_get_file_descriptor(connection), *deadline)) {
      // Nothing on this connection may wait again.
      shutdown(xcb_get_file_descriptor(connection), SHUT_RDWR);
      return nullptr;
    }
  }
  return reply;
}

bool WaitForServer(xcb_connection_t* connection) {
  xcb_generic_error_t* error = nullptr;
  // The server handles a connection's requests in order, so the reply to this small one shows the
  // earlier ones are done.
  void* reply = WaitForReply(connection, xcb_get_input_focus(connection).sequence, &error);
  std::free(reply);
  std::free(error);
  return reply != nullptr && xcb_connection_has_error(connection) == 0;
}

bool Answers(const char* name, Deadline deadline) {
  char* host = nullptr;
  int display = 0;
  if (xcb_parse_display(name, &host, &display, nullptr) == 0) return true;
  const std::unique_ptr<char, decltype(&std::free)> owned(host, &std::free);
  if (host != nullptr && *host != '\0' && std::strcmp(host, "unix") != 0) return true;

  const int raw = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (raw < 0) return true;
  const std::unique_ptr<int, CloseFd> fd(new int(raw));
  // The server's abstract socket first, as XCB tries it, then its file.
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
  bool connected = false;
  for (const bool abstract : {true, false}) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, path.c_str(), std::min(path.size(), sizeof address.sun_path - 1 - offset));
    // An abstract name starts with a zero byte and counts by length, without a terminator: for
    // display 0 the path has 17 characters, giving 20 bytes on Linux, and 19 for the file.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    if (connect(*fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 || errno == EINPROGRESS) {
      connected = true;
      break;
    }
  }
  if (!connected) return true;
  // A set-up request with no authorisation: any answer, a refusal
  // included, shows the server is there.
  const std::uint8_t setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  pollfd writable{*fd, POLLOUT, 0};
  if (poll(&writable, 1, MillisecondsLeft(deadline)) <= 0 || write(*fd, setup, sizeof setup) != sizeof setup)
    return true;
  // The only way to a no: the request was sent and nothing came back in time.
  return Readable(*fd, deadline);
}

}  // namespace vantrel::x11
