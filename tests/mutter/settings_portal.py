#!/usr/bin/env python3
"""The desktop settings a GNOME session's portal gives its programs, out of the box.

Serves org.freedesktop.portal.Settings on the session bus
(DBUS_SESSION_BUS_ADDRESS) under org.freedesktop.portal.Desktop, as
xdg-desktop-portal-gnome does with GNOME's default settings: the title-bar
button layout "appmenu:close" and no colour preference. Prints "ready" once it
owns the name; runs until it is ended.
"""
import sys

from gi.repository import Gio, GLib

SETTINGS = {
    "org.gnome.desktop.wm.preferences": {
        "button-layout": GLib.Variant("s", "appmenu:close"),
        "titlebar-font": GLib.Variant("s", "Cantarell Bold 11"),
    },
    "org.freedesktop.appearance": {"color-scheme": GLib.Variant("u", 0)},
}

INTERFACE = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{sa{sv}}" name="value" direction="out"/>
    </method>
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="ReadOne">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""


def wanted(namespace, patterns):
    if not patterns or "" in patterns:
        return True
    return any(namespace == p or (p.endswith("*") and namespace.startswith(p[:-1])) for p in patterns)


def call(connection, sender, path, interface, method, parameters, invocation):
    if method == "ReadAll":
        (patterns,) = parameters.unpack()
        found = {ns: values for ns, values in SETTINGS.items() if wanted(ns, patterns)}
        invocation.return_value(GLib.Variant("(a{sa{sv}})", (found,)))
        return
    namespace, key = parameters.unpack()
    value = SETTINGS.get(namespace, {}).get(key)
    if value is None:
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "no such setting")
    elif method == "Read":  # the first version wraps the value once more
        invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", value),)))
    else:
        invocation.return_value(GLib.Variant("(v)", (value,)))


def prop(connection, sender, path, interface, name):
    return GLib.Variant("u", 2)


def main():
    loop = GLib.MainLoop()
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)

    def acquired(connection, name):
        connection.register_object("/org/freedesktop/portal/desktop", node.interfaces[0], call, prop, None)
        print("ready", flush=True)

    def lost(connection, name):
        print("could not own " + name, file=sys.stderr, flush=True)
        loop.quit()

    Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE,
                     None, acquired, lost)
    loop.run()
    return 1


if __name__ == "__main__":
    sys.exit(main())
