#!/bin/bash
# Inside the emulated machine (vm-run.sh): Mutter as the display server on
# the kernel's display device, then COMMAND as a client of its session.
#
#   mutter-kms.sh COMMAND...
#
# udev tags the device for seat0, a system bus carries a stand-in for logind
# (logind.py), and Mutter renders in software (Mesa's llvmpipe through
# kms_swrast: the emulated GPU has no 3D). COMMAND gets the session bus in
# DBUS_SESSION_BUS_ADDRESS, Mutter's configuration folder in XDG_CONFIG_HOME
# and VANTREL_MUTTER_KMS=1; Mutter's log is printed after it. Exits with
# COMMAND's status, or 1 when the session did not come up.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
log=/tmp/mutter-kms
. "$here/kms-session.sh"

# The device's seat tag comes from udev's own rules.
start_udev

# A system bus with the session bus's policy (anyone owns anything): the
# stand-in needs no policy file of its own.
mkdir -p /run/dbus
dbus-daemon --session --nofork --nopidfile --address=unix:path=/run/dbus/system_bus_socket \
  >"$log/system-bus.log" 2>&1 &
wait_for 60 test -S /run/dbus/system_bus_socket || fail "no system bus"
python3 "$here/logind.py" >"$log/logind.out" 2>"$log/logind.log" &
wait_for 120 grep -q ready "$log/logind.out" || fail "logind.py did not start"

export XDG_RUNTIME_DIR=/tmp/runtime XDG_CONFIG_HOME=/tmp/config XDG_CACHE_HOME=/tmp/cache VANTREL_MUTTER_KMS=1
mkdir -p -m 0700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" >"$log/session-bus.log" 2>&1 &
wait_for 60 test -S "$XDG_RUNTIME_DIR/bus" || fail "no session bus"

LIBGL_ALWAYS_SOFTWARE=1 GSETTINGS_BACKEND=memory XDG_SESSION_TYPE=wayland \
  mutter --wayland --display-server --no-x11 --wayland-display=vantrel-wayland >"$log/mutter.log" 2>&1 &
mutter=$!
display_config() {
  gdbus call --session --dest org.gnome.Mutter.DisplayConfig --object-path /org/gnome/Mutter/DisplayConfig \
    --method org.gnome.Mutter.DisplayConfig.GetCurrentState
}
wait_for 180 display_config || fail "Mutter did not answer on the session bus"
kill -0 "$mutter" 2>/dev/null || fail "Mutter ended"

echo "mutter-kms: session up after ${SECONDS} s"
"$@"
status=$?
echo "== Mutter's log"
tail -n 40 "$log/mutter.log"
kill "$mutter" 2>/dev/null
exit "$status"
