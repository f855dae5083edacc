/*
 * Speaks Mutter's display configuration interface through blocking QtDBus calls and converts
 * between its wire structures and the plain values the planner uses. The structures and their
 * stream operators have to be registered with QtDBus before anything is marshalled, so opening a
 * bus does that first. The bus object keeps just a connection name, and each call looks the live
 * connection up by it. Reading a state checks the reply's signature before unpacking it. Applying
 * runs the other way, from a planned configuration to wire structures, with the serial of the
 * state it was planned on.
 */
#include "MutterBus.h"

#include <QAtomicInteger>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QFileInfo>
#include <QList>
#include <QVariantMap>
#include <algorithm>
#include <mutex>
#include <utility>

namespace vantrel::mutter::dbus {

// The interface's structures as QtDBus marshals them; field order and types
// follow org.gnome.Mutter.DisplayConfig.xml.
struct Spec {  // (ssss)
  QString connector, vendor, product, serial;
};
// The preferred scale comes before the list of scales, and the current and preferred flags travel
// in the property map, not as fields.
struct Mode {  // (siiddada{sv})
  QString id;
  int width = 0, height = 0;
  double refresh = 0, preferredScale = 1;
  QList<double> supportedScales;
  QVariantMap properties;
};
struct Monitor {  // ((ssss)a(siiddada{sv})a{sv})
  Spec spec;
  QList<Mode> modes;
  QVariantMap properties;
};
// Names its monitors by full spec, whereas a LogicalConfig sent back names them by connector and
// mode id.
struct Logical {  // (iiduba(ssss)a{sv})
  int x = 0, y = 0;
  double scale = 1;
  uint transform = 0;
  bool primary = false;
  QList<Spec> monitors;
  QVariantMap properties;
};
struct Assignment {  // (ssa{sv})
  QString connector, modeId;
  QVariantMap properties;
};
// Unlike Logical it has no property map at the end; an extra field here would change the signature
// Mutter is sent.
struct LogicalConfig {  // (iiduba(ssa{sv}))
  int x = 0, y = 0;
  double scale = 1;
  uint transform = 0;
  bool primary = false;
  QList<Assignment> monitors;
};

// Each structure both ways, as QtDBus requires of a registered type.
template <typename... Fields>
void Write(QDBusArgument& a, const Fields&... fields) {
  // The fold streams the fields from left to right, so the order of the arguments in each operator
  // below is the order on the wire.
  a.beginStructure();
  (a << ... << fields);
  a.endStructure();
}
template <typename... Fields>
void Read(const QDBusArgument& a, Fields&... fields) {
  // The const argument selects QtDBus's reading overloads. Fields must be passed in the same order
  // as to Write, or values land in the wrong members.
  a.beginStructure();
  (a >> ... >> fields);
  a.endStructure();
}

// These operators live in the namespace of their types so that argument-dependent lookup finds
// them from inside Qt's templates, for lists of the types too.
QDBusArgument& operator<<(QDBusArgument& a, const Spec& v) {
  Write(a, v.connector, v.vendor, v.product, v.serial);
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, Spec& v) {
  Read(a, v.connector, v.vendor, v.product, v.serial);
  return a;
}
// Modes are just read in this file, but registration takes both directions, and QtDBus derives a
// type's signature by marshalling a default value of it.
QDBusArgument& operator<<(QDBusArgument& a, const Mode& v) {
  Write(a, v.id, v.width, v.height, v.refresh, v.preferredScale, v.supportedScales,
              v.properties);
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, Mode& v) {
  Read(a, v.id, v.width, v.height, v.refresh, v.preferredScale, v.supportedScales, v.properties);
  return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const Monitor& v) {
  Write(a, v.spec, v.modes, v.properties);
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, Monitor& v) {
  Read(a, v.spec, v.modes, v.properties);
  return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const Logical& v) {
  Write(a, v.x, v.y, v.scale, v.transform, v.primary, v.monitors, v.properties);
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, Logical& v) {
  Read(a, v.x, v.y, v.scale, v.transform, v.primary, v.monitors, v.properties);
  return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const Assignment& v) {
  Write(a, v.connector, v.modeId, v.properties);
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, Assignment& v) {
  Read(a, v.connector, v.modeId, v.properties);
  return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const LogicalConfig& v) {
  Write(a, v.x, v.y, v.scale, v.transform, v.primary, v.monitors);
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, LogicalConfig& v) {
  Read(a, v.x, v.y, v.scale, v.transform, v.primary, v.monitors);
  return a;
}

}  // namespace vantrel::mutter::dbus

