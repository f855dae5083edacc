#pragma once
// Mutter's org.gnome.Mutter.DisplayConfig over a session-bus connection of
// one's own, through QtDBus; the replies become plain values (MutterState.h).

#include <QDBusConnection>
#include <QString>
#include <chrono>
#include <memory>
#include <string>
#include <optional>

#include "MutterState.h"

namespace vantrel::mutter {

// ApplyMonitorsConfig's methods this program uses; never 2 (persistent),
// which writes the user's monitors.xml.
enum class ApplyMethod : std::uint32_t { kVerify = 0, kTemporary = 1 };

class DisplayConfigBus {
 public:
  // A new private connection to the session bus ($DBUS_SESSION_BUS_ADDRESS,
  // else $XDG_RUNTIME_DIR/bus), or nothing when there is none.
  static std::unique_ptr<DisplayConfigBus> Open();
  ~DisplayConfigBus();  // closes the connection
  DisplayConfigBus(const DisplayConfigBus&) = delete;
  DisplayConfigBus& operator=(const DisplayConfigBus&) = delete;

  // Whether some client owns org.gnome.Mutter.DisplayConfig now; false when
  // the bus does not say within `timeout`.
  bool HasOwner(std::chrono::milliseconds timeout);
  // GetCurrentState, or nothing with `error` set on an error, a time-out or
  // a reply of another shape.
  std::optional<DisplayState> CurrentState(std::chrono::milliseconds timeout, std::string& error);
  // ApplyMonitorsConfig: true only on Mutter's own reply without error; else
  // `error` holds the error Mutter or the bus gave.
  bool Apply(const MonitorsConfig& config, ApplyMethod method, std::chrono::milliseconds timeout,
             std::string& error);

 private:
  explicit DisplayConfigBus(QString name);
  QDBusConnection Connection() const;

  QString name_;
};

}  // namespace vantrel::mutter
