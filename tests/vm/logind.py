#!/usr/bin/python3
# A stand-in for systemd-logind on the system bus, as much of it as a display
# server on the native back end asks for: one active session on seat0, whose
# controller takes devices by number and gets them open. Prints "ready" once
# it owns its name. Needs python3-gi.
import os
import sys

from gi.repository import Gio, GLib

INTERFACES = """
<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="GetSession"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
    <method name="GetSessionByPID"><arg type="u" direction="in"/><arg type="o" direction="out"/></method>
    <method name="GetSeat"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.login1.Session">
    <method name="TakeControl"><arg type="b" direction="in"/></method>
    <method name="ReleaseControl"/>
    <method name="TakeDevice">
      <arg type="u" direction="in"/><arg type="u" direction="in"/>
      <arg type="h" direction="out"/><arg type="b" direction="out"/>
    </method>
    <method name="ReleaseDevice"><arg type="u" direction="in"/><arg type="u" direction="in"/></method>
    <method name="PauseDeviceComplete"><arg type="u" direction="in"/><arg type="u" direction="in"/></method>
    <method name="SetType"><arg type="s" direction="in"/></method>
    <method name="SetLockedHint"><arg type="b" direction="in"/></method>
    <signal name="PauseDevice"><arg type="u"/><arg type="u"/><arg type="s"/></signal>
    <signal name="ResumeDevice"><arg type="u"/><arg type="u"/><arg type="h"/></signal>
    <property name="Id" type="s" access="read"/>
    <property name="Seat" type="(so)" access="read"/>
    <property name="Active" type="b" access="read"/>
    <property name="Remote" type="b" access="read"/>
    <property name="Type" type="s" access="read"/>
    <property name="Class" type="s" access="read"/>
    <property name="State" type="s" access="read"/>
    <property name="VTNr" type="u" access="read"/>
    <property name="LockedHint" type="b" access="read"/>
  </interface>
  <interface name="org.freedesktop.login1.Seat">
    <method name="SwitchTo"><arg type="u" direction="in"/></method>
    <property name="Id" type="s" access="read"/>
    <property name="CanTTY" type="b" access="read"/>
    <property name="CanGraphical" type="b" access="read"/>
    <property name="ActiveSession" type="(so)" access="read"/>
  </interface>
</node>
"""
MANAGER = "/org/freedesktop/login1"
SESSION = "/org/freedesktop/login1/session/_31"  # session "1", escaped
SEAT = "/org/freedesktop/login1/seat/seat0"

PROPERTIES = {
    SESSION: {
        "Id": GLib.Variant("s", "1"), "Seat": GLib.Variant("(so)", ("seat0", SEAT)),
        "Active": GLib.Variant("b", True), "Remote": GLib.Variant("b", False),
        "Type": GLib.Variant("s", "wayland"), "Class": GLib.Variant("s", "user"),
        "State": GLib.Variant("s", "active"), "VTNr": GLib.Variant("u", 1),
        "LockedHint": GLib.Variant("b", False),
    },
    SEAT: {
        "Id": GLib.Variant("s", "seat0"), "CanTTY": GLib.Variant("b", False),
        "CanGraphical": GLib.Variant("b", True), "ActiveSession": GLib.Variant("(so)", ("1", SESSION)),
    },
}


def open_device(major, minor):
    """The device node of a character device number, opened as logind opens it."""
    with open(f"/sys/dev/char/{major}:{minor}/uevent") as uevent:
        name = dict(line.strip().split("=", 1) for line in uevent if "=" in line)["DEVNAME"]
    return os.open("/dev/" + name, os.O_RDWR | os.O_CLOEXEC | os.O_NOCTTY | os.O_NONBLOCK)


def on_call(connection, sender, path, interface, method, args, invocation):
    try:
        if method in ("GetSession", "GetSessionByPID"):
            invocation.return_value(GLib.Variant("(o)", (SESSION,)))
        elif method == "GetSeat":
            invocation.return_value(GLib.Variant("(o)", (SEAT,)))
        elif method == "TakeDevice":
            fds = Gio.UnixFDList.new_from_array([open_device(*args.unpack())])
            invocation.return_value_with_unix_fd_list(GLib.Variant("(hb)", (0, False)), fds)
        else:
            invocation.return_value(None)
    except OSError as error:
        invocation.return_dbus_error("org.freedesktop.DBus.Error.Failed", str(error))


def on_property(connection, sender, path, interface, name):
    return PROPERTIES[path][name]


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SYSTEM, None)
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACES)
    bus.register_object(MANAGER, node.lookup_interface("org.freedesktop.login1.Manager"), on_call, None, None)
    bus.register_object(SESSION, node.lookup_interface("org.freedesktop.login1.Session"), on_call, on_property, None)
    bus.register_object(SEAT, node.lookup_interface("org.freedesktop.login1.Seat"), on_call, on_property, None)
    loop = GLib.MainLoop()

    def acquired(*_):
        print("ready", flush=True)

    def lost(*_):
        print("logind.py: cannot own org.freedesktop.login1", file=sys.stderr, flush=True)
        loop.quit()

    Gio.bus_own_name_on_connection(bus, "org.freedesktop.login1", Gio.BusNameOwnerFlags.NONE, acquired, lost)
    loop.run()
    return 1


if __name__ == "__main__":
    sys.exit(main())