// Placed at global scope because the macro specialises a Qt template, which cannot be done from
// inside another namespace.
Q_DECLARE_METATYPE(vantrel::mutter::dbus::Spec)
Q_DECLARE_METATYPE(vantrel::mutter::dbus::Mode)
Q_DECLARE_METATYPE(vantrel::mutter::dbus::Monitor)
Q_DECLARE_METATYPE(vantrel::mutter::dbus::Logical)
Q_DECLARE_METATYPE(vantrel::mutter::dbus::Assignment)
Q_DECLARE_METATYPE(vantrel::mutter::dbus::LogicalConfig)

namespace vantrel::mutter {
namespace {

constexpr auto kService = "org.gnome.Mutter.DisplayConfig";
constexpr auto kPath = "/org/gnome/Mutter/DisplayConfig";
constexpr auto kInterface = "org.gnome.Mutter.DisplayConfig";
// Four arguments: the serial, the monitors, the logical monitors and the properties. CurrentState
// compares the whole string, so a single differing field type rejects the reply.
constexpr auto kStateSignature =
    "ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv}";

// Runs once per process however many buses are opened, from whatever thread. Each element type is
// registered along with its list, since the list's signature is built from the element's.
void RegisterTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    qDBusRegisterMetaType<dbus::Spec>();
    qDBusRegisterMetaType<QList<dbus::Spec>>();
    qDBusRegisterMetaType<dbus::Mode>();
    qDBusRegisterMetaType<QList<dbus::Mode>>();
    qDBusRegisterMetaType<dbus::Monitor>();
    qDBusRegisterMetaType<QList<dbus::Monitor>>();
    qDBusRegisterMetaType<dbus::Logical>();
    qDBusRegisterMetaType<QList<dbus::Logical>>();
    qDBusRegisterMetaType<dbus::Assignment>();
    qDBusRegisterMetaType<QList<dbus::Assignment>>();
    qDBusRegisterMetaType<dbus::LogicalConfig>();
    qDBusRegisterMetaType<QList<dbus::LogicalConfig>>();
  });
}

MonitorSpec FromDbus(const dbus::Spec& s) {
  return {s.connector.toStdString(), s.vendor.toStdString(), s.product.toStdString(),
          s.serial.toStdString()};
}

// The reverse of FromDbus, both by way of UTF-8; it serves the specs that Apply hands back for
// lease.
dbus::Spec ToDbus(const MonitorSpec& s) {
  return {QString::fromStdString(s.connector), QString::fromStdString(s.vendor),
          QString::fromStdString(s.product), QString::fromStdString(s.serial)};
}

// A property of type T, or nothing when absent or of another type.
template <typename T>
std::optional<T> Property(const QVariantMap& properties, const char* key) {
  // An absent key gives an invalid QVariant, whose type matches no T. The comparison is exact and
  // nothing is converted: a layout-mode sent as a signed int would count as absent when asked for
  // as uint.
  const QVariant value = properties.value(QString::fromLatin1(key));
  if (value.metaType() != QMetaType::fromType<T>()) return std::nullopt;
  return value.value<T>();
}

Monitor FromDbus(const dbus::Monitor& m) {
  Monitor monitor;
  monitor.spec = FromDbus(m.spec);
  for (const dbus::Mode& mode : m.modes)
    monitor.modes.push_back({mode.id.toStdString(), mode.width, mode.height, mode.refresh,
                             mode.preferredScale,
                             {mode.supportedScales.begin(), mode.supportedScales.end()},
                             Property<bool>(mode.properties, "is-current").value_or(false),
                             Property<bool>(mode.properties, "is-preferred").value_or(false)});
  // Underscanning and colour mode stay optional, so that "not reported" differs from false or 0.
  // PlanModeChange copies them into the request, and Apply then omits what was not reported.
  monitor.underscanning = Property<bool>(m.properties, "is-underscanning");
  monitor.colorMode = Property<uint>(m.properties, "color-mode");
  monitor.forLease = Property<bool>(m.properties, "is-for-lease").value_or(false);
  return monitor;
}

