#pragma once
// The one shape of every Linux display service: check the request, open a
// session (a connection and the state read on it), find the device by name,
// then let the protocol plan the size and send the test or the apply. A
// protocol supplies only what differs (Protocol and Session below); this
// file answers the calls, keeps a click's session, and traces every answer.
//
// The answers, the same on every protocol:
//   kDispChangeSuccessful  tested, or applied for this session only.
//   kDispChangeBadFlags    flags other than 0 or kCdsTest.
//   kDispChangeBadMode     the request names no width and height, or the
//                          device cannot take that size: it is off, lists no
//                          mode of that size, or the size is beyond what the
//                          protocol carries. Nothing was sent.
//   kDispChangeBadParam    no device of that name: none is called so, or
//                          there is no display server to ask.
//   kDispChangeFailed      the server refused or failed the change, its
//                          state does not hold together, it did not answer
//                          in time, or it was lost during the click.
//
// The trace (Trace.h): every choice and every answer, a refusal with its
// reason.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MonitorPlan.h"
#include "Platform.h"

namespace vantrel::monitors {

// The time-outs, for every protocol: a click's waits all end by one
// deadline, 15 s after it began, long enough for a mode set on a loaded
// machine; reading the state, which a live server answers at once, gives up
// after 5 s of it, so a silent server holds a click for 5 s.
using Deadline = std::chrono::steady_clock::time_point;
inline constexpr std::chrono::milliseconds kClickTimeout{15000};
inline constexpr std::chrono::milliseconds kReadTimeout{5000};

// The time left before `deadline`, never negative.
std::chrono::milliseconds TimeLeft(Deadline deadline);

// The time left for reading the state in a click that ends by `deadline`.
std::chrono::milliseconds ReadTimeLeft(Deadline deadline);

// One connection to the display server and the state read on it.
class Session {
 public:
  virtual ~Session() = default;

  // The devices' names in the protocol's order, whole or already cut as
  // DeviceNameOf cuts them (cutting twice changes nothing).
  virtual std::vector<std::u16string> Names() const = 0;

  // The device called `name` (as DeviceNameOf gives it): by default the first.
  virtual std::optional<std::size_t> Find(std::u16string_view name) const;

  // Plans `width` x `height` on `device` and sends it for test or apply:
  // BadMode when the plan refuses (nothing sent), Failed when the server does.
  virtual Answer Change(std::size_t device, std::uint32_t width, std::uint32_t height, bool test) = 0;
};

// What looking for a protocol's server found.
struct Probe {
  std::optional<std::string> unavailable;  // why no server answers the protocol
  // When one does: the session opened on the way, unless its state could
  // not be read (the click then tries again and says why).
  std::unique_ptr<Session> session;
};

// A display protocol: whether it is available, and its sessions.
class Protocol {
 public:
  virtual ~Protocol() = default;

  // The name the user may choose it by ($VANTREL_DISPLAY).
  virtual std::string_view Name() const = 0;

  // Whether a server answers this protocol now, found by `deadline` on the
  // connection a session then keeps. By default: whether a session opens.
  virtual Probe Find(Deadline deadline);

  // A new session with the state as it is now, or nothing with `why` set.
  virtual std::unique_ptr<Session> Open(Deadline deadline, std::string& why) = 0;
};

// The display-settings service over one protocol. Outside a conversation
// every call opens a session of its own; within one (a click), the calls
// share the session the first one opened, so a click costs one connection
// and one reading of the state, and its test and apply rest on that state.
// A session the service was given with its protocol (the one the choice
// opened) serves the next conversation only, with its deadline.
class MonitorService : public DisplayService {
 public:
  explicit MonitorService(std::unique_ptr<Protocol> protocol, std::unique_ptr<Session> found = nullptr,
                          Deadline foundBy = {});
  ~MonitorService() override;

  bool EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) override;
  std::int32_t ChangeDisplaySettingsEx(const char16_t* deviceName, const DeviceMode& mode,
                                       std::uint32_t flags) override;

  std::string_view Name() const { return protocol_->Name(); }

 protected:
  void BeginConversation() override;
  void EndConversation() override;

 private:
  Answer Change(std::u16string_view name, const DeviceMode& mode, std::uint32_t flags);
  // The click's session, else a new one kept in `own` for this call.
  Session* SessionFor(std::unique_ptr<Session>& own, std::string& why);

  std::unique_ptr<Protocol> protocol_;
  std::optional<Deadline> deadline_;  // set while a conversation lives
  std::unique_ptr<Session> session_;  // the conversation's, once opened
  std::unique_ptr<Session> found_;    // for the next conversation, by foundBy_
  Deadline foundBy_;
};

// The service over `protocol` when a server answers it now, else null; its
// calls open sessions of their own.
std::unique_ptr<MonitorService> IfAvailable(std::unique_ptr<Protocol> protocol);

}  // namespace vantrel::monitors
