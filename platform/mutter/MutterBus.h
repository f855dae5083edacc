#pragma once
// Mutter's org.gnome.Mutter.DisplayConfig over a session-bus connection of
// one's own, through QtDBus; the replies become plain values (MutterState.h).

#include <QDBusConnection>
#include <QString>
#include <memory>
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

  // Whether some client owns org.gnome.Mutter.DisplayConfig now.
  bool HasOwner();
  // GetCurrentState, or nothing on an error, a time-out or a reply of
  // another shape.
  std::optional<DisplayState> CurrentState();
  // ApplyMonitorsConfig: true only on Mutter's own reply without error.
  bool Apply(const MonitorsConfig& config, ApplyMethod method);

 private:
  explicit DisplayConfigBus(QString name);
  QDBusConnection Connection() const;

  QString name_;
};

}  // namespace vantrel::mutter