// The session bus as libdbus finds it, but never auto-launched: a probe must
// not start a bus daemon where the session has none.
QString SessionBusAddress() {
  const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
  if (!address.isEmpty()) return address;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // With XDG_RUNTIME_DIR at /run/user/1000 the socket looked for is /run/user/1000/bus and the
  // address is unix:path=/run/user/1000/bus. An empty result tells Open that there is no bus to
  // try.
  if (runtime.isEmpty() || !QFileInfo(runtime + QStringLiteral("/bus")).exists()) return {};
  return QStringLiteral("unix:path=") + runtime + QStringLiteral("/bus");
}

// A call's time-out for QtDBus: at least a millisecond, since 0 or less
// means its own default of 25 s.
int TimeoutMs(std::chrono::milliseconds timeout) {
  // For example, -20 ms left becomes 1, 2500 stays 2500 and 700000 becomes 600000. The upper bound
  // also keeps the cast within an int.
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 1, 600000));
}

// What went wrong with a reply, for the trace.
std::string ErrorOf(const QDBusMessage& reply) {
  // QtDBus reports its own failures, a time-out among them, as error messages too, so they take
  // this branch with a name and a text.
  if (reply.type() == QDBusMessage::ErrorMessage)
    return (reply.errorName() + QStringLiteral(": ") + reply.errorMessage()).toStdString();
  return "a reply of another shape (" + reply.signature().toStdString() + ")";
}

// Builds the message without sending it; the caller appends any arguments and chooses the
// time-out.
QDBusMessage Call(const QString& method) {
  return QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                        QString::fromLatin1(kInterface), method);
}

}  // namespace

DisplayConfigBus::DisplayConfigBus(QString name) : name_(std::move(name)) {}

// Removes the name from Qt's table; the connection itself closes once the last QDBusConnection
// copy referring to it is gone.
DisplayConfigBus::~DisplayConfigBus() { QDBusConnection::disconnectFromBus(name_); }

QDBusConnection DisplayConfigBus::Connection() const { return QDBusConnection(name_); }

// A connection of its own per use rather than QDBusConnection::sessionBus():
// that one is made once per process, would have to exist before the
// application object (the probe runs first), and would keep a bus that has
// gone away.
std::unique_ptr<DisplayConfigBus> DisplayConfigBus::Open() {
  RegisterTypes();
  // Connecting under a name already in use would return that existing connection, so each call
  // takes a fresh number: vantrel-mutter-0, then vantrel-mutter-1. Relaxed order is enough, as
  // nothing but uniqueness matters.
  static QAtomicInteger<quint64> counter;
  const QString name = QStringLiteral("vantrel-mutter-%1").arg(counter.fetchAndAddRelaxed(1));
  const QString address = SessionBusAddress();
  if (address.isEmpty()) return nullptr;
  const QDBusConnection connection = QDBusConnection::connectToBus(address, name);
  // Owned before the check below, so that a failed connection also has its name removed by the
  // destructor. The constructor is private, which rules out make_unique.
  std::unique_ptr<DisplayConfigBus> bus(new DisplayConfigBus(name));
  if (!connection.isConnected() || connection.baseService().isEmpty()) return nullptr;
  return bus;
}

// Asks the bus daemon rather than Mutter, so an owner that is slow to answer still counts, and the
// question does not start a service.
bool DisplayConfigBus::HasOwner(std::chrono::milliseconds timeout) {
  QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                    QStringLiteral("/org/freedesktop/DBus"),
                                                    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
  ask << QString::fromLatin1(kService);
  const QDBusReply<bool> reply = Connection().call(ask, QDBus::Block, TimeoutMs(timeout));
  return reply.isValid() && reply.value();
}

