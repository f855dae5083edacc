#!/bin/bash
# Inside the emulated machine (vm-run.sh): sway as the display server on the
# kernel's display device (wlroots' DRM back end), then COMMAND as a client.
#
#   sway-kms.sh COMMAND...
#
# udev describes the device for wlroots; the machine runs everything as root,
# so libseat's own seat (no seatd, no logind) opens it; sway renders with
# pixman (the emulated GPU has no 3D) and takes no input devices. COMMAND
# gets WAYLAND_DISPLAY, SWAYSOCK and VANTREL_SWAY_KMS=1; sway's log is
# printed after it. Exits with COMMAND's status, or 1 when sway did not come up.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
log=/tmp/sway-kms
. "$here/kms-session.sh"
start_udev

export XDG_RUNTIME_DIR=/tmp/runtime SWAYSOCK=/tmp/runtime/sway.sock VANTREL_SWAY_KMS=1
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
printf 'exec_always true\n' >"$log/config"
LIBSEAT_BACKEND=builtin SEATD_VTBOUND=0 WLR_BACKENDS=drm WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway --unsupported-gpu -c "$log/config" >"$log/sway.log" 2>&1 &
sway=$!
wait_for 180 swaymsg -t get_outputs || fail "sway did not answer on its socket"
kill -0 "$sway" 2>/dev/null || fail "sway ended"
WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-* | grep -v lock | head -n 1)")
export WAYLAND_DISPLAY

echo "sway-kms: session up after ${SECONDS} s"
"$@"
status=$?
echo "== sway's log"
tail -n 40 "$log/sway.log"
kill "$sway" 2>/dev/null
exit "$status"
