/*
 * Answers device listing and mode changes over one display protocol: a call gets a session, looks
 * the device up in it and leaves the sending to that session. BeginConversation sets one deadline
 * for the calls up to EndConversation, and SessionFor keeps what it opens in between for the calls
 * that follow. Outside a conversation the session dies with the call that opened it.
 */
#include "MonitorService.h"

#include "Trace.h"

#include <QString>
#include <algorithm>
#include <utility>


// With the threshold at warnings, the qCInfo traces below stay silent until logging rules enable
// this category.
Q_LOGGING_CATEGORY(lcDisplay, "vantrel.display", QtWarningMsg)

namespace vantrel::monitors {
namespace {

const char* ResultName(std::int32_t result) {
  switch (result) {
    case kDispChangeSuccessful: return "DISP_CHANGE_SUCCESSFUL";
    case kDispChangeFailed: return "DISP_CHANGE_FAILED";
    case kDispChangeBadMode: return "DISP_CHANGE_BADMODE";
    case kDispChangeBadFlags: return "DISP_CHANGE_BADFLAGS";
    case kDispChangeBadParam: return "DISP_CHANGE_BADPARAM";
    default: return "?";
  }
}

QString Text(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::chrono::milliseconds TimeLeft(Deadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // The cast drops fractions, so 0.9 ms left already counts as 0.
  return left.count() < 0 ? std::chrono::milliseconds(0) : left;
}

// With 15 s left this gives 5 s; with 3 s left, 3 s.
std::chrono::milliseconds ReadTimeLeft(Deadline deadline) { return std::min(TimeLeft(deadline), kReadTimeout); }

Probe Protocol::Find(Deadline deadline) {
  Probe probe;
  std::string why;
  probe.session = Open(deadline, why);
  // Set even when Open left the reason empty, because callers test whether the optional holds a
  // value, not its text.
  if (!probe.session) probe.unavailable = std::move(why);
  return probe;
}

std::unique_ptr<MonitorService> IfAvailable(std::unique_ptr<Protocol> protocol) {
  // Only a set reason means unavailable; a probe with neither reason nor session still passes. Any
  // session it opened closes at the end of this statement.
  if (protocol->Find(std::chrono::steady_clock::now() + kClickTimeout).unavailable) return nullptr;
  return std::make_unique<MonitorService>(std::move(protocol));
}

std::optional<std::size_t> Session::Find(std::u16string_view name) const {
  const std::vector<std::u16string> names = Names();
  // Names are cut before comparing, so a long one matches in the form callers were given; of two
  // that cut alike, the first wins.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (DeviceNameOf(names[i]) == name) return i;
  return std::nullopt;
}

MonitorService::MonitorService(std::unique_ptr<Protocol> protocol, std::unique_ptr<Session> found, Deadline foundBy)
    : protocol_(std::move(protocol)), found_(std::move(found)), foundBy_(foundBy) {}

MonitorService::~MonitorService() = default;

void MonitorService::BeginConversation() {
  if (found_) {
    // The found session keeps the deadline it was opened under, so time already spent looking
    // counts against this click.
    deadline_ = foundBy_;
    session_ = std::move(found_);
    return;
  }
  deadline_ = std::chrono::steady_clock::now() + kClickTimeout;
}

void MonitorService::EndConversation() {
  deadline_.reset();
  session_.reset();
}

Session* MonitorService::SessionFor(std::unique_ptr<Session>& own, std::string& why) {
  if (session_) return session_.get();  // kept only within a conversation
  found_.reset();                       // outside one it would be stale by the next
  // The returned pointer is owned by this slot: in a conversation it lasts until session_ is
  // reset, otherwise only as long as the caller's own. A failed Open leaves the slot null, so the
  // next call tries again, within a conversation by the same deadline.
  std::unique_ptr<Session>& slot = deadline_ ? session_ : own;
  slot = protocol_->Open(deadline_.value_or(std::chrono::steady_clock::now() + kClickTimeout), why);
  return slot.get();
}

bool MonitorService::EnumDisplayDevices(std::uint32_t devNum, DisplayDevice& device) {
  std::unique_ptr<Session> own;
  std::string why;
  const Session* session = SessionFor(own, why);
  if (session == nullptr) {
    qCInfo(lcDisplay, "%s: device %u: none: %s", protocol_->Name().data(), devNum, why.c_str());
    return false;
  }
  const std::vector<std::u16string> names = session->Names();
  // Indexes start at 0, so this also covers an empty list; device is left untouched.
  if (devNum >= names.size()) {
    qCInfo(lcDisplay, "%s: device %u: none (%zu devices)", protocol_->Name().data(), devNum, names.size());
    return false;
  }
  SetDeviceName(device, names[devNum]);
  qCInfo(lcDisplay, "%s: device %u: %s", protocol_->Name().data(), devNum,
         qUtf8Printable(Text(DeviceNameIn(device.DeviceName))));
  return true;
}

std::int32_t MonitorService::ChangeDisplaySettingsEx(const char16_t* deviceName, const DeviceMode& mode,
                                                     std::uint32_t flags) {
  const std::u16string_view name = DeviceNameIn(deviceName);
  const Answer answer = Change(name, mode, flags);
  const char* step = flags == kCdsTest ? "test" : flags == 0 ? "apply" : "?";
  const std::string reason = answer.reason.empty() ? std::string() : ": " + answer.reason;
  qCInfo(lcDisplay, "%s: %s %ux%u %s: %s%s", protocol_->Name().data(), qUtf8Printable(Text(name)),
         mode.dmPelsWidth, mode.dmPelsHeight, step, ResultName(answer.result), reason.c_str());
  return answer.result;
}

Answer MonitorService::Change(std::u16string_view name, const DeviceMode& mode, std::uint32_t flags) {
  // Checked before any session is opened, so a malformed request costs no connection.
  if (const std::int32_t fault = CheckModeRequest(mode, flags); fault != kDispChangeSuccessful)
    return {fault, fault == kDispChangeBadFlags ? "flags other than 0 or CDS_TEST"
                                                : "the request does not mark both width and height"};

  std::unique_ptr<Session> own;
  std::string why;
  Session* session = SessionFor(own, why);
  if (session == nullptr) return {kDispChangeBadParam, why};
  const std::optional<std::size_t> device = session->Find(name);
  if (!device) return {kDispChangeBadParam, "no device of that name"};
  // Other flags were refused above, so false here means apply.
  Answer answer = session->Change(*device, mode.dmPelsWidth, mode.dmPelsHeight, flags == kCdsTest);
  // A refusal ends the click's session: what comes after starts afresh.
  if (answer.result != kDispChangeSuccessful) session_.reset();
  return answer;
}

}  // namespace vantrel::monitors