std::optional<DisplayState> DisplayConfigBus::CurrentState(std::chrono::milliseconds timeout,
                                                           std::string& error) {
  const QDBusMessage reply =
      Connection().call(Call(QStringLiteral("GetCurrentState")), QDBus::Block, TimeoutMs(timeout));
  // The signature check has to come before the arguments are touched: it guarantees the four that
  // are indexed below and the shapes the casts expect.
  if (reply.type() != QDBusMessage::ReplyMessage ||
      reply.signature() != QLatin1String(kStateSignature)) {
    error = "GetCurrentState: " + ErrorOf(reply);
    return std::nullopt;
  }
  const QList<QVariant> args = reply.arguments();
  DisplayState state;
  state.serial = args[0].toUInt();
  // The reply's order is kept, since a device number is an index into this list.
  for (const dbus::Monitor& m : qdbus_cast<QList<dbus::Monitor>>(args[1]))
    state.monitors.push_back(FromDbus(m));
  for (const dbus::Logical& l : qdbus_cast<QList<dbus::Logical>>(args[2])) {
    LogicalMonitor logical{l.x, l.y, l.scale, l.transform, l.primary, {}};
    for (const dbus::Spec& s : l.monitors) logical.monitors.push_back(FromDbus(s));
    state.logicalMonitors.push_back(std::move(logical));
  }
  const QVariantMap properties = qdbus_cast<QVariantMap>(args[3]);
  // Anything but an explicit physical value, absence included, leaves DisplayState's default in
  // place.
  if (Property<uint>(properties, "layout-mode") == static_cast<uint>(LayoutMode::kPhysical))
    state.layoutMode = LayoutMode::kPhysical;
  // When false, PlanModeChange leaves the layout mode out of its request.
  state.layoutModeChangeable =
      Property<bool>(properties, "supports-changing-layout-mode").value_or(false);
  return state;
}

bool DisplayConfigBus::Apply(const MonitorsConfig& config, ApplyMethod method,
                             std::chrono::milliseconds timeout, std::string& error) {
  QList<dbus::LogicalConfig> logicals;
  for (const LogicalMonitorConfig& l : config.logicalMonitors) {
    dbus::LogicalConfig out{l.x, l.y, l.scale, l.transform, l.primary, {}};
    for (const MonitorAssignment& m : l.monitors) {
      QVariantMap properties;
      if (m.underscanning) properties.insert(QStringLiteral("underscanning"), *m.underscanning);
      // The variant must hold a uint to go out as D-Bus type u. The same holds for the layout mode
      // and the two leading arguments below.
      if (m.colorMode)
        properties.insert(QStringLiteral("color-mode"), QVariant::fromValue(uint{*m.colorMode}));
      out.monitors.push_back(
          {QString::fromStdString(m.connector), QString::fromStdString(m.modeId), properties});
    }
    logicals.push_back(std::move(out));
  }
  QVariantMap properties;
  if (config.layoutMode)
    properties.insert(QStringLiteral("layout-mode"),
                      QVariant::fromValue(static_cast<uint>(*config.layoutMode)));
  // The key is left out when no monitor is for lease. The list travels inside a variant, which
  // works because QList of Spec was registered.
  if (!config.forLease.empty()) {
    QList<dbus::Spec> lease;
    for (const MonitorSpec& s : config.forLease) lease.push_back(ToDbus(s));
    properties.insert(QStringLiteral("monitors-for-lease"), QVariant::fromValue(lease));
  }

  QDBusMessage call = Call(QStringLiteral("ApplyMonitorsConfig"));
  call << QVariant::fromValue(uint{config.serial}) << QVariant::fromValue(static_cast<uint>(method))
       << QVariant::fromValue(logicals) << properties;
  const QDBusMessage reply = Connection().call(call, QDBus::Block, TimeoutMs(timeout));
  // The reply's arguments are not looked at. After a time-out the result is false although Mutter
  // may still have carried the request out.
  if (reply.type() == QDBusMessage::ReplyMessage) return true;
  error = "ApplyMonitorsConfig: " + ErrorOf(reply);
  return false;
}

}  // namespace vantrel::mutter
